/*
 * Normalises a distance gap and maps it to an output range.
 */
#include "game/race/CatchUp.hpp"

#include "game/core/Utilities.hpp"

namespace SKV {

float CatchUp::Ratio(float difference, float scale) {
  // Avoids dividing by zero; the gap then counts as none.
  if (scale == 0.0f) return 0.0f;
  return difference / scale;
}

float CatchUp::Map(float difference, float scale, float from, float to, float newMin, float newMax) {
  return Utilities::ConvertRange(Ratio(difference, scale), from, to, newMin, newMax, true);
}

}  // namespace SKV
