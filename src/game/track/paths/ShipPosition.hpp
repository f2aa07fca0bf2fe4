#pragma once
// An older per-racer tracker along a path, kept for the tracks that still carry it; nothing
// in the race drives it. It counts whole nodes and the share of the segment to the next.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class LevelPath;
class IRacer;
class PathPoint;

class ShipPosition : public Platform::Behaviour {
 public:
  Platform::Ref<IRacer> ship;
  std::int32_t lap = 0;
  PathPoint* node = nullptr;
  // The share of the segment from the node to the next already passed.
  float dist = 0.0f;
  LevelPath* path = nullptr;
  std::int32_t place = 1;

  void SetPath(LevelPath* newPath, Platform::Vector3 position);
  void UpdatePosition(Platform::Vector3 position, Platform::Vector3 velocity, std::int32_t lapCount);
  bool IsAhead(const ShipPosition& other) const;
  float GetLapProgress(Platform::Vector3 position, Platform::Vector3 velocity) const;
};

}  // namespace SKV
