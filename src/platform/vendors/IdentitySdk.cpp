#include "platform/vendors/IdentitySdk.hpp"

#include "platform/vendors/LocalIdentitySdk.hpp"

namespace Platform {

namespace {

std::shared_ptr<IIdentitySdk>& Slot() {
  static std::shared_ptr<IIdentitySdk> sdk = std::make_shared<LocalIdentitySdk>();
  return sdk;
}

}  // namespace

IIdentitySdk& IdentitySdk::Current() { return *Slot(); }

void IdentitySdk::SetCurrent(std::shared_ptr<IIdentitySdk> sdk) {
  Slot() = sdk ? std::move(sdk) : std::make_shared<LocalIdentitySdk>();
}

}  // namespace Platform
