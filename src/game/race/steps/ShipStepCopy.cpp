#include "game/race/steps/ShipStepCopy.hpp"

#include <algorithm>
#include <cstdint>

#include "game/race/collision/ColLine.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/physics/CharacterController.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

// A buffer line's shape, or zero without the line.
BufferLineShape ReadLine(const Platform::Ref<ColLine>& ref) {
  if (const ColLine* line = ref.Get()) return {line->center, line->Direction};
  return {Vector3::zero, Vector3::zero};
}

void WriteLine(const Platform::Ref<ColLine>& ref, const BufferLineShape& shape) {
  if (ColLine* line = ref.Get()) {
    line->center = shape.center;
    line->Direction = shape.Direction;
  }
}

}  // namespace

ShipStepCopy::Records ShipStepCopy::Fill(Ship& ship, ShipStepState& s, Records records) {
  const Ship::ShipData& data = ship.m_shipData;
  Thrusters* thrusters = ship.m_thrusters.Get();
  s.pos = ship.m_pos;
  s.rotation = ship.m_rotation;
  s.oldPos = ship.oldPos;
  s.vel = data.vel;
  s.m_pushForce = ship.m_pushForce;
  s.m_thrustPower = ship.m_thrustPower;
  s.m_hitForce = ship.m_hitForce;
  s.rotVelicity = data.rotVelicity;
  s.rotAccel = ship.RotAccel;
  s.rotAccel2 = ship.RotAccel2;
  s.m_rotationModifier = ship.m_rotationModifier;
  s.thrustPower = ship.thrustPower;
  s.resetEngineTime = thrusters ? thrusters->_resetEngineTime : 0.0f;
  s.thrustDisableTime = data.thrustDisableTime;
  s.shakeTimer = data.shakeTimer;
  s.collisionDelay = ship.collisionDelay;
  s.m_wallDelay = ship.m_wallDelay;
  s.lastWallThrustPower = data.lastWallThrustPower;
  s.thrustData = ship.thrustData;
  s.m_currentThrustPower = ship.m_currentThrustPower;
  s.m_maxSpeed = ship.m_maxSpeed;
  s.m_pushCount = static_cast<float>(ship.m_pushCount);
  s.bestThrustPower = 0.0f;
  s.bestEnginePower = 0.0f;
  s.bufferLines = {ReadLine(ship.m_bufferLineLeft), ReadLine(ship.m_bufferLineRight),
                   ReadLine(ship.m_bufferLineRearLeft), ReadLine(ship.m_bufferLineRearRight)};
  s.ThrustersOn = thrusters ? thrusters->ThrustersOn : decltype(s.ThrustersOn){};
  s.pitchTurn = ship.m_pitchTurn;
  s.yawTurn = ship.m_yawTurn;
  s.bankTurn = ship.m_bankTurn;
  s.initEngine = thrusters ? thrusters->_initEngine : false;
  s.thrustersDisabledWallsOnly = thrusters && thrusters->thrustersDisabledWallsOnly;
  s.inBoost = thrusters && thrusters->inBoost;
  s.wallBoostDisabled = thrusters && thrusters->wallBoostDisabled;
  s.m_disableThrusters = ship.disableThrusters;
  s.m_wasInBoost = ship.m_wasInBoost;
  s.m_wasInCutout = ship.m_wasInCutout;
  s.inCutout = false;
  s.m_HitWallFlags = ship.m_HitWallFlags;
  const std::size_t boosters = ship.m_numBoosters;
  if (records == Records::Borrow && thrusters && thrusters->m_boostValues.size() == boosters) {
    s.m_boostValues.swap(thrusters->m_boostValues);
    return Records::Borrow;
  }
  s.m_boostValues.resize(boosters);
  for (std::size_t b = 0; b < boosters; ++b) {
    if (thrusters && b < thrusters->m_boostValues.size())
      s.m_boostValues[b] = thrusters->m_boostValues[b];
    else
      s.m_boostValues[b] = Thrusters::FlameData{};
  }
  return Records::Copy;
}

void ShipStepCopy::FillTuning(const Ship& ship, ShipTuning& t) {
  const Ship::ShipData& data = ship.m_shipData;
  const Thrusters* thrusters = ship.m_thrusters.Get();
  t.maxRotAccel = data.maxRotAccel;
  t.rotAccScale = data.rotAccScale;
  t.maxRotSpeed = data.maxRotSpeed;
  t.rotDampening = data.rotDampening;
  t.rotScale = data.rotScale;
  t.rotAccelMultiply = ship.RotAccelMultiply;
  t.rotateImpact = ship.m_rotateImpact;
  t.thrustScale = data.thrustScale;
  t.linearDrag = data.linearDrag;
  t.gravity = data.gravity;
  t.hitWallThrustScale = data.hitWallThrustScale;
  t.hitWallTimeScale = data.hitWallTimeScale;
  t.hitWallMaxTime = data.hitWallMaxTime;
  t.bufferForceMinSpeed = data.bufferForceMinSpeed;
  t.bufferForceMaxSpeed = data.bufferForceMaxSpeed;
  t.bufferForce = data.bufferForce;
  t.bufferBoxScale = ship.bufferScale;
  t.m_backwardsBufferAmount = ship.m_backwardsBufferAmount;
  t.bufferBoxCenter = Ship::bufferBoxCenter;
  t._resetEngineTime = thrusters ? thrusters->_resetEngineTime : 0.0f;
  t._initEngine = thrusters ? thrusters->_initEngine : false;
  t.hasThrusters = thrusters != nullptr;
  t.shipStarted = data.shipStarted;
  t.shipFinished = data.shipFinished;
  t.m_shipCollision = ship.shipCollision;
  t.m_isGhost = ship.m_isGhost;
  t.macros = &ship.Macros();
  t.levelCollideLayer = ship.levelCollideLayer;
  const Platform::CharacterController* controller = ship.characterController.Get();
  t.probeReach = controller ? controller->radius() : 0.0f;
  t.hasBufferLine = {ship.m_bufferLineLeft.Get() != nullptr, ship.m_bufferLineRight.Get() != nullptr,
                     ship.m_bufferLineRearLeft.Get() != nullptr, ship.m_bufferLineRearRight.Get() != nullptr};
}

void ShipStepCopy::WriteBack(ShipStepState& s, Ship& ship, Records records) {
  Ship::ShipData& data = ship.m_shipData;
  ship.m_pos = s.pos;
  ship.m_rotation = s.rotation;
  ship.oldPos = s.oldPos;
  data.vel = s.vel;
  ship.m_pushForce = s.m_pushForce;
  ship.m_thrustPower = s.m_thrustPower;
  ship.m_hitForce = s.m_hitForce;
  data.rotVelicity = s.rotVelicity;
  ship.RotAccel = s.rotAccel;
  ship.RotAccel2 = s.rotAccel2;
  ship.m_rotationModifier = s.m_rotationModifier;
  ship.thrustPower = s.thrustPower;
  data.thrustDisableTime = s.thrustDisableTime;
  data.shakeTimer = s.shakeTimer;
  ship.collisionDelay = s.collisionDelay;
  ship.m_wallDelay = s.m_wallDelay;
  data.lastWallThrustPower = s.lastWallThrustPower;
  ship.thrustData = s.thrustData;
  ship.m_currentThrustPower = s.m_currentThrustPower;
  ship.m_maxSpeed = s.m_maxSpeed;
  ship.m_pushCount = static_cast<std::int32_t>(s.m_pushCount);
  WriteLine(ship.m_bufferLineLeft, s.bufferLines[ShipStepState::kLeft]);
  WriteLine(ship.m_bufferLineRight, s.bufferLines[ShipStepState::kRight]);
  WriteLine(ship.m_bufferLineRearLeft, s.bufferLines[ShipStepState::kRearLeft]);
  WriteLine(ship.m_bufferLineRearRight, s.bufferLines[ShipStepState::kRearRight]);
  ship.m_pitchTurn = s.pitchTurn;
  ship.m_yawTurn = s.yawTurn;
  ship.m_bankTurn = s.bankTurn;
  if (Thrusters* thrusters = ship.m_thrusters.Get()) {
    thrusters->_initEngine = s.initEngine;
    thrusters->_resetEngineTime = s.resetEngineTime;
    thrusters->thrustersDisabledWallsOnly = s.thrustersDisabledWallsOnly;
    thrusters->inBoost = s.inBoost;
    thrusters->wallBoostDisabled = s.wallBoostDisabled;
    thrusters->ThrustersOn = s.ThrustersOn;
    if (records == Records::Borrow) {
      thrusters->m_boostValues.swap(s.m_boostValues);
    } else {
      const std::size_t n = std::min(thrusters->m_boostValues.size(), s.m_boostValues.size());
      for (std::size_t b = 0; b < n; ++b) thrusters->m_boostValues[b] = s.m_boostValues[b];
    }
  }
  ship.disableThrusters = s.m_disableThrusters;
  ship.m_wasInBoost = s.m_wasInBoost;
  ship.m_wasInCutout = s.m_wasInCutout;
  ship.m_HitWallFlags = s.m_HitWallFlags;
}

}  // namespace SKV
