#pragma once
// The cutout rule shared by the zone handlers and the look-ahead: a cut booster gives no
// thrust.

#include <span>

#include "game/race/ship/Thrusters.hpp"

namespace SKV {

class CutoutZone_PlayerAssist {
 public:
  static void CutoutZone(std::span<Thrusters::FlameData> boostValues, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < boostValues.size())
      boostValues[static_cast<std::size_t>(index)].engineModifier = 0.0f;
  }
};

}  // namespace SKV
