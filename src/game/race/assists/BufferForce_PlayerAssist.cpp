/*
 * Picks a wall push by how far a racer trails its reference distance. A bot is measured against
 * its own rubber-band target, span and strength; a racer without a bot driver is measured against
 * the race average. Both formulas go through CatchUp::Map, so a leader gets the 0.2 end.
 */
#include "game/race/assists/BufferForce_PlayerAssist.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/CatchUp.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/core/managers/IRaceManager.hpp"

namespace SKV {

float BufferForce_PlayerAssist::BufferForce(float& bufferForce, IRacer* networkedShip) {
  auto* raceManager = GameManager::Get<Managers::IRaceManager>();
  if (!networkedShip || !raceManager) return bufferForce;
  float own = CatchUp::RaceDistance(*networkedShip);
  float scalar = raceManager->GetDistanceScalar();
  if (const IBotDriver* bot = CatchUp::BotDriver(*networkedShip)) {
    float reference = raceManager->BotGetRaceDistance(bot->RubberbandTarget());
    return BotBufferForce(reference, own, scalar, bot->RubberbandSpan(), bot->RubberbandStrength());
  }
  return PlayerBufferForce(raceManager->AveragePlaceDistance(), own, scalar);
}

float BufferForce_PlayerAssist::PlayerBufferForce(float averageDistance, float ownDistance, float distanceScalar) {
  // Level with the average sits halfway along the range and gives 0.35.
  return CatchUp::Map(averageDistance - ownDistance, distanceScalar, -1.0f, 1.0f, 0.2f, 0.5f);
}

float BufferForce_PlayerAssist::BotBufferForce(float referenceDistance, float ownDistance, float distanceScalar,
                                               float rubberbandDistanceScale, float rubberbandScale) {
  // With span and strength both 1, a level bot gets 0.725 and one trailing by a full scalar 1.25.
  return CatchUp::Map(referenceDistance - ownDistance, distanceScalar, -1.0f, rubberbandDistanceScale, 0.2f,
                      1.25f * rubberbandScale);
}

}  // namespace SKV
