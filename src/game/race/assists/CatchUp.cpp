/*
 * Reduces a distance gap to a clamped value between two limits: Map takes the gap through Ratio
 * first, so the zero-scale rule holds for it too.
 */
#include "game/race/assists/CatchUp.hpp"

#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/IBotDriver.hpp"

namespace SKV {

float CatchUp::RaceDistance(const IRacer& racer) {
  return racer.RacerDistance();
}

const IBotDriver* CatchUp::BotDriver(const IRacer& racer) {
  return racer.IsBot ? racer.RacerBotDriver() : nullptr;
}

float CatchUp::Ratio(float difference, float scale) {
  if (scale == 0.0f) return 0.0f;
  return difference / scale;
}

float CatchUp::Map(float difference, float scale, float from, float to, float newMin, float newMax) {
  // The final true asks ConvertRange to clamp.
  return Utilities::ConvertRange(Ratio(difference, scale), from, to, newMin, newMax, true);
}

}  // namespace SKV
