/*
 * Gathers the track pieces below the manager and provides two helpers for joining outlines:
 * appending an edge's points in either direction, and testing whether two points are close.
 */
#include "game/race/devtools/TrackCollisionManager.hpp"

#include "game/race/collision/ColMeshEdgeExtractor2D.hpp"

namespace SKV {

void TrackCollisionManager::CollisionPoints::AddColliders(const ColMeshEdgeExtractor2D& edge, bool fwd) {
  const auto& points = edge.worldColliderPoints;
  if (fwd)
    colPoints.insert(colPoints.end(), points.begin(), points.end());
  else
    colPoints.insert(colPoints.end(), points.rbegin(), points.rend());
}

void TrackCollisionManager::CreateColliders() {
  // Replaces the earlier list, so pieces added later are missing until this runs again.
  trackPieces = GetComponentsInChildren<LevelEditorTrackPiece>(false);
}

bool TrackCollisionManager::IsPointClose(Platform::Vector2 a, Platform::Vector2 b) {
  // The limit applies to the square, so the reach is about 2.24 units: an offset of (2, 1) gives 5
  // and is close, (3, 0) gives 9 and is not.
  return Platform::Vector2::SqrDistance(a, b) <= MinDistanceCheck;
}

}  // namespace SKV
