#pragma once
// Gyroscope: the device's attitude sensor, as the interface reads it. Per engine: whether
// the device has one (a fresh engine's device has none), whether it is switched on, and
// the gravity it reports in device space (x to the right of the screen, y up it, z out of
// its back: a phone held upright reads (0, -1, 0), one lying face up (0, 0, -1)) and its
// attitude, the device's rotation in space. Tests and the program set what the sensor
// reports; gravity reads as zero and the attitude as no rotation while switched off.

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Gyroscope {
 public:
  static bool isSupported();
  static void SetSupported(bool supported);  // what the device offers; off takes enabled with it

  static bool enabled();
  // Ignored on a device without a gyroscope.
  static void SetEnabled(bool enabled);

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);  // what the sensor reports

  static Quaternion attitude();
  static void SetAttitude(Quaternion attitude);  // what the sensor reports
};

}  // namespace Platform
