/*
 * Provides the timer, reset, acceleration and move steps of a ship frame. The three Acceleration
 * forms do the same sum and differ in where the drag multiplier comes from: asked on every call,
 * kept in a DragMultiplier, or asked of the step's world. On the state, ResetPhysicsVariables
 * comes before forces and thrust are gathered, ShipAcceleration turns the gathered thrust into
 * velocity, and MoveShip adds that velocity to the position.
 */
#include "game/race/steps/Generic_ShipLogic.hpp"

#include <bit>
#include <cassert>
#include <cstdint>

#include "game/core/util/Utilities.hpp"
#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"
#include "game/race/steps/IShipCatchUp.hpp"
#include "game/race/steps/ShipStepState.hpp"

namespace SKV {

namespace {

// The catch-up scales the drag from 1; without a race to compare with it leaves it at 1.
float AskCatchUp(IRacer* networkedShip) {
  float multiplier = 1.0f;
  BaseSpeed_PlayerAssist::BaseSpeed(multiplier, networkedShip);
  return multiplier;
}

}  // namespace

// The forms are written out alike on purpose: a shared helper the compiler keeps out of
// line costs every step of the flight and of the look-ahead a call.
Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, IRacer* networkedShip,
                                                  float& linearDragMultiplier) {
  // The heading uses the negated yaw: at yaw 0 the thrust is (0, 0, t), at yaw 90 the sine is -1
  // and it becomes (t, 0, 0).
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  // At rest there is no drag, and linearDragMultiplier keeps whatever the caller passed in.
  if (!(vel == Platform::Vector3::zero)) {
    linearDragMultiplier = 1.0f;
    BaseSpeed_PlayerAssist::BaseSpeed(linearDragMultiplier, networkedShip);
    // Direction times squared speed makes the drag quadratic: speed 2 with linearDrag 0.1 and
    // multiplier 1 gives 4 x 0.1 x 0.5 = 0.2 against the motion.
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * linearDragMultiplier * 0.5f;
  }
  return a;
}

float Generic_ShipLogic::DragMultiplier::Of(IRacer* networkedShip) {
  // One answer is held at a time, so another racer replaces it. For the same racer only Forget()
  // brings a new question, and it has to be called once the placement may have changed.
  if (!m_known || networkedShip != m_racer) {
    m_value = AskCatchUp(networkedShip);
    m_racer = networkedShip;
    m_known = true;
  }
#ifndef NDEBUG
  else {
    const float fresh = AskCatchUp(networkedShip);
    // Compares bits, not values, so even the smallest difference from the kept answer stops a
    // debug build.
    assert(std::bit_cast<std::uint32_t>(fresh) == std::bit_cast<std::uint32_t>(m_value) &&
           "the catch-up's drag changed since it was asked");
  }
#endif
  return m_value;
}

Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, IRacer* networkedShip,
                                                  DragMultiplier& drag) {
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  // Of() is reached only while the ship moves, so a run starting at rest first asks at its first
  // moving step.
  if (!(vel == Platform::Vector3::zero))
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * drag.Of(networkedShip) * 0.5f;
  return a;
}

Platform::Vector3 Generic_ShipLogic::Acceleration(Platform::Vector3 vel, float thrustPower, float thrustScale,
                                                  float linearDrag, float yaw, IShipCatchUp& world) {
  const float idx = Utilities::DEGREE_TO_IDX(-yaw);
  const float s = Utilities::SinIdx(idx);
  const float c = Utilities::CosIdx(idx);
  const float t = thrustPower * thrustScale;
  Platform::Vector3 a(-s * t, 0.0f, c * t);
  if (!(vel == Platform::Vector3::zero))
    a += -vel.normalized() * vel.sqrMagnitude() * linearDrag * world.LinearDragMultiplier() * 0.5f;
  return a;
}

void Generic_ShipLogic::UpdateTimers(ShipStepState& s, float dt) {
  CountDown(s.shakeTimer, dt);
  CountDown(s.m_wallDelay, dt);
  // Unlike CountDown this leaves a small negative rest: 0.01 less 0.016 stays at -0.006. Code that
  // reads it should compare with 0 by order, not by equality.
  if (s.thrustDisableTime > 0.0f) s.thrustDisableTime -= dt;
}

void Generic_ShipLogic::ResetPhysicsVariables(ShipStepState& s) {
  s.m_thrustPower = Platform::Vector3::zero;
  s.m_pushForce = Platform::Vector3::zero;
  s.m_hitForce = Platform::Vector3::zero;
  s.rotAccel = 0.0f;
  s.rotAccel2 = 0.0f;
  s.thrustPower = 0.0f;
  s.lastWallThrustPower = 0.0f;
  s.m_pushCount = 1.0f;
}

void Generic_ShipLogic::ShipAcceleration(ShipStepState& s, const ShipTuning& t, IShipCatchUp& world,
                                         float frameScale) {
  // The acceleration is taken once, at the velocity before the step, and then scaled: a frame of
  // 1/30 s has frameScale 2 and adds it twice.
  s.vel += Acceleration(s.vel, s.thrustPower, t.thrustScale, t.linearDrag, s.rotation.y, world) * frameScale;
}

void Generic_ShipLogic::MoveShip(ShipStepState& s) {
  // Saved before the move, so oldPos and pos span exactly this step. No frame time is applied, so
  // vel is a distance per step.
  s.oldPos = s.pos;
  s.pos += s.vel;
  s.m_HitWallFlags = 0;
}

}  // namespace SKV
