#pragma once
// Marks a one-shot cutout hazard with how long it cuts a ship's engines.

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class TimedCutoutZone : public Platform::Behaviour {
 public:
  // Seconds.
  float cutoutDuration = 1.0f;
};

}  // namespace SKV
