#include "game/track/RacePlacement.hpp"

#include "game/track/LevelPath.hpp"
#include "game/track/PathPoint.hpp"

namespace SKV {

void RacePlacement::CrossedFinishLine() {
  backwards = 0;
  if (const PathPoint* first = m_path ? m_path->First() : nullptr) {
    node = first;
    RaceDistance = first->lapDistance + static_cast<float>(lap) * m_path->pathLength;
  }
}

void RacePlacement::FindNearestNode(Platform::Vector3 position, bool force) {
  if (const PathPoint* nearest = m_path ? m_path->Nearest(position) : nullptr) node = nearest;
}

void RacePlacement::Update(Platform::Vector3 position, Platform::Vector2 velocity, std::int32_t laps, float time) {
  if (time > -1.0f) raceTime = time;
  if (!m_path || !node) return;
  if (laps != lap) {
    if (laps > lap)
      if (const PathPoint* first = m_path->First()) node = first;
    lap = laps;
    return;
  }
  // One node a frame, to the closest neighbour; never from the final node back to the start.
  float best = Platform::Vector3::Distance(position, node->position);
  const PathPoint* candidate = nullptr;
  for (const PathPoint* neighbour : node->neighbours) {
    if (!neighbour || (node->FinalNode && neighbour->startingNode)) continue;
    const float d = Platform::Vector3::Distance(position, neighbour->position);
    if (d < best) {
      best = d;
      candidate = neighbour;
    }
  }
  if (!candidate) return;
  if (candidate->FinalNode && node->startingNode) ++backwards;
  node = candidate;
}

void RacePlacement::SetPath(std::shared_ptr<const LevelPath> path, Platform::Vector3 position) {
  m_path = std::move(path);
  node = nullptr;
  FindNearestNode(position, true);
}

}  // namespace SKV
