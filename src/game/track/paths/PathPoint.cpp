/*
 * Numbers the nodes of a path, answers which neighbour to move to, and draws nodes and curves as
 * gizmos. Setup ties a node to its LevelPath, and on the starting node it also begins the SetID
 * walk, which follows the neighbour links and passes each distance on to the path. The neighbour
 * queries read the same links, and a curve takes its end from the first of them.
 */
#include "game/track/paths/PathPoint.hpp"

#include <algorithm>

#include "game/track/paths/LevelPath.hpp"

namespace SKV {

namespace {

using Platform::Color;
using Platform::Gizmos;
using Platform::Vector3;

const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Zero for points closer than the engine's epsilon, so coincident nodes give no direction.
Vector3 UnitTowards(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float length = d.magnitude();
  return length < Vector3::kEpsilon ? Vector3::zero : d / length;
}

}  // namespace

bool PathPoint::BezierCurve::CanInterpolate() const {
  // Interpolate relies on this test before it dereferences the first neighbour.
  return pathPoint && !pathPoint->neighbours.empty() && pathPoint->neighbours.front() != nullptr;
}

Vector3 PathPoint::BezierCurve::Interpolate(float time) const {
  if (!CanInterpolate()) return pathPoint ? pathPoint->Position() : Vector3::zero;
  const float t = Platform::Mathf::Clamp01(time);
  const Vector3 p0 = pathPoint->Position();
  const Vector3 p1 = p0 + point;
  const Vector3 p2 = pathPoint->neighbours.front()->Position();
  // Two nested blends give the quadratic. With the node at (0,0,0), the offset (5,0,5), the
  // neighbour at (10,0,0) and t 0.5, the inner blends are (2.5,0,2.5) and (7.5,0,2.5), and the
  // result is (5,0,2.5).
  return Vector3::Lerp(Vector3::Lerp(p0, p1, t), Vector3::Lerp(p1, p2, t), t);
}

void PathPoint::Setup(LevelPath* levelPath) {
  // Set before the walk below, which reports its distances through myPath.
  myPath = levelPath;
  if (levelPath) levelPath->AddPoint(this);
  if (startingNode) SetID(nodeID, 0.0f);
  if (dualDirections)
    for (PathPoint* neighbour : neighbours)
      if (neighbour) neighbour->IsNeighbour(this);
}

void PathPoint::SetID(std::int32_t value, float dist) {
  // The walk can reach a node whose own Setup has not run yet, so the path is looked up among the
  // parents.
  if (!myPath) myPath = GetComponentInParent<LevelPath>(true);
  // Must come before the idSet test. On a closed loop of four nodes 10 apart, the last node offers
  // the starting node 40: that is the lap length, though the starting node keeps its distance of
  // 0.
  if (myPath) myPath->UpdatePathDistance(dist);
  // Ends the recursion where the graph loops or branches rejoin. Since idSet is not cleared here,
  // a second Setup does not renumber the nodes.
  if (idSet) return;
  idSet = true;
  nodeID = value;
  lapDistance = dist;
  // Index loop: a back-link added further down the walk may grow this list.
  for (std::size_t i = 0; i < neighbours.size(); ++i)
    if (PathPoint* next = neighbours[i])
      next->SetID(nodeID + 1, lapDistance + Vector3::Distance(Position(), next->Position()));
}

PathPoint* PathPoint::GetFirstNeighbour() const { return neighbours.empty() ? nullptr : neighbours.front(); }

PathPoint* PathPoint::GetNearestNeighbour(Vector3 pos) const {
  PathPoint* best = nullptr;
  float bestDistance = 0.0f;
  for (PathPoint* neighbour : neighbours) {
    if (!neighbour) continue;
    const float d = Vector3::Distance(neighbour->Position(), pos);
    if (!best || d < bestDistance) {
      best = neighbour;
      bestDistance = d;
    }
  }
  return best;
}

PathPoint* PathPoint::GetNeighbourInDirection(Vector3 dir, bool canBoost) const {
  // Stands for no choice yet: a first plain neighbour is then taken even if it lies straight
  // behind and scores -1.
  float bestScore = -1.0f;
  PathPoint* choice = nullptr;
  const Vector3 here = Position();
  for (PathPoint* neighbour : neighbours) {
    if (!neighbour) continue;
    const float score = Vector3::Dot(dir, UnitTowards(here, neighbour->Position()));
    if (neighbour->isABoostNode) {
      if (!canBoost) continue;
      choice = neighbour;
      bestScore = score;
    } else if (bestScore == -1.0f || score > bestScore) {
      choice = neighbour;
      bestScore = score;
    }
  }
  return choice;
}

void PathPoint::IsNeighbour(PathPoint* neighbour) {
  if (!neighbour) return;
  // Two nodes that list each other and both link back would otherwise end up with double entries.
  if (std::find(neighbours.begin(), neighbours.end(), neighbour) == neighbours.end()) neighbours.push_back(neighbour);
}

void PathPoint::OnDrawGizmos() {
  if (debug && !debug->drawDebugLines) return;
  const Color colour = debug ? debug->debugColor : kRed;
  const Vector3 here = Position();
  Gizmos::SetColor(colour);
  Gizmos::DrawWireSphere(here, 0.2f);
  bool shortcuts = false;
  for (PathPoint* neighbour : neighbours) {
    if (!neighbour) continue;
    if (neighbour->isABoostNode && !shortcuts) {
      shortcuts = true;
      Gizmos::SetColor(kGreen);
    }
    Gizmos::DrawLine(here, neighbour->Position());
  }
  if (isABoostNode) {
    Gizmos::SetColor(kGreen);
    Gizmos::DrawWireSphere(here, 0.15f);
  }
  PathPoint* first = GetFirstNeighbour();
  if (cameraOffsetDir != Vector3::zero && first) {
    const Vector3 target = first->Position() + cameraOffsetDir;
    Gizmos::SetColor(kBlue);
    Gizmos::DrawWireSphere(target, 0.2f);
    Gizmos::DrawLine(here, target);
  }
}

void PointVisualiser::OnValidate() {
  if (!pathPoint) pathPoint = GetComponent<PathPoint>();
  // The curve knows its node only through this pointer; while it is null CanInterpolate is false
  // and no curve is drawn.
  if (pathPoint) pathPoint->bezierCurve.pathPoint = pathPoint;
}

void PointVisualiser::OnDrawGizmos() {
  if (!settings || !settings->drawDebugLines || !pathPoint) return;
  const PathPoint::BezierCurve& curve = pathPoint->bezierCurve;
  if (!curve.CanInterpolate()) return;
  const Color colour = settings->debugColor;
  const Vector3 here = curve.pathPoint->Position();
  Gizmos::SetColor(colour);
  Gizmos::DrawSphere(here, 0.25f);
  Gizmos::SetColor(Color(colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, colour.a * 0.5f));
  Gizmos::DrawSphere(here + curve.point, 0.25f);
  Gizmos::SetColor(colour);
  Vector3 previous = curve.Interpolate(0.0f);
  // Ten straight pieces; the last step is exactly 1, so the line ends on the neighbour.
  for (int i = 1; i <= 10; ++i) {
    const Vector3 next = curve.Interpolate(static_cast<float>(i) / 10.0f);
    Gizmos::DrawLine(previous, next);
    previous = next;
  }
}

}  // namespace SKV
