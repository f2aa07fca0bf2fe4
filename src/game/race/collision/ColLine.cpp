/*
 * Fits a segment's 3D and 2D box colliders to it, draws it for debugging and tests it against
 * other shapes. Collide goes by the kind passed in: box, curve, triangle and edge pairs use the
 * other class's static test, while two segments are solved here by their closest points. The edge
 * test sees only the 2D box collider, so UpdateBoxCollider2D has to run first for that test to
 * follow the segment.
 */
#include "game/race/collision/ColLine.hpp"

#include <cmath>

#include "game/race/collision/Bezier2nd.hpp"
#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColEdge2D.hpp"
#include "game/race/collision/CollisionDebugSettings.hpp"
#include "game/race/collision/ShapePairing.hpp"
#include "game/race/collision/Triangle2D.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

void ColLine::UpdateBoxCollider() {
  if (!autoUpdateCollider) return;
  Platform::BoxCollider* box = boxCollider.Get();
  if (!box) return;
  // A Direction of (3, 0, 0) puts the box centre 1.5 along x and gives size (6, 0.2, 1); the 0.2
  // floor keeps an axis-parallel line from getting a flat box.
  box->SetCenter(center + Direction * 0.5f);
  box->SetSize(Platform::Vector3(Platform::Mathf::Max(2.0f * std::fabs(Direction.x), 0.2f),
                                 Platform::Mathf::Max(2.0f * std::fabs(Direction.y), 0.2f), 1.0f));
}

void ColLine::UpdateBoxCollider2D(Platform::Vector2 start, Platform::Vector2 direction) {
  Platform::BoxCollider2D* box = boxCollider2D.Get();
  if (!box || !HaveBoxCollider2DValuesChanged(start, direction)) return;
  const float length = direction.magnitude();
  // A length of 1e-5 or less takes dx as 0, which avoids dividing by zero.
  const float dx = length > 1e-5f ? direction.x / length : 0.0f;
  Platform::Transform& t = box->transform();
  Platform::Vector2 middle = start + direction * 0.5f;
  t.SetLocalPosition(Platform::Vector3(middle.x, middle.y, 0.0f));
  box->SetSize(Platform::Vector2(length, 1.0f));
  t.SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, -std::acos(dx) * 57.29578f));
  // Stored only when applied, so small changes that each pass as approximately equal still add up
  // against these values until an update is due.
  boxCollider2DStart = start;
  boxCollider2DDirection = direction;
}

bool ColLine::HaveBoxCollider2DValuesChanged(Platform::Vector2 start, Platform::Vector2 direction) const {
  using Platform::Mathf;
  return !Mathf::Approximately(start.x, boxCollider2DStart.x) ||
         !Mathf::Approximately(start.y, boxCollider2DStart.y) ||
         !Mathf::Approximately(direction.x, boxCollider2DDirection.x) ||
         !Mathf::Approximately(direction.y, boxCollider2DDirection.y);
}


void ColLine::OnDrawGizmos() {
  if (!debugSettings || !debugSettings->drawDebugLines) return;
  const Platform::Vector3 start = RelativeCenter();
  Platform::Gizmos::SetColor(editMode ? debugSettings->activeDebugColor : debugSettings->debugColor);
  Platform::Gizmos::DrawSphere(start, 0.1f);
  Platform::Gizmos::DrawLine(start, start + Direction);
}

bool ColLine::Collide(ColliderDefault& other, Platform::Vector3& proj, COLLISION_TYPE otherKind) {
  using Kind = Utilities::COLLISION_TYPE;
  switch (otherKind) {
    case Kind::COL_AABB: {
      const bool hit = ColAABB::ColAABBLine(other, *this, proj);
      // The sign flips on a miss as well, so proj has meaning only together with a true result.
      proj = -proj;
      return hit;
    }
    case Kind::COL_LINE: {
      auto* line = OtherShapeAs<ColLine>(other, otherKind, *this);
      return line && ColLineLine(*this, *line, proj);
    }
    case Kind::COL_BEZIER2ND: {
      auto* curve = OtherShapeAs<Bezier2nd>(other, otherKind, *this);
      if (!curve) return false;
      const bool hit = Bezier2nd::ColBezLine(*curve, *this, proj);
      proj = -proj;
      return hit;
    }
    case Kind::COL_2DTRI: {
      auto* triangle = OtherShapeAs<Triangle2D>(other, otherKind, *this);
      return triangle && Triangle2D::ColTri2DLine(*triangle, *this, proj);
    }
    case Kind::COL_EDGE2D: {
      auto* edge = OtherShapeAs<ColEdge2D>(other, otherKind, *this);
      return edge && ColEdge2D::ColLineEdge(*this, *edge, proj);
    }
    default:
      // A rotated box and the reserved kinds have no line test.
      return false;
  }
}

bool ColLine::ColLineLine(const ColLine& obj1, const ColLine& obj2, Platform::Vector3& proj) {
  using Platform::Vector3;
  // Each segment runs from its centre point to its object's reference point plus Direction.
  const Vector3 P = obj1.RelativeCenter(), u = obj1.Direction - obj1.center;
  const Vector3 Q = obj2.RelativeCenter(), v = obj2.Direction - obj2.center;
  const Vector3 w = P - Q;
  const float a = Vector3::Dot(u, u), b = Vector3::Dot(u, v), c = Vector3::Dot(v, v);
  const float dd = Vector3::Dot(u, w), ee = Vector3::Dot(v, w);
  const float D = a * c - b * b;
  float sc, tc;
  if (D < 1e-6f) {
    // Parallel: the first segment's start against the second segment.
    sc = 0.0f;
    // The larger of b and c is the divisor. When both are 0 the second segment has no length, tc
    // is not a number and the hit test rejects it.
    tc = b > c ? dd / b : ee / c;
  } else {
    // With P (0, 0), u (4, 0), Q (1, -1) and v (0, 2), D is 64, sc 0.25 and tc 0.5, and both
    // closest points are (1, 0).
    sc = (b * ee - c * dd) / D;
    tc = (a * ee - b * dd) / D;
  }
  // Written as the hit condition so that a degenerate segment (a parameter that is not a
  // number) misses instead of passing every test.
  const bool hit =
      (w + u * sc - v * tc).sqrMagnitude() < 1e-5f && sc >= 0.0f && sc <= 1.0f && tc >= 0.0f && tc <= 1.0f;
  if (!hit) return false;
  // For u (4, 0), sc 0.25 gives (1, 0), measured from the start, and sc 0.75 gives (-1, 0),
  // measured from the end.
  proj = sc < 0.5f ? u * sc : -u * (1.0f - sc);
  return true;
}

}  // namespace SKV
