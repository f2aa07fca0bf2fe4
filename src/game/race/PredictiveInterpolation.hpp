#pragma once
// A racer's look-ahead (the owner's predicted points) and the interpolation of remote
// ships along them.
// Only the segment state the ship-to-ship contact reads so far; the look-ahead brings the
// prediction run and the interpolation.

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class PredictiveInterpolation : public Platform::Behaviour {
 public:
  // Duration of the current segment (seconds); 0 until the first segment is set.
  float firstSimulatedTarget = 0.0f;
  // The predicted point the current segment starts at.
  int currentSimulatedEntry = 0;
};

}  // namespace SKV
