#pragma once
// Boost-zone power shared by the zone handlers and the look-ahead.
// Only what the ship's frame needs so far (a charge zone doubles a booster); the zone logic
// brings the catch-up reduction and the instant-pad strength.

#include <span>

#include "game/race/Thrusters.hpp"

namespace SKV {

class Ship;

class BoostZone_PlayerAssist {
 public:
  static void BoostZone(std::span<Thrusters::FlameData> boostValues, int index, Ship& ship) {
    if (index >= 0 && static_cast<std::size_t>(index) < boostValues.size())
      boostValues[static_cast<std::size_t>(index)].engineModifier = 2.0f;
  }
};

}  // namespace SKV
