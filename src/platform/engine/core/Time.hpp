#pragma once
// Time: the current engine's clocks, read the way game code reads the engine's. Without a
// current engine every reader gives its start value.
//
// realtimeSinceStartup is simulated: the headless engine advances it by each frame's
// unscaled time, so tests that wait real seconds stay deterministic.

#include <cstdint>

namespace Platform {

class Time {
 public:
  static float deltaTime();          // this frame's time, scaled
  static float unscaledDeltaTime();
  static float time();               // scaled seconds since boot
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static std::int64_t frameCount();  // 1 during the first frame

  static float timeScale();
  // At 0 scaled time stands still. Negative or not-a-number values are refused with an error.
  static void SetTimeScale(float scale);

  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
};

}  // namespace Platform
