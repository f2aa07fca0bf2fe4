/*
 * Sets each booster's power for one step and lays its thrusting lines out from that power and the
 * ship's yaw. In the look-ahead the order is fixed: the plain rise or fall comes first, then the
 * stick's share, then the loss after a wall hit, and only then is the line shaped, so its length
 * shows the final power. Results build up in the ShipStepState from step to step, while the input
 * is read once for a run and handed in unchanged.
 */
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"

#include "game/core/input/ShipInput.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/steps/IShipStepWorld.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

void SetupThrustingLines_ShipLogic::ChangePower(Thrusters::FlameData& d, bool cut, float step) {
  const float change = cut ? -d.decrease * step : d.increase * step;
  d.current = Mathf::Clamp(d.current + change, d.absMin, d.absMax);
}

void SetupThrustingLines_ShipLogic::AnalogueInput(Thrusters::FlameData& d, float startPower, int booster,
                                                  std::uint8_t boostFlags, const ShipMacros& macros,
                                                  float analogueValue, float step) {
  // The first quarter of the stick's travel is dead. Full travel gives 0.75 x 1.33, or about 1,
  // before the booster's leftRightFactor scales it.
  const float f = Mathf::Max(Mathf::Abs(analogueValue) - 0.25f, 0.0f) * 1.33f * Mathf::Abs(d.leftRightFactor);
  const float side = analogueValue * d.leftRightFactor;
  if (side >= 0.0f) {
    // With the stick in its dead zone f is 0, so this fails and the power from ChangePower stands.
    if (d.current > (1.0f - f) * d.current) {
      // With this booster's flag set the power sinks no lower than the share the stick leaves:
      // absMax 4 and f 0.5 stop it at 2.
      const float low = (boostFlags & (1 << booster)) ? d.absMax * (1.0f - f) : d.absMin;
      // Starts again from the power before this step, so a rise made by ChangePower is replaced by
      // a fall, not added to it.
      d.current = Mathf::Clamp(startPower - d.decrease * step, low, d.absMax);
    }
  } else {
    const float limit = (boostFlags & macros.BOTH_BOOST) ? d.absMax : f;
    d.current = Mathf::Clamp(d.current, d.absMin, limit);
  }
}

void SetupThrustingLines_ShipLogic::ShapeLine(ColLine& line, const Thrusters::FlameData& d, int i,
                                              float yaw) {
  ShapeLine(line, d, i, yaw, Platform::Quaternion::AngleAxis(yaw, Vector3::up));
}

void SetupThrustingLines_ShipLogic::ShapeLine(ColLine& line, const Thrusters::FlameData& d, int i, float yaw,
                                              Platform::Quaternion yawTurn) {
  const Vector3 o = yawTurn * d.lineOffset;
  line.center = Vector3(o.x, 0.0f, o.z);
  if (d.engineModifier == 0.0f) {
    line.Direction = Vector3::zero;
    return;
  }
  const std::size_t at = static_cast<std::size_t>(i);
  // Taking the yaw from the line's own angle turns the line with the ship. Where the two are equal
  // the line points along -z.
  const float idx = Utilities::DEGREE_TO_IDX(d.linesAngOffset[at] - yaw);
  const float k = d.current * d.influceFactor * d.linesLengths[at];
  line.Direction = Vector3(Utilities::SinIdx(idx) * k, 0.0f, -Utilities::CosIdx(idx) * k);
}

SetupThrustingLines_ShipLogic::RunInput SetupThrustingLines_ShipLogic::RunInput::Read(Ship& MyShip) {
  // The defaults stay where a part is absent: no boost flags without an input, and no booster cut
  // without thrusters.
  RunInput read;
  if (ShipInput* input = MyShip.m_input.Get()) read.boostFlags = input->BOOSTFLAGS();
  if (const Thrusters* thrusters = MyShip.m_thrusters.Get()) {
    read.firstCut = thrusters->BoosterCut(0);
    read.othersCut = thrusters->BoosterCut(1);
  }
  read.analogueValue = MyShip.m_analogueValue;
  return read;
}

void SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(ShipStepState& s, const ShipTuning& t,
                                                                IShipStepWorld& world, const RunInput& input) {
  s.inBoost = false;
  if (!s.initEngine) {
    // Counts down only while the engine flag is off. Once below zero, flag and time are both
    // reloaded from the tuning, which holds the thrusters' values.
    s.resetEngineTime -= kStep;
    if (s.resetEngineTime < 0.0f && t.hasThrusters) {
      s.initEngine = t._initEngine;
      s.resetEngineTime = t._resetEngineTime;
    }
  }
  const ShipMacros& macros = *t.macros;
  const std::uint8_t flags = input.boostFlags;
  const float yaw = s.rotation.y;
  const Platform::Quaternion yawTurn = Platform::Quaternion::AngleAxis(s.yawTurn.Of(yaw), Vector3::up);
  for (std::size_t b = 0; b < s.m_boostValues.size(); ++b) {
    Thrusters::FlameData& d = s.m_boostValues[b];
    // Must be read before ChangePower, since AnalogueInput works from the old power.
    const float start = d.current;
    const bool cut = input.Cut(b);
    if (b < s.ThrustersOn.size()) s.ThrustersOn[b] = cut ? 0.0f : 1.0f;
    ChangePower(d, cut, kStep);
    if (flags & macros.ANALOGUE_BOOST)
      AnalogueInput(d, start, static_cast<int>(b), flags, macros, input.analogueValue, kStep);
    // Comes after the input so that neither step above can win the power back. With a scale of 0.5
    // and 0.4 s left, 0.2 is lost in this step, but never past absMin.
    if (s.thrustDisableTime > 0.0f && !s.thrustersDisabledWallsOnly)
      d.current = Mathf::Max(d.absMin, d.current - t.hitWallThrustScale * s.thrustDisableTime);
    if (!d.boostLines.empty()) {
      if (ColLine* line = d.boostLines[0].Get()) ShapeLine(*line, d, 0, yaw, yawTurn);
      d.lineslastCheckBoost[0] = 0.0f;
    }
    // Tested before the reset below, which would put the modifier at 1 and hide the boost.
    if (d.engineModifier > 1.0f) s.inBoost = true;
    // The boost is moved into the state's sum and cleared at the end of the pass, so the next step
    // does not add it again.
    s.lastWallThrustPower += d.lastCheckBoost;
    if (s.initEngine && world.EngineMayReset()) d.engineModifier = 1.0f;
    d.lastCheckBoost = 0.0f;
  }
}

}  // namespace SKV
