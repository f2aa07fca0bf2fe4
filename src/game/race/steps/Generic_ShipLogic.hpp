#pragma once
// The plain steps of a ship frame that the live ship and the look-ahead share: timers,
// the per-frame reset, thrust against drag, and the look-ahead's move.

#include <cstdint>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IShipCatchUp;
class IRacer;
struct ShipStepState;
struct ShipTuning;

class Generic_ShipLogic {
 public:
  // A countdown that is reduced while above 0 and otherwise held at 0, so it may end a
  // little below 0 for one frame.
  static void CountDown(float& timer, float dt) {
    if (timer > 0.0f)
      timer -= dt;
    else
      timer = 0.0f;
  }

  // The acceleration of one 1/60 s step: thrust along the heading (table sine and cosine
  // of -yaw) against quadratic drag, whose multiplier the drag catch-up writes (from 1)
  // while the ship moves.
  static Platform::Vector3 Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                        float linearDrag, float yaw, IRacer* networkedShip,
                                        float& linearDragMultiplier);

  // The drag catch-up's multiplier for one racer, asked once and kept until Forget(). It
  // reads only the racer's placement (its stored race distance and place), its bot driver's
  // settings and the race's distances: the frame's updates write those, the look-ahead's
  // steps never do, so one run can ask once. Debug builds check every answer against a
  // fresh one.
  class DragMultiplier {
   public:
    float Of(IRacer* networkedShip);
    void Forget() noexcept { m_known = false; }

   private:
    IRacer* m_racer = nullptr;
    float m_value = 1.0f;
    bool m_known = false;
  };
  // Acceleration with the multiplier asked of `drag` (only while the ship moves).
  static Platform::Vector3 Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                        float linearDrag, float yaw, IRacer* networkedShip,
                                        DragMultiplier& drag);

  // Acceleration with the multiplier asked of the step's world (only while the ship moves).
  static Platform::Vector3 Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                        float linearDrag, float yaw, IShipCatchUp& world);

  // --- steps on the state ---
  // The shake timer and the wall delay count down; the thrust-disable time is reduced
  // while above 0 (the thrusters' wall-only flag is not touched here).
  static void UpdateTimers(ShipStepState& state, float dt);
  static void ResetPhysicsVariables(ShipStepState& state);
  // velocity += the acceleration along the state's yaw x frameScale (the step in 1/60 s
  // units: DT x 60 live, 1 ahead). Gravity is not used.
  static void ShipAcceleration(ShipStepState& state, const ShipTuning& tuning, IShipCatchUp& world,
                               float frameScale = 1.0f);
  // One step of velocity, all three components; the contact bits are cleared.
  static void MoveShip(ShipStepState& state);
};

}  // namespace SKV
