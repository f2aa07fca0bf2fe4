/*
 * Moves a ship's step data between its live objects and a ShipStepState, so that the same step
 * functions can run on either the ship's own state or a separate copy. TakeIn and GiveBack form a
 * pair around the thrusters' part, and the mode TakeIn returns has to reach GiveBack. Fill and
 * WriteBack cover the whole state including the buffer lines, and always copy the booster records.
 * The tuning is filled separately and is not written back.
 */
#include "game/race/steps/ShipStepCopy.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

// Copies one state onto another but for the records, which keep their own storage.
void CopyAllButRecords(const ShipStepState& from, ShipStepState& to) {
  // Set aside during the assignment, which would otherwise overwrite them with the source's
  // records. The target's vector and its storage come back unchanged.
  std::vector<Thrusters::FlameData> records = std::move(to.m_boostValues);
  to = from;
  to.m_boostValues = std::move(records);
}

}  // namespace

// Borrowing is a request, not a promise: without thrusters, or when their record count differs
// from the ship's booster count, the records are copied instead. The return value tells which
// happened.
ShipStepCopy::Records ShipStepCopy::TakeIn(Ship& ship, ShipStepState& s, Records records) {
  Thrusters* thrusters = ship.m_thrusters.Get();
  s.resetEngineTime = thrusters ? thrusters->_resetEngineTime : 0.0f;
  // The best powers and the cutout flag are not read from the ship; they start afresh at each
  // call.
  s.bestThrustPower = 0.0f;
  s.bestEnginePower = 0.0f;
  s.ThrustersOn = thrusters ? thrusters->ThrustersOn : decltype(s.ThrustersOn){};
  s.initEngine = thrusters ? thrusters->_initEngine : false;
  s.thrustersDisabledWallsOnly = thrusters && thrusters->thrustersDisabledWallsOnly;
  s.inBoost = thrusters && thrusters->inBoost;
  s.wallBoostDisabled = thrusters && thrusters->wallBoostDisabled;
  s.inCutout = false;
  const std::size_t boosters = ship.m_numBoosters;
  if (records == Records::Borrow && thrusters && thrusters->m_boostValues.size() == boosters) {
    // A swap copies no records, but until GiveBack the thrusters hold whatever the state's vector
    // held before.
    s.m_boostValues.swap(thrusters->m_boostValues);
    return Records::Borrow;
  }
  s.m_boostValues.resize(boosters);
  for (std::size_t b = 0; b < boosters; ++b) {
    // Boosters beyond the thrusters' records get default ones: with three boosters and two
    // records, the third is a default.
    if (thrusters && b < thrusters->m_boostValues.size())
      s.m_boostValues[b] = thrusters->m_boostValues[b];
    else
      s.m_boostValues[b] = Thrusters::FlameData{};
  }
  return Records::Copy;
}

void ShipStepCopy::GiveBack(ShipStepState& s, Ship& ship, Records records) {
  Thrusters* thrusters = ship.m_thrusters.Get();
  if (thrusters) {
    // These flags and times were copied by TakeIn in both modes, so they are written back in both.
    thrusters->_initEngine = s.initEngine;
    thrusters->_resetEngineTime = s.resetEngineTime;
    thrusters->thrustersDisabledWallsOnly = s.thrustersDisabledWallsOnly;
    thrusters->inBoost = s.inBoost;
    thrusters->wallBoostDisabled = s.wallBoostDisabled;
    thrusters->ThrustersOn = s.ThrustersOn;
  }
  if (records == Records::Borrow) {
    // The second swap undoes the first: the thrusters get their records back with the step's
    // changes, and the state gets its old vector. Passing Borrow after a copy would hand the
    // thrusters the state's copied vector instead.
    if (thrusters) thrusters->m_boostValues.swap(s.m_boostValues);
    return;
  }
  if (thrusters) {
    // Only records present on both sides are written, so the thrusters' list keeps its size.
    const std::size_t n = std::min(thrusters->m_boostValues.size(), s.m_boostValues.size());
    for (std::size_t b = 0; b < n; ++b) thrusters->m_boostValues[b] = s.m_boostValues[b];
  }
  // Between frames the records live on the thrusters alone.
  if (&s == &ship.m_state) s.m_boostValues.clear();
}

void ShipStepCopy::Fill(Ship& ship, ShipStepState& s) {
  // Has to come before TakeIn and the line shapes, because the assignment would overwrite what
  // they set. It is skipped when the state is the ship's own.
  if (&s != &ship.m_state) CopyAllButRecords(ship.m_state, s);
  TakeIn(ship, s, Records::Copy);
  s.bufferLines = {ReadLine(ship.m_bufferLineLeft), ReadLine(ship.m_bufferLineRight),
                   ReadLine(ship.m_bufferLineRearLeft), ReadLine(ship.m_bufferLineRearRight)};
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
  // The values Network_SetupThrustingLines reloads when its countdown ends. They are taken here
  // once, so changes the state makes to its own pair do not alter them.
  t._resetEngineTime = thrusters ? thrusters->_resetEngineTime : 0.0f;
  t._initEngine = thrusters ? thrusters->_initEngine : false;
  t.hasThrusters = thrusters != nullptr;
  t.shipStarted = data.shipStarted;
  t.shipFinished = data.shipFinished;
  t.m_shipCollision = ship.shipCollision;
  t.m_isGhost = ship.m_isGhost;
  // A pointer and not a copy, so the ship's macros must outlive every use of this tuning.
  t.macros = &ship.Macros();
}

void ShipStepCopy::FillLevelCollision(const Ship& ship, ShipTuning& t) {
  t.levelCollideLayer = ship.levelCollideLayer;
  const Platform::CharacterController* controller = ship.characterController.Get();
  t.probeReach = controller ? controller->radius() : 0.0f;
  // Same order as the shapes in Fill: left, right, rear left, rear right. These flags tell an
  // absent line from one whose shape is simply zero.
  t.hasBufferLine = {ship.m_bufferLineLeft.Get() != nullptr, ship.m_bufferLineRight.Get() != nullptr,
                     ship.m_bufferLineRearLeft.Get() != nullptr, ship.m_bufferLineRearRight.Get() != nullptr};
}

void ShipStepCopy::WriteBack(ShipStepState& s, Ship& ship) {
  // The ship's own record vector is left out here; the booster records reach the thrusters through
  // GiveBack.
  if (&s != &ship.m_state) CopyAllButRecords(s, ship.m_state);
  GiveBack(s, ship, Records::Copy);
  // GiveBack may have emptied the state's records by now, but the line shapes are held apart from
  // them and are still intact. A line the ship lacks is passed over.
  WriteLine(ship.m_bufferLineLeft, s.bufferLines[ShipStepState::kLeft]);
  WriteLine(ship.m_bufferLineRight, s.bufferLines[ShipStepState::kRight]);
  WriteLine(ship.m_bufferLineRearLeft, s.bufferLines[ShipStepState::kRearLeft]);
  WriteLine(ship.m_bufferLineRearRight, s.bufferLines[ShipStepState::kRearRight]);
}

}  // namespace SKV
