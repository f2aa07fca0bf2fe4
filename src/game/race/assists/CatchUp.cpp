#include "game/race/assists/CatchUp.hpp"

#include "game/core/util/Utilities.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/IBotDriver.hpp"

namespace SKV {

float CatchUp::RaceDistance(const NetworkedShip& racer) {
  return racer.placement.GetRaceDistance(racer.transform().position(), racer.movementVelocity);
}

const IBotDriver* CatchUp::BotDriver(const NetworkedShip& racer) {
  return racer.IsBot ? racer.RacerBotDriver() : nullptr;
}

float CatchUp::Ratio(float difference, float scale) {
  if (scale == 0.0f) return 0.0f;
  return difference / scale;
}

float CatchUp::Map(float difference, float scale, float from, float to, float newMin, float newMax) {
  return Utilities::ConvertRange(Ratio(difference, scale), from, to, newMin, newMax, true);
}

}  // namespace SKV
