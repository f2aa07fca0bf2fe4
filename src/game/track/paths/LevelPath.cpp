#include "game/track/paths/LevelPath.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void LevelPath::Awake() { RegisterPoints(); }

namespace {

// Active below the path's object. Read from the objects' own flags: while the path's object
// is being activated its children's hierarchy flags are not up to date yet.
bool ActiveBelow(const PathPoint& point, const Platform::Transform& root) {
  for (const Platform::Transform* t = &point.transform(); t; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
    if (t == &root) return true;
  }
  return true;
}

}  // namespace

void LevelPath::RegisterPoints() {
  for (PathPoint* point : GetComponentsInChildren<PathPoint>(true))
    if (ActiveBelow(*point, transform())) point->Setup(this);
  if (isPositionPath)
    if (auto* races = GameManager::Get<Managers::RaceManager>()) races->SetPositionPath(this);
}

void LevelPath::AddPoint(PathPoint* point) {
  if (point && std::find(path.begin(), path.end(), point) == path.end()) path.push_back(point);
}

void LevelPath::UpdatePathDistance(float dist) {
  if (dist > pathDistance) pathDistance = dist;
}

PathPoint* LevelPath::GetClosestPoint(Vector3 pos) const {
  PathPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (PathPoint* point : path) {
    if (!point) continue;
    const float d = Vector3::Distance(point->Position(), pos);
    if (!best || d < bestDistance) {
      best = point;
      bestDistance = d;
    }
  }
  return best;
}

PathPoint* LevelPath::GetFirstPoint() const {
  for (PathPoint* point : path)
    if (point && point->nodeID == 0) return point;
  return nullptr;
}

PathPoint* LevelPath::GetLastPoint() const {
  for (PathPoint* point : path)
    if (point && point->FinalNode) return point;
  return nullptr;
}

Vector3 LevelPath::GetTrackPosition(float dist) const {
  if (path.empty()) return Vector3::zero;
  // A lap of no length (a path without a starting node) or a distance that is no number has
  // nothing to wrap into: the start of the path stands for every distance.
  if (!(pathDistance > 0.0f) || !std::isfinite(dist) || !std::isfinite(pathDistance)) {
    PathPoint* first = GetFirstPoint();
    if (!first) first = path.front();
    return first ? first->Position() : Vector3::zero;
  }
  // The remainder rather than repeated steps: far-off distances wrap in one go, and a whole
  // number of laps lands on the lap's end as the stepping would.
  if (dist < 0.0f) {
    dist = std::fmod(dist, pathDistance);
    if (dist < 0.0f) dist += pathDistance;
  } else if (dist > pathDistance) {
    dist = std::fmod(dist, pathDistance);
    if (dist == 0.0f) dist = pathDistance;
  }

  PathPoint* start = nullptr;
  for (PathPoint* point : path) {
    if (!point) continue;
    if (point->lapDistance > dist) break;
    start = point;
  }
  if (!start) return Vector3::zero;
  PathPoint* next = start->GetFirstNeighbour();
  if (!next) return start->Position();
  const Vector3 d = next->Position() - start->Position();
  const float length = d.magnitude();
  const Vector3 u = length < Vector3::kEpsilon ? Vector3::zero : d / length;
  return start->Position() + u * (dist - start->lapDistance);
}

}  // namespace SKV
