/*
 * Turns race position into boost strength. Both zone methods look up the ship's racer and the race
 * manager, hand plain distances to the two formula methods and write the result through the
 * caller's reference. The distances are average minus own, so a leading ship gets a negative
 * difference and the weaker boost.
 */
#include "game/race/assists/BoostZone_PlayerAssist.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

Platform::Event<> BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered;

float BoostZone_PlayerAssist::ChargeZoneModifier(bool localPlayer, float averageDistance, float ownDistance,
                                                 float distanceScalar) {
  if (!localPlayer) return 2.0f;
  // Leading by half the scalar gives a ratio of -0.5, which maps to -0.5625, so the modifier is
  // 1.4375.
  return 2.0f + CatchUp::Map(averageDistance - ownDistance, distanceScalar, -1.0f, 1.0f, -0.75f, 0.0f);
}

float BoostZone_PlayerAssist::InstantBoostEffect(float averageDistance, float ownDistance) {
  const float e = 0.1f + (averageDistance - ownDistance) / 30.0f;
  // A ship level with the average already gets the 0.1 cap; leading by 0.9 gives 0.07, by 1.5 or
  // more 0.05.
  return Mathf::Max(0.05f, Mathf::Min(0.1f, e));
}

void BoostZone_PlayerAssist::BoostZone(std::span<Thrusters::FlameData> boostValues, int index, Ship& ship) {
  if (index < 0 || static_cast<std::size_t>(index) >= boostValues.size()) return;
  const IRacer* racer = ship.networkedShip.Get();
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  // The racer is checked first, since a missing one would otherwise equal a missing player racer.
  const bool localPlayer = racer && ships && ships->PlayerRacer() == racer;
  float modifier = 2.0f;
  if (localPlayer)
    if (const auto* races = GameManager::Get<Managers::IRaceManager>())
      modifier = ChargeZoneModifier(true, races->AveragePlaceDistance(), CatchUp::RaceDistance(*racer),
                                    races->GetDistanceScalar());
  boostValues[static_cast<std::size_t>(index)].engineModifier = modifier;
}

void BoostZone_PlayerAssist::BoostZoneInstant(Ship& ship, float& boostEffect, float multiply) {
  const IRacer* racer = ship.networkedShip.Get();
  const auto* races = GameManager::Get<Managers::IRaceManager>();
  const float own = racer ? CatchUp::RaceDistance(*racer) : 0.0f;
  boostEffect = InstantBoostEffect(races ? races->AveragePlaceDistance() : own, own);
}

}  // namespace SKV
