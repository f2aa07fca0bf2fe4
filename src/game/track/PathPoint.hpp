#pragma once
// A node of a level path (the race position path): where it is, how far along a lap it
// lies, whether it marks the start area, and the nodes that follow it in race direction.

#include <vector>

#include "platform/engine/Vector3.hpp"

namespace SKV {

class PathPoint {
 public:
  Platform::Vector3 position;
  // Distance from the lap's start along the path.
  float lapDistance = 0.0f;
  bool startingNode = false;
  // The last node before the start line.
  bool FinalNode = false;
  // A boost shortcut: a direction query returns it only when boosting is allowed.
  bool isABoostNode = false;
  // The nodes that follow this one; the first is the main successor. Not owned.
  std::vector<const PathPoint*> neighbours;

  const std::vector<const PathPoint*>& Neighbours() const noexcept { return neighbours; }
  // The neighbour that best continues along `dir` (any length): the highest dot product
  // with the unit step to it, earlier ones winning ties. With `_canboost` a boost shortcut is
  // taken whatever its score (the last of several); without, shortcuts are skipped. Null
  // when every neighbour was skipped.
  const PathPoint* GetNeighbourInDirection(Platform::Vector3 dir, bool _canboost) const noexcept;
};

}  // namespace SKV
