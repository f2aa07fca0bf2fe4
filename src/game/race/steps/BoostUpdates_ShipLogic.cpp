#include "game/race/steps/BoostUpdates_ShipLogic.hpp"

#include "game/race/ship/Ship.hpp"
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
  const float yaw = l * i * (m * c * 5.0f + w / rotateImpact);
  rotAccel += yaw;
  rotAccel2 += Mathf::Clamp(yaw, -3.0f * maxRotAccel, 3.0f * maxRotAccel);
  bestThrustPower = Mathf::Max(bestThrustPower, w);
  if (c != 0.0f) bestEnginePower = Mathf::Max(bestEnginePower, d.absMax * m);
  thrustPower += (m * c + w) * i;
}

void BoostUpdates_ShipLogic::BoostUpdate(Ship& MyShip, float& thrustDisableTime,
                                         bool& thrustersDisabledWallsOnly, bool& wallBoostDisabled,
                                         std::vector<Thrusters::FlameData>& m_boostValues, bool& inBoost,
                                         bool& inCutout, float& rotAccel, float& rotAccel2,
                                         float& maxRotAccel, float& bestThrustPower, float& bestEnginePower,
                                         float& thrustPower) {
  if (thrustDisableTime > 0.0f) {
    if (thrustersDisabledWallsOnly) wallBoostDisabled = true;
  } else {
    wallBoostDisabled = false;
  }
  Thrusters* thrusters = MyShip.m_thrusters.Get();
  for (std::size_t b = 0; b < m_boostValues.size(); ++b) {
    Thrusters::FlameData& d = m_boostValues[b];
    SumLines(d);
    if (d.engineModifier == 0.0f) {
      inCutout = true;
      if (thrusters && b < thrusters->ThrustersOn.size()) thrusters->ThrustersOn[b] = 0.0f;
    } else if (d.engineModifier > 1.0f) {
      inBoost = true;
    }
    AddThrust(d, MyShip.m_rotateImpact, maxRotAccel, rotAccel, rotAccel2, bestThrustPower, bestEnginePower,
              thrustPower);
  }
}

}  // namespace SKV
