#pragma once
// The arithmetic every catch-up rule shares: a ship's race distance against a reference
// distance, over the race's distance scale, mapped linearly and clamped.
//
// A zero scale (no distances known yet, or a rubber-band scale of zero) would divide by zero
// and hand a not-a-number to the ship's velocity or charge; the ship then counts as level
// with its reference instead.

namespace SKV {

class IBotDriver;
class IRacer;

struct CatchUp {
  // The racer's race distance, from its position and movement velocity.
  static float RaceDistance(const IRacer& racer);
  // The bot driver whose rubber-band settings apply: a bot's driver, none for a player (or a
  // bot without a driver, which is treated as a player).
  static const IBotDriver* BotDriver(const IRacer& racer);

  // difference / scale; 0 when the scale is 0.
  static float Ratio(float difference, float scale);
  // Maps difference / scale from [from, to] onto [newMin, newMax], clamped as
  // Utilities::ConvertRange clamps. (ConvertRange(difference, from x scale, to x scale, ...)
  // for a scale that is not 0.)
  static float Map(float difference, float scale, float from, float to, float newMin, float newMax);
};

}  // namespace SKV
