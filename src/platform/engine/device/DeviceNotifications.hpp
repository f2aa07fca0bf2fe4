#pragma once
// The device's notification settings for this application (on a phone, the system's
// notification service). The in-process device answers what tests and the program set, and
// can be made to fail the way a platform bridge does.

#include <optional>
#include <string>

namespace Platform {

class DeviceNotifications {
 public:
  // Whether the application may show notifications. Throws std::runtime_error when the device
  // cannot be asked.
  static bool AreNotificationsEnabled();

  // What the in-process device answers from now on (true at start).
  static void SetNotificationsEnabled(bool enabled);
  // With a text, every query fails with it until cleared with none.
  static void SetQueryFailure(std::optional<std::string> error);
  // Back to the start: enabled, no failure.
  static void Reset();
};

}  // namespace Platform
