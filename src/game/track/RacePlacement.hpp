#pragma once
// A racer's progress along the race position path (NetworkedShip::RacePlacement).

#include <cstdint>
#include <memory>

#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

namespace SKV {

class LevelPath;
class NetworkedShip;
class PathPoint;

class RacePlacement {
 public:
  const PathPoint* node = nullptr;
  // Above 0 while the racer goes the wrong way.
  std::int32_t backwards = 0;
  // 1 for the leader.
  std::int32_t m_place = 1;
  std::int32_t lap = 0;
  // Lap distance plus completed laps x path length.
  float RaceDistance = 0.0f;
  // The race clock as last given to Update.
  float raceTime = 0.0f;
  // The racer whose progress this is.
  Platform::Ref<NetworkedShip> MyShip;

  // RaceDistance; the arguments are not used.
  float GetRaceDistance(Platform::Vector3 position, Platform::Vector3 velocity) const { return RaceDistance; }
  // Back to the path's first node, taking its lap distance; backwards cleared.
  void CrossedFinishLine();
  // The node becomes the path point closest to the position.
  void FindNearestNode(Platform::Vector3 position, bool force);
  void SetPath(std::shared_ptr<const LevelPath> path, Platform::Vector3 position);
  // The node becomes the given point of the path.
  void SetNode(const PathPoint* newNode) { node = newNode; }
  // The racer's frame: its position, its velocity on the track's plane, its lap count and
  // its race clock. Takes the lap and the clock; the walk along the path comes with the
  // placement's own work.
  void Update(Platform::Vector3 position, Platform::Vector2 velocity, std::int32_t laps, float time);
  const LevelPath* Path() const noexcept { return m_path.get(); }

 private:
  std::shared_ptr<const LevelPath> m_path;
};

}  // namespace SKV
