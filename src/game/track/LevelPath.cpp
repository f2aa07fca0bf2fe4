/*
 * Finds the path node nearest to a position by scanning them all.
 */
#include "game/track/LevelPath.hpp"

namespace SKV {

const PathPoint* LevelPath::Nearest(Platform::Vector3 position) const noexcept {
  const PathPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (const PathPoint& point : points) {
    // Squared distances sort the same as real ones and save the square root.
    float d = (point.position - position).sqrMagnitude();
    if (!best || d < bestDistance) {
      best = &point;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace SKV
