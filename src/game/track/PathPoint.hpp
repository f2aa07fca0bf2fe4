#pragma once
// A node of a level path (the race position path): where it is, how far along a lap it
// lies, and whether it marks the start area.

#include "platform/engine/Vector3.hpp"

namespace SKV {

class PathPoint {
 public:
  Platform::Vector3 position;
  // Distance from the lap's start along the path.
  float lapDistance = 0.0f;
  bool startingNode = false;
};

}  // namespace SKV
