#pragma once
// The device's haptic impulses. Headless nothing vibrates: each impulse is counted by strength
//, so tests see what the game asked the device to do.

#include <array>
#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(HapticImpulse, std::int32_t, (Light, 0), (Medium, 1), (Heavy, 2));

class Haptics {
 public:
  static void Play(HapticImpulse impulse);
  static int Count(HapticImpulse impulse);
  static int TotalCount();
  // The impulses played while the current engine was current: one simulated device's, where
  // several share the process. 0 without an engine.
  static int DeviceCount();
  // Forgets every impulse (tests start from nothing).
  static void Reset();
};

}  // namespace Platform
