#include "platform/vendors/ShareSheet.hpp"

#include "platform/vendors/RecordingShareSheet.hpp"

namespace Platform {

namespace {

std::shared_ptr<IShareSheet>& Slot() {
  static std::shared_ptr<IShareSheet> sheet = std::make_shared<RecordingShareSheet>();
  return sheet;
}

}  // namespace

IShareSheet& ShareSheet::Current() { return *Slot(); }

void ShareSheet::SetCurrent(std::shared_ptr<IShareSheet> sheet) {
  Slot() = sheet ? std::move(sheet) : std::make_shared<RecordingShareSheet>();
}

}  // namespace Platform
