#pragma once
// The boosters' thrust and yaw after the wall response, shared by the thrusters' live step
// and the look-ahead.

#include <vector>

#include "game/race/ship/Thrusters.hpp"

namespace SKV {

struct ShipStepState;
struct ShipTuning;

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

  // The look-ahead's step: no visuals, no grind score, no bot adjustments. A cut booster's
  // on flag goes off.
  static void BoostUpdate(ShipStepState& state, const ShipTuning& tuning);
};

}  // namespace SKV
