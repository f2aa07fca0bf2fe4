/*
 * Derives the race's reference distances from the racers' placements and answers queries about
 * them. Update refreshes the leader's, average and last distances, and the bot query reads those
 * stored values, so it is as fresh as the last Update. GetDistanceAhead reads the placements
 * directly.
 */
#include "game/track/RaceManager.hpp"

#include <algorithm>

#include "game/core/GameManagerConfig.hpp"
#include "game/race/Ship.hpp"
#include "game/track/GameRules.hpp"

namespace SKV::Managers {

void RaceManager::Initialise(const GameManagerConfig& config) {
  DistanceScalar = config.RaceManagerConfig.RBDistanceScalar;
  GameSystem::Initialise(config);
}

void RaceManager::Update() { RefreshDistances(); }

void RaceManager::RefreshDistances() {
  bool any = false;
  float first = 0.0f, last = 0.0f, sum = 0.0f;
  int count = 0;
  for (const RacePlacement* placement : RacePlacements) {
    if (!placement) continue;
    float d = placement->RaceDistance;
    // The first placement found seeds both ends; a minimum started at 0 would stay there when
    // every distance is above it.
    if (!any) first = last = d;
    first = std::max(first, d);
    last = std::min(last, d);
    sum += d;
    ++count;
    any = true;
  }
  if (!any) return;
  FirstPlaceDistance = first;
  LastPlaceDistance = last;
  AvgPlaceDistance = sum / static_cast<float>(count);
}

// With first 100, average 60 and last 20, type 1 gives 80 and type 3 gives 50.
float RaceManager::BotGetRaceDistance(std::int32_t distanceType) const {
  switch (distanceType) {
    case 1:
      return FirstPlaceDistance + (AvgPlaceDistance - FirstPlaceDistance) * 0.5f;
    case 2:
      return AvgPlaceDistance;
    case 3:
      return LastPlaceDistance + (AvgPlaceDistance - LastPlaceDistance) * 0.75f;
    case 4:
      return LastPlaceDistance;
    default:
      return FirstPlaceDistance;
  }
}

// Places count from 1: place 3 of 4 reads indices 1 and 3, while the leader reads index 1 and -1,
// the latter clamped to its own 0.
float RaceManager::GetDistanceAhead(std::int32_t placement) const {
  if (RacePlacements.empty()) return 0.0f;
  const int last = static_cast<int>(RacePlacements.size()) - 1;
  auto distanceAt = [&](int index) {
    const RacePlacement* p = RacePlacements[static_cast<std::size_t>(std::clamp(index, 0, last))];
    return p ? p->RaceDistance : 0.0f;
  };
  return (distanceAt(placement - 2) + distanceAt(placement)) * 0.5f;
}

bool RaceManager::PauseGame(Ship& ship, bool changeState) {
  if (!PausingAllowed) return false;
  if (ship.m_pause)
    ship.m_pause = false;
  else if (!ship.HasShipFinished())
    ship.m_pause = true;
  // A finished ship stays unpaused, yet the result is still true.
  return true;
}

}  // namespace SKV::Managers
