/*
 * Tracks a racer along a path as the last node reached plus the share of the segment to the next
 * one. SetPath picks the starting node, UpdatePosition moves it on by at most one node a call, and
 * the other methods read what those two left behind.
 */
#include "game/track/paths/ShipPosition.hpp"

#include <algorithm>

#include "game/track/paths/LevelPath.hpp"

namespace SKV {

using Platform::Vector3;

void ShipPosition::SetPath(LevelPath* newPath, Vector3 position) {
  path = newPath;
  node = path ? path->GetClosestPoint(position) : nullptr;
}

void ShipPosition::UpdatePosition(Vector3 position, Vector3 velocity, std::int32_t lapCount) {
  lap = lapCount;
  if (!node) return;
  PathPoint* next = node->GetNeighbourInDirection(velocity, false);
  if (!next) return;
  const Vector3 from = node->Position();
  const Vector3 segment = next->Position() - from;
  const float length = segment.magnitude();
  // Coincident nodes have no segment to measure a share of: step straight on.
  if (length < Vector3::kEpsilon) {
    node = next;
    dist = 0.0f;
    return;
  }
  const float along = Vector3::Dot(position - from, segment / length);
  const float toNext = Vector3::Distance(position, next->Position());
  // Beyond the plane through the next node at right angles to the segment, so going by wide of the
  // node still counts.
  const bool passed = Vector3::Dot(position - next->Position(), segment) > 0.0f;
  if (passed && along >= 0.9f * length) {
    node = next;
    dist = 0.0f;
  } else {
    // Measured by the distance left: 30 to go on a segment of 100 gives 0.7.
    dist = 1.0f - std::min(toNext / length, 1.0f);
  }
}

// Lap decides first, then node id, then the share; having no node ranks as id -1.
bool ShipPosition::IsAhead(const ShipPosition& other) const {
  if (lap != other.lap) return lap > other.lap;
  const int mine = node ? node->nodeID : -1;
  const int theirs = other.node ? other.node->nodeID : -1;
  if (mine != theirs) return mine > theirs;
  return dist > other.dist;
}

float ShipPosition::GetLapProgress(Vector3 position, Vector3 velocity) const {
  if (!node || !path || !(path->Distance() > 0.0f)) return 0.0f;
  float distance = node->lapDistance;
  if (node->GetNeighbourInDirection(velocity, false)) distance += Vector3::Distance(position, node->Position());
  return distance / path->Distance();
}

}  // namespace SKV
