#pragma once
// A path graph of a track: its nodes in registration order, and the lap length. The path
// flagged as the position path is the race's yardstick; the others are the bots' lines.

#include <vector>

#include "game/track/paths/PathPoint.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class LevelPath : public Platform::Behaviour {
 public:
  std::vector<PathPoint*> path;
  // Set on the track.
  bool isPositionPath = false;
  // The lap length: the longest distance offered to a node while ids were handed out.
  float pathDistance = 0.0f;

  bool PlacementPath() const noexcept { return isPositionPath; }
  float Distance() const noexcept { return pathDistance; }

  // Registers every active node below the path's object, in hierarchy order; the position
  // path also registers with the race manager. Runs when the path is created, so the nodes
  // and their links must exist by then.
  void RegisterPoints();

  void AddPoint(PathPoint* point);
  void UpdatePathDistance(float dist);
  // Earlier node on equal distances; null for an empty path.
  PathPoint* GetClosestPoint(Platform::Vector3 pos) const;
  // The first node with id 0; null when there is none.
  PathPoint* GetFirstPoint() const;
  // The first node flagged final; null when there is none.
  PathPoint* GetLastPoint() const;
  // The point at a lap distance, wrapped into the lap; zero when no node lies at or before it.
  Platform::Vector3 GetTrackPosition(float dist) const;

 protected:
  void Awake() override;
};

}  // namespace SKV
