/*
 * Scales a ship's drag by its distance from a reference, so the field closes up. A bot is measured
 * against the distance ahead of its place, other racers against the race average. Both formulas
 * subtract a mapped value from 2, which turns a larger gap behind into less drag.
 */
#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/core/managers/IRaceManager.hpp"

namespace SKV {

void BaseSpeed_PlayerAssist::BaseSpeed(float& linearDragMultiplier, IRacer* networkedShip) {
  BaseSpeed(linearDragMultiplier, networkedShip, GameManager::Get<Managers::IRaceManager>());
}

void BaseSpeed_PlayerAssist::BaseSpeed(float& linearDragMultiplier, IRacer* networkedShip,
                                       const Managers::IRaceManager* raceManager) {
  if (!networkedShip || !raceManager) return;
  float own = CatchUp::RaceDistance(*networkedShip);
  float scalar = raceManager->GetDistanceScalar();
  if (const IBotDriver* bot = CatchUp::BotDriver(*networkedShip)) {
    float ahead = raceManager->GetDistanceAhead(networkedShip->Place());
    linearDragMultiplier =
        BotDragMultiplier(ahead, own, scalar, bot->RubberbandSpan(), bot->RubberbandStrength());
  } else {
    linearDragMultiplier = PlayerDragMultiplier(raceManager->AveragePlaceDistance(), own, scalar);
  }
}

// Level with the average the map gives 0.975, so the multiplier there is 1.025, not 1.
float BaseSpeed_PlayerAssist::PlayerDragMultiplier(float averageDistance, float ownDistance, float distanceScalar) {
  return 2.0f - CatchUp::Map(averageDistance - ownDistance, distanceScalar, -1.0f, 1.0f, 0.9f, 1.05f);
}

float BaseSpeed_PlayerAssist::BotDragMultiplier(float distanceAhead, float ownDistance, float distanceScalar,
                                                float rubberbandDistanceScale, float rubberbandScale) {
  // A rubber-band strength of 0 makes the upper bound 1.0, so drag stays at 1 or more; strength 1
  // lets it fall to 0.8.
  return 2.0f - CatchUp::Map(distanceAhead - ownDistance, distanceScalar * rubberbandDistanceScale, -1.0f, 1.0f,
                             0.9f, 1.0f + 0.2f * rubberbandScale);
}

}  // namespace SKV
