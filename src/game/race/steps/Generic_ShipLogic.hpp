#pragma once
// The plain steps of a ship frame that the live ship and the look-ahead share: timers,
// the per-frame reset, thrust against drag, and the look-ahead's move.

#include <cstdint>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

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
                                        float linearDrag, float yaw, NetworkedShip* networkedShip,
                                        float& linearDragMultiplier);

  // The drag catch-up's multiplier for one racer, asked once and kept until Forget(). It
  // reads only the racer's placement (its stored race distance and place), its bot driver's
  // settings and the race's distances: the frame's updates write those, the look-ahead's
  // steps never do, so one run can ask once. Debug builds check every answer against a
  // fresh one.
  class DragMultiplier {
   public:
    float Of(NetworkedShip* networkedShip);
    void Forget() noexcept { m_known = false; }

   private:
    NetworkedShip* m_racer = nullptr;
    float m_value = 1.0f;
    bool m_known = false;
  };
  // Acceleration with the multiplier asked of `drag` (only while the ship moves).
  static Platform::Vector3 Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                        float linearDrag, float yaw, NetworkedShip* networkedShip,
                                        DragMultiplier& drag);

  // --- the look-ahead's steps ---
  // The shake timer and the wall delay count down; the thrust-disable time is reduced
  // while above 0 (the thrusters' wall-only flag is not touched here).
  static void UpdateTimers(float& shakeTimer, float& dt, float& m_wallDelay, float& thrustDisableTime);
  static void ResetPhysicsVariables(Platform::Vector3& m_thrustPower, float& rotAccel, float& rotAccel2,
                                    float& thrustPower, float& lastWallThrustPower, float& m_pushCount,
                                    Platform::Vector3& m_pushForce, Platform::Vector3& m_hitForce);
  // velocity += one step of acceleration, the drag multiplier starting from 1. Gravity is
  // not used.
  static void ShipAcceleration(Platform::Vector3& vel, float thrustPower, float thrustScale, float linearDrag,
                               Platform::Vector3 m_rotation, NetworkedShip* networkedShip, float gravity);
  static void ShipAcceleration(Platform::Vector3& vel, float thrustPower, float thrustScale, float linearDrag,
                               Platform::Vector3 m_rotation, NetworkedShip* networkedShip, float gravity,
                               DragMultiplier& drag);
  // One step of velocity, all three components; the contact bits are cleared.
  static void MoveShip(Platform::Vector3& m_pos, Platform::Vector3& oldPos, std::uint8_t& m_HitWallFlags,
                       Platform::Vector3 vel);
};

}  // namespace SKV
