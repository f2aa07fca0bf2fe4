/*
 * Holds the shared steps of ship physics, working on values the caller passes in. ShipAcceleration
 * adds thrust and drag to the velocity, then MoveShip adds that velocity to the position. Neither
 * multiplies by a time step, so velocity is distance per step and acceleration is velocity change
 * per step.
 */
#include "game/race/Generic_ShipLogic.hpp"

#include "game/core/Utilities.hpp"
#include "game/race/BaseSpeed_PlayerAssist.hpp"

namespace SKV {

Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, NetworkedShip* networkedShip,
                                                  float& linearDragMultiplier) {
  // Yaw 0 thrusts along +z; the negated angle makes yaw 90 thrust along +x.
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  // A ship at rest has no direction to brake against, so drag is skipped and the caller's
  // linearDragMultiplier stays untouched.
  if (!(vel == Platform::Vector3::zero)) {
    // The catch-up scales the drag from 1; without a race to compare with it leaves it at 1.
    linearDragMultiplier = 1.0f;
    BaseSpeed_PlayerAssist::BaseSpeed(linearDragMultiplier, networkedShip);
    // Drag grows with the square of speed: at speed 2, linearDrag 0.1 and multiplier 1 it is 4 *
    // 0.1 * 0.5 = 0.2 against the motion.
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * linearDragMultiplier * 0.5f;
  }
  return a;
}

void Generic_ShipLogic::UpdateTimers(float& shakeTimer, float& dt, float& m_wallDelay,
                                     float& thrustDisableTime) {
  CountDown(shakeTimer, dt);
  CountDown(m_wallDelay, dt);
  // The last subtraction may end a little below zero, so test for greater than zero, not for
  // equality.
  if (thrustDisableTime > 0.0f) thrustDisableTime -= dt;
}

void Generic_ShipLogic::ResetPhysicsVariables(Platform::Vector3& m_thrustPower, float& rotAccel,
                                              float& rotAccel2, float& thrustPower,
                                              float& lastWallThrustPower, float& m_pushCount,
                                              Platform::Vector3& m_pushForce, Platform::Vector3& m_hitForce) {
  m_thrustPower = Platform::Vector3::zero;
  m_pushForce = Platform::Vector3::zero;
  m_hitForce = Platform::Vector3::zero;
  rotAccel = 0.0f;
  rotAccel2 = 0.0f;
  thrustPower = 0.0f;
  lastWallThrustPower = 0.0f;
  // The push count restarts at 1, unlike the other values, which go to zero.
  m_pushCount = 1.0f;
}

void Generic_ShipLogic::ShipAcceleration(Platform::Vector3& vel, float thrustPower, float thrustScale,
                                         float linearDrag, Platform::Vector3 m_rotation,
                                         NetworkedShip* networkedShip, float gravity) {
  float multiplier = 1.0f;
  vel += Acceleration(vel, thrustPower, thrustScale, linearDrag, m_rotation.y, networkedShip, multiplier);
}

void Generic_ShipLogic::MoveShip(Platform::Vector3& m_pos, Platform::Vector3& oldPos,
                                 std::uint8_t& m_HitWallFlags, Platform::Vector3 vel) {
  // Must come before the move, or the step's starting point is lost.
  oldPos = m_pos;
  m_pos += vel;
  m_HitWallFlags = 0;
}

}  // namespace SKV
