#pragma once
// Screen: the device screen's settings that the game sets.

namespace Platform {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  // Seconds without input before the screen dims, or one of SleepTimeout's values.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace Platform
