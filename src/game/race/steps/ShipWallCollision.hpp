#pragma once
// Turning the wall contacts of a frame into the ship's new velocity: the into-wall part is
// removed on every contact frame; spaced out by the wall delay, the boosters are weakened
// (rubber-banded by race position), the ship loses speed to friction, is knocked back,
// turned along the wall, nudged along it when far behind the leader, and banks into its
// grind. The look-ahead runs the same response without the presentation.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;
class Ship;
struct ShipStepState;

class ShipWallCollision {
 public:
  static constexpr float MinImpactSpeed = 0.02f;
  static constexpr float MinVelocity = 0.05f;
  static constexpr float KnockbackRatio = 0.3f;
  static constexpr float MinKnockback = 0.03f;
  static constexpr float Friction = 0.25f;
  static constexpr float SpinAmount = 2.0f;
  static constexpr float SpinAlignment = 40.0f;
  static constexpr float ThrusterDisableTime = 0.3f;
  static constexpr float AnimatePlaySpeed = 0.04f;
  static constexpr float AnimatePlayAngle = 0.25f;

  // The live response on the ship's step data; visuals plays the grinding bank and the
  // wobble. Returns the new velocity.
  static Platform::Vector3 RunCollision(IRacer& racer, Ship& ship, ShipStepState& state, bool visuals);
  // The bank target of a grind along the frame's wall normal.
  static void Grinding(Ship& ship, const ShipStepState& state);
  // A pitch-and-bank wobble after a hard hit.
  static void Wobble(Ship& ship, ShipStepState& state);
  // The same, each alone on the racer's ship's own data (the ship's own velocity without a
  // ship).
  static Platform::Vector3 RunCollision(IRacer* ship, bool visuals);
  static void Grinding(IRacer* ship);
  static void Wobble(IRacer* ship);

  // Steps 2 to 5 of the response, on the values passed. hitForce is normalised in place. In
  // prediction the speed-dependent parts also need the velocity into the wall to reach
  // MinImpactSpeed. forward is the ship's heading. With `shown` (the ship's step data, whose
  // hitForce is the one passed) the ship plays the grinding bank and the wobble.
  static Platform::Vector3 Respond(IRacer& racer, Platform::Vector3 vel, Platform::Vector3& hitForce,
                                   float& wallDelay, float& thrustDisableTime, float& rotVelicity,
                                   Platform::Vector3 forward, bool prediction, ShipStepState* shown);
};

}  // namespace SKV
