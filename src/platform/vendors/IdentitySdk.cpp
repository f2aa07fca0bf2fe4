#include "platform/vendors/IdentitySdk.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/vendors/LocalIdentitySdk.hpp"

namespace Platform {

namespace {

// Each device's engine has an SDK of its own: the apps it makes (the services' secondary app)
// are that device's, and another device making its own replaces nothing of it.
const EngineLocal<std::shared_ptr<IIdentitySdk>> s_perEngine;

// The SDK a caller chose outside any engine: every engine starts from it. None: each engine
// makes a local one.
std::shared_ptr<IIdentitySdk>& Chosen() {
  static std::shared_ptr<IIdentitySdk> sdk;
  return sdk;
}

// The one in use outside any engine.
std::shared_ptr<IIdentitySdk>& Outside() {
  static std::shared_ptr<IIdentitySdk> sdk;
  return sdk;
}

std::shared_ptr<IIdentitySdk> Fresh() {
  return Chosen() ? Chosen() : std::make_shared<LocalIdentitySdk>();
}

}  // namespace

IIdentitySdk& IdentitySdk::Current() {
  std::shared_ptr<IIdentitySdk>& slot = Engine::Current() ? s_perEngine.Get() : Outside();
  if (!slot) slot = Fresh();
  return *slot;
}

void IdentitySdk::SetCurrent(std::shared_ptr<IIdentitySdk> sdk) {
  if (Engine::Current()) {
    s_perEngine.Get() = sdk ? std::move(sdk) : std::make_shared<LocalIdentitySdk>();
    return;
  }
  Chosen() = sdk;
  Outside() = sdk ? std::move(sdk) : std::make_shared<LocalIdentitySdk>();
}

}  // namespace Platform
