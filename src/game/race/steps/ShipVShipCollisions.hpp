#pragma once
// The contact response between two ships, shared by the live contact and the look-ahead:
// the two are weighed by their speeds (or by boost immunity), a boost-immune ship deflects
// the other sideways, a result is kept only when it moves the two apart, and otherwise a
// tiny nudge separates them. Live contacts also shake the player's camera, play the impact
// sounds and start an impact wobble.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;

class ShipVShipCollisions {
 public:
  // Contact distance (0.6 + 0.1 in single precision), and against a boost-immune ship.
  static constexpr float kContactDistance = 0.70000005f;
  static constexpr float kImmuneContactDistance = 0.75f;
  static constexpr float kSeparationNudge = 0.006f;

  // The new velocity of `my` ship (y = 0) after touching `hit`.
  static Platform::Vector3 Collide(IRacer* my, IRacer* hit, bool _prediction);
};

}  // namespace SKV
