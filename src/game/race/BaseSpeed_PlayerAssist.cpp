/*
 * Turns a gap in race distance into a drag factor by subtracting a mapped range from 2, so a
 * larger mapped value means less drag.
 */
#include "game/race/BaseSpeed_PlayerAssist.hpp"

#include "game/race/CatchUp.hpp"

namespace SKV {

// Equal distances give 2 - 0.975 = 1.025, not 1, because the range is not centred on 1.
float BaseSpeed_PlayerAssist::PlayerDragMultiplier(float averageDistance, float ownDistance, float distanceScalar) {
  return 2.0f - CatchUp::Map(averageDistance - ownDistance, distanceScalar, -1.0f, 1.0f, 0.9f, 1.05f);
}

float BaseSpeed_PlayerAssist::BotDragMultiplier(float distanceAhead, float ownDistance, float distanceScalar,
                                                float rubberbandDistanceScale, float rubberbandScale) {
  return 2.0f - CatchUp::Map(distanceAhead - ownDistance, distanceScalar * rubberbandDistanceScale, -1.0f, 1.0f,
                             0.9f, 1.0f + 0.2f * rubberbandScale);
}

}  // namespace SKV
