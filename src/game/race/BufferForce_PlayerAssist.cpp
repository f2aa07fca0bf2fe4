/*
 * Maps a gap in race distance to a buffer force that grows as the ship falls behind.
 */
#include "game/race/BufferForce_PlayerAssist.hpp"

#include "game/race/CatchUp.hpp"

namespace SKV {

float BufferForce_PlayerAssist::PlayerBufferForce(float averageDistance, float ownDistance, float distanceScalar) {
  return CatchUp::Map(averageDistance - ownDistance, distanceScalar, -1.0f, 1.0f, 0.2f, 0.5f);
}

// The distance scale stretches only the behind side: at 2 the top force needs a gap of twice
// distanceScalar.
float BufferForce_PlayerAssist::BotBufferForce(float referenceDistance, float ownDistance, float distanceScalar,
                                               float rubberbandDistanceScale, float rubberbandScale) {
  return CatchUp::Map(referenceDistance - ownDistance, distanceScalar, -1.0f, rubberbandDistanceScale, 0.2f,
                      1.25f * rubberbandScale);
}

}  // namespace SKV
