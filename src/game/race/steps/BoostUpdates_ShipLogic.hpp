#pragma once
// The boosters' thrust and yaw after the wall response, shared by the thrusters' live step
// and the look-ahead.

#include <vector>

#include "game/race/ship/Thrusters.hpp"

namespace SKV {

class Ship;

class BoostUpdates_ShipLogic {
 public:
  // The booster's wall thrust becomes the sum of its lines' values; returns the line with
  // the highest value above 0 (the first on ties), or -1.
  static int SumLines(Thrusters::FlameData& data);
  // A firing booster's share of thrust and yaw (nothing while its engine is cut): yaw
  // D = leftRight x influence x (modifier x power x 5 + wall thrust / rotateImpact).
  static void AddThrust(const Thrusters::FlameData& data, float rotateImpact, float maxRotAccel,
                        float& rotAccel, float& rotAccel2, float& bestThrustPower, float& bestEnginePower,
                        float& thrustPower);

  // The look-ahead's step: no visuals, no grind score, no bot adjustments.
  static void BoostUpdate(Ship& MyShip, float& thrustDisableTime, bool& thrustersDisabledWallsOnly,
                          bool& wallBoostDisabled, std::vector<Thrusters::FlameData>& m_boostValues,
                          bool& inBoost, bool& inCutout, float& rotAccel, float& rotAccel2,
                          float& maxRotAccel, float& bestThrustPower, float& bestEnginePower,
                          float& thrustPower);
};

}  // namespace SKV
