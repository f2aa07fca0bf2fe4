/*
 * Answers the notification query from one process-wide state that each function locks while it
 * works. A stored failure is looked at before the enabled flag, so a flag set meanwhile is kept
 * and shows once the failure is cleared.
 */
#include "platform/engine/device/DeviceNotifications.hpp"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

struct DeviceState {
  std::mutex mutex;
  bool enabled = true;
  std::optional<std::string> failure;
};

// Built on first use; the language makes that construction happen once even if several threads
// arrive together.
DeviceState& Device() {
  static DeviceState state;
  return state;
}

}  // namespace

bool DeviceNotifications::AreNotificationsEnabled() {
  DeviceState& device = Device();
  std::lock_guard lock(device.mutex);
  if (device.failure) throw std::runtime_error(*device.failure);
  return device.enabled;
}

void DeviceNotifications::SetNotificationsEnabled(bool enabled) {
  DeviceState& device = Device();
  std::lock_guard lock(device.mutex);
  device.enabled = enabled;
}

void DeviceNotifications::SetQueryFailure(std::optional<std::string> error) {
  DeviceState& device = Device();
  std::lock_guard lock(device.mutex);
  device.failure = std::move(error);
}

void DeviceNotifications::Reset() {
  DeviceState& device = Device();
  std::lock_guard lock(device.mutex);
  device.enabled = true;
  device.failure.reset();
}

}  // namespace Platform
