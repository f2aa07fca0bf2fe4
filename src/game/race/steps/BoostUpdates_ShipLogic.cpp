/*
 * Turns the boosters' power and wall-line values into yaw and thrust for the whole ship.
 * BoostUpdate runs SumLines before AddThrust for each booster, because AddThrust reads the wall
 * thrust that SumLines writes. Yaw and thrust are added to what the state already holds, so the
 * step's reset has to come first.
 */
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"

#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

int BoostUpdates_ShipLogic::SumLines(Thrusters::FlameData& d) {
  float sum = 0.0f;
  int best = -1;
  float bestValue = 0.0f;
  for (std::size_t i = 0; i < d.lineslastCheckBoost.size(); ++i) {
    const float v = d.lineslastCheckBoost[i];
    sum += v;
    if (v > bestValue) {
      bestValue = v;
      best = static_cast<int>(i);
    }
  }
  d.lastCheckBoost = sum;
  return best;
}

void BoostUpdates_ShipLogic::AddThrust(const Thrusters::FlameData& d, float rotateImpact, float maxRotAccel,
                                       float& rotAccel, float& rotAccel2, float& bestThrustPower,
                                       float& bestEnginePower, float& thrustPower) {
  const float m = d.engineModifier;
  if (m == 0.0f) return;
  const float c = d.current, w = d.lastCheckBoost, i = d.influceFactor, l = d.leftRightFactor;
  // With leftRight 1, influence 0.5, modifier 1, power 0.2, wall thrust 2 and rotateImpact 4 this
  // is 0.5 x (1 + 0.5) = 0.75.
  const float yaw = l * i * (m * c * 5.0f + w / rotateImpact);
  rotAccel += yaw;
  // Each booster's share is clamped by itself, so two on the same side can still add up to 6 x
  // maxRotAccel; rotAccel keeps the unclamped sum.
  rotAccel2 += Mathf::Clamp(yaw, -3.0f * maxRotAccel, 3.0f * maxRotAccel);
  bestThrustPower = Mathf::Max(bestThrustPower, w);
  if (c != 0.0f) bestEnginePower = Mathf::Max(bestEnginePower, d.absMax * m);
  thrustPower += (m * c + w) * i;
}

void BoostUpdates_ShipLogic::BoostUpdate(ShipStepState& s, const ShipTuning& t) {
  if (s.thrustDisableTime > 0.0f) {
    // Without the walls-only flag, wallBoostDisabled keeps its earlier value until the disable
    // time is over.
    if (s.thrustersDisabledWallsOnly) s.wallBoostDisabled = true;
  } else {
    s.wallBoostDisabled = false;
  }
  for (std::size_t b = 0; b < s.m_boostValues.size(); ++b) {
    Thrusters::FlameData& d = s.m_boostValues[b];
    SumLines(d);
    if (d.engineModifier == 0.0f) {
      s.inCutout = true;
      if (b < s.ThrustersOn.size()) s.ThrustersOn[b] = 0.0f;
    } else if (d.engineModifier > 1.0f) {
      s.inBoost = true;
    }
    AddThrust(d, t.rotateImpact, t.maxRotAccel, s.rotAccel, s.rotAccel2, s.bestThrustPower, s.bestEnginePower,
              s.thrustPower);
  }
}

}  // namespace SKV
