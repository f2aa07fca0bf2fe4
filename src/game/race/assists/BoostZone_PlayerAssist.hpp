#pragma once
// Boost-zone power, shared by the zone handlers and the look-ahead: a charge zone doubles a
// booster's engine power (the player's less the further it leads the race's average), and an
// instant-boost pad's strength grows the further behind the average a ship is.

#include <span>

#include "game/race/ship/Thrusters.hpp"
#include "platform/engine/core/Event.hpp"

namespace SKV {

class Ship;

class BoostZone_PlayerAssist {
 public:
  // Nothing raises it; a screen overlay may listen.
  static Platform::Event<> OnPlayerInstantBoostZoneTriggered;

  // Charge-zone power for booster `index` (ignored outside the array).
  static void BoostZone(std::span<Thrusters::FlameData> boostValues, int index, Ship& ship);
  // The pad's push strength, written into `boostEffect`; `multiply` reaches it but does not
  // change the boost.
  static void BoostZoneInstant(Ship& ship, float& boostEffect, float multiply);

  // --- data in, data out ---
  // 2 for other ships; the local player's 2 is lowered by average - own over [-scalar,
  // scalar] onto [-0.75, 0]: 1.25 a scalar or more ahead, 1.625 at the average.
  static float ChargeZoneModifier(bool localPlayer, float averageDistance, float ownDistance, float distanceScalar);
  // 0.1 + (average - own) / 30, held to [0.05, 0.1].
  static float InstantBoostEffect(float averageDistance, float ownDistance);
};

}  // namespace SKV
