#pragma once
// A level's path of nodes in lap order; the race position path that ranks the racers.

#include <vector>

#include "game/track/PathPoint.hpp"

namespace SKV {

class LevelPath {
 public:
  std::vector<PathPoint> points;
  // One lap's length along the path.
  float pathLength = 0.0f;

  // The first node, or null for an empty path.
  const PathPoint* First() const noexcept { return points.empty() ? nullptr : &points.front(); }
  // The node closest to the position, or null for an empty path.
  const PathPoint* Nearest(Platform::Vector3 position) const noexcept;
};

}  // namespace SKV
