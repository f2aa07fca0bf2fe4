#include "game/race/steps/Generic_ShipLogic.hpp"

#include <bit>
#include <cassert>
#include <cstdint>

#include "game/core/util/Utilities.hpp"
#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"

namespace SKV {

namespace {

// The catch-up scales the drag from 1; without a race to compare with it leaves it at 1.
float AskCatchUp(NetworkedShip* networkedShip) {
  float multiplier = 1.0f;
  BaseSpeed_PlayerAssist::BaseSpeed(multiplier, networkedShip);
  return multiplier;
}

}  // namespace

// The two forms are written out alike on purpose: a shared helper the compiler keeps out of
// line costs every step of the flight and of the look-ahead a call.
Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, NetworkedShip* networkedShip,
                                                  float& linearDragMultiplier) {
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  if (!(vel == Platform::Vector3::zero)) {
    linearDragMultiplier = 1.0f;
    BaseSpeed_PlayerAssist::BaseSpeed(linearDragMultiplier, networkedShip);
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * linearDragMultiplier * 0.5f;
  }
  return a;
}

float Generic_ShipLogic::DragMultiplier::Of(NetworkedShip* networkedShip) {
  if (!m_known || networkedShip != m_racer) {
    m_value = AskCatchUp(networkedShip);
    m_racer = networkedShip;
    m_known = true;
  }
#ifndef NDEBUG
  else {
    const float fresh = AskCatchUp(networkedShip);
    assert(std::bit_cast<std::uint32_t>(fresh) == std::bit_cast<std::uint32_t>(m_value) &&
           "the catch-up's drag changed since it was asked");
  }
#endif
  return m_value;
}

Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, NetworkedShip* networkedShip,
                                                  DragMultiplier& drag) {
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  if (!(vel == Platform::Vector3::zero))
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * drag.Of(networkedShip) * 0.5f;
  return a;
}

void Generic_ShipLogic::UpdateTimers(float& shakeTimer, float& dt, float& m_wallDelay,
                                     float& thrustDisableTime) {
  CountDown(shakeTimer, dt);
  CountDown(m_wallDelay, dt);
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
  m_pushCount = 1.0f;
}

void Generic_ShipLogic::ShipAcceleration(Platform::Vector3& vel, float thrustPower, float thrustScale,
                                         float linearDrag, Platform::Vector3 m_rotation,
                                         NetworkedShip* networkedShip, float gravity) {
  float multiplier = 1.0f;
  vel += Acceleration(vel, thrustPower, thrustScale, linearDrag, m_rotation.y, networkedShip, multiplier);
}

void Generic_ShipLogic::ShipAcceleration(Platform::Vector3& vel, float thrustPower, float thrustScale,
                                         float linearDrag, Platform::Vector3 m_rotation,
                                         NetworkedShip* networkedShip, float gravity, DragMultiplier& drag) {
  vel += Acceleration(vel, thrustPower, thrustScale, linearDrag, m_rotation.y, networkedShip, drag);
}

void Generic_ShipLogic::MoveShip(Platform::Vector3& m_pos, Platform::Vector3& oldPos,
                                 std::uint8_t& m_HitWallFlags, Platform::Vector3 vel) {
  oldPos = m_pos;
  m_pos += vel;
  m_HitWallFlags = 0;
}

}  // namespace SKV
