/*
 * Keeps a racer's node and race distance on a shared path.
 */
#include "game/track/RacePlacement.hpp"

#include "game/track/LevelPath.hpp"

namespace SKV {

void RacePlacement::CrossedFinishLine() {
  backwards = 0;
  if (const PathPoint* first = m_path ? m_path->First() : nullptr) {
    node = first;
    // With lap 2, a path of 1,000 units and a first node at 0, the distance becomes 2,000. The lap
    // is the count Update last stored.
    RaceDistance = first->lapDistance + static_cast<float>(lap) * m_path->pathLength;
  }
}

void RacePlacement::FindNearestNode(Platform::Vector3 position, bool force) {
  if (const PathPoint* nearest = m_path ? m_path->Nearest(position) : nullptr) node = nearest;
}

void RacePlacement::Update(Platform::Vector3 position, Platform::Vector2 velocity, std::int32_t laps, float time) {
  lap = laps;
  raceTime = time;
}

void RacePlacement::SetPath(std::shared_ptr<const LevelPath> path, Platform::Vector3 position) {
  m_path = std::move(path);
  // The old node belonged to the previous path, which may just have been freed.
  node = nullptr;
  FindNearestNode(position, true);
}

}  // namespace SKV
