/*
 * Collides a right triangle, its square corner at center and its signed legs along x and y, with
 * boxes and lines. Start looks up the ship, then builds the vertices before the line list and the
 * bounding box, which read them. Collide refreshes the vertices when center has changed and picks
 * the test by kind; the test writes a displacement to proj. Both tests go from cheap bounding
 * checks to projections on separating axes, for which DevelopMinMax supplies the triangle's
 * extent.
 */
#include "game/race/collision/Triangle2D.hpp"

#include <cmath>

#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/collision/ColSATBox.hpp"
#include "game/race/collision/ShapePairing.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

namespace {

constexpr float kRadToDeg = 57.29578f;

// Quadrant of a shape whose corner sits at the origin, in degrees, from its signed legs.
void Quadrant(Vector3 e, float& lo, float& hi) {
  if (e.x > 0.0f && e.y > 0.0f) {
    lo = 0.0f, hi = 90.0f;
  } else if (e.y < 0.0f && e.x > 0.0f) {
    lo = 270.0f, hi = 360.0f;
  } else if (e.x < 0.0f && e.y < 0.0f) {
    lo = 180.0f, hi = 270.0f;
  } else {
    lo = 90.0f, hi = 180.0f;
  }
}

float DegreesFrom(Vector3 from, Vector3 to) {
  // atan2 gives -180 to 180; adding 360 before the remainder turns -90 into 270, which fits
  // Quadrant's ranges.
  return std::fmod(std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg + 360.0f, 360.0f);
}

// Depth of the overlap of the box's projection (m1, M1) and the triangle's (m2, M2).
float Penetration(Vector3 axis, Vector3 m1, Vector3 M1, Vector3 m2, Vector3 M2) {
  // The distance of the midpoints less both half lengths is negative on overlap, and the sign
  // turns it into a push of the triangle away from the box. On axis (1, 0, 0), box 0 to 4 and
  // triangle 3 to 7 give (3 - 4) * -1 = 1.
  const Vector3 k1 = (m1 + M1) / 2.0f, k2 = (m2 + M2) / 2.0f;
  return ((k2 - k1).magnitude() - ((M1 - k1).magnitude() + (M2 - k2).magnitude())) *
         Utilities::MATH_SIGN(-Vector3::Dot(axis, k2 - k1));
}

}  // namespace

void Triangle2D::Start() {
  ColliderDefault::Start();
  UpdateVertices();
  UpdateLines();
  UpdateBoxCollider();
}

void Triangle2D::UpdateVertices() {
  const Vector3 c = center, e = extents;
  const Vector3 xLeg(c.x + e.x, c.y, c.z), yLeg(c.x, c.y + e.y, c.z);
  if (vertices.size() < 3) vertices.resize(3);
  vertices[0] = c;
  // Counter-clockwise whatever the signs of the legs.
  const bool straight = e.x * e.y >= 0.0f;
  // Legs (2, 3) put the x leg first; legs (-2, 3) have a negative product, so the y leg comes
  // first.
  vertices[1] = straight ? xLeg : yLeg;
  vertices[2] = straight ? yLeg : xLeg;
  oldCenter = center;
}

void Triangle2D::UpdateLines() {
  m_lineList.clear();
  m_lineList.insert(m_lineList.end(), {vertices[0], vertices[1], vertices[2], vertices[0]});
}

void Triangle2D::UpdateBoxCollider() {
  Platform::BoxCollider* box = collider.Get();
  if (!box) return;
  float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
  for (std::size_t i = 1; i < 3; ++i) {
    minX = Mathf::Min(minX, vertices[i].x);
    maxX = Mathf::Max(maxX, vertices[i].x);
    minY = Mathf::Min(minY, vertices[i].y);
    maxY = Mathf::Max(maxY, vertices[i].y);
  }
  box->SetCenter(Vector3((maxX - minX) * 0.5f + minX, (maxY - minY) * 0.5f + minY, 0.0f));
  // The engine's boxes have no negative sides.
  box->SetSize(Vector3(Mathf::Abs(maxX - minX), Mathf::Abs(maxY - minY), Mathf::Abs(extents.z)));
}

Vector3 Triangle2D::RelativeCenter() const {
  // Unlike in the base, the offset turns with the ship's simulated rotation or the object's own.
  if (const Ship* owner = GetShip()) return owner->m_state.pos + Quaternion::Euler(owner->m_state.rotation) * center;
  return transform().position() + transform().rotation() * center;
}

void Triangle2D::GenerateMesh(std::vector<Vector3>& out) {
  const Vector3 r = RelativeCenter();
  out.reserve(out.size() + 3);
  out.push_back(r);
  out.push_back(r + Vector3(extents.x, 0.0f, 0.0f));
  out.push_back(r + Vector3(0.0f, extents.y, 0.0f));
}

bool Triangle2D::Collide(ColliderDefault& other, Vector3& proj, Utilities::COLLISION_TYPE otherKind) {
  // The tests read the vertices, so these must follow center before a test runs.
  if (center != oldCenter) UpdateVertices();
  switch (otherKind) {
    case Kind::COL_AABB:
    case Kind::COL_SATBOX: {
      auto* box = OtherShapeAs<ColAABB>(other, otherKind, *this);
      return box && ColTri2DAABB(*this, *box, proj);
    }
    case Kind::COL_LINE: {
      auto* line = OtherShapeAs<ColLine>(other, otherKind, *this);
      return line && ColTri2DLine(*this, *line, proj);
    }
    default:
      // Kinds without a test do not collide.
      return false;
  }
}

void Triangle2D::DevelopMinMax(const Triangle2D* obj1, Vector3 orig, Vector3 axis, Vector3& min,
                               Vector3& max) {
  if (!obj1) return;
  const std::vector<Vector3>& corners = obj1->vertices;
  const Vector3 g = (corners[0] + corners[1] + corners[2]) / 3.0f;
  const Platform::Transform& transform = obj1->transform();
  const Vector3 position = transform.position();
  const Quaternion turn = transform.rotation();
  const Vector3 along = orig + axis;
  float smallest = 0.0f, largest = 0.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    Vector3 foot;
    Utilities::MathClosestPointOnLine(orig, along, position + turn * corners[i], foot);
    // Subtracting g shifts all three keys by the same amount and leaves their order alone.
    const float key = Vector3::Dot(axis, foot - g);
    if (i == 0) {
      // The first corner seeds both ends, so a later one can replace only one of them. Keys 2, 5,
      // 1 end with 1 and 5.
      min = max = foot;
      smallest = largest = key;
    } else if (key < smallest) {
      min = foot;
      smallest = key;
    } else if (key > largest) {
      max = foot;
      largest = key;
    }
  }
}

bool Triangle2D::ColTri2DAABB(const Triangle2D& triangle, const ColAABB& box, Vector3& proj) {
  const Vector3 B = box.RelativeCenter(), T = triangle.RelativeCenter(), e = triangle.extents;
  // This exit comes before proj is cleared, so proj keeps the caller's value; later misses leave
  // it zero.
  if (box.extents == Vector3()) return false;
  proj = Vector3();
  const Platform::Transform& transform = triangle.transform();
  const Vector3 position = transform.position();
  const Quaternion turn = transform.rotation();
  const Vector3 w1 = position + turn * triangle.vertices[1], w2 = position + turn * triangle.vertices[2];

  // The middle of the hypotenuse is also the middle of an unturned triangle's bounding box. With
  // e.x = 4, a box half width of 1 and F = 2.5, ox is 2.5 - 3 = -0.5, an overlap of 0.5. Touching,
  // at 0, is no hit.
  const float F = B.x - (w1.x + w2.x) / 2.0f;
  const float ox = Mathf::Abs(F) - Mathf::Abs(Mathf::Abs(e.x * 0.5f) + box.extents.x);
  if (ox >= 0.0f) return false;
  const float G = B.y - (w1.y + w2.y) / 2.0f;
  const float oy = Mathf::Abs(G) - Mathf::Abs(Mathf::Abs(e.y * 0.5f) + box.extents.y);
  if (oy >= 0.0f) return false;
  const float px = Mathf::Abs(ox), py = Mathf::Abs(oy);

  float lo, hi;
  Quadrant(e, lo, hi);
  // Measured from the square corner to the box centre. Legs (4, 3) span 0 to 90, so a box centre
  // at (-1, 1) from the corner, at 135, takes the leg case.
  const float ang = DegreesFrom(T, B);
  if (ang > hi || ang < lo) {
    // Beside the triangle's quadrant only the legs can be met.
    if (px < py)
      proj.x = -Utilities::MATH_SIGN(F) * px;
    else
      proj.y = -Utilities::MATH_SIGN(G) * py;
    return true;
  }

  const Vector3 u1 = position + triangle.vertices[1], u2 = position + triangle.vertices[2];
  // The third axis is the normal of the hypotenuse: legs (4, 3) give u2 - u1 = (-4, 3) and the
  // axis (3, 4).
  const struct {
    Vector3 axis, origin;
  } axes[] = {
      {Vector3(1, 0, 0), T},
      {Vector3(0, 1, 0), T},
      {Vector3(u2.y - u1.y, -(u2.x - u1.x), 0.0f), (u1 + u2) / 2.0f},
  };
  float depths[3];
  for (int i = 0; i < 3; ++i) {
    Vector3 m1, M1, m2, M2;
    ColSATBox::DevelopMinMax(&box, axes[i].origin, axes[i].axis, m1, M1);
    DevelopMinMax(&triangle, axes[i].origin, axes[i].axis, m2, M2);
    if (!ColSATBox::ProjectionsOverlap(m1, M1, m2, M2)) return false;
    depths[i] = Penetration(axes[i].axis, m1, M1, m2, M2);
  }
  int best = 0;
  // The smallest overlap is the shortest way out; on a tie the earlier axis stays. Depths 2, -0.5,
  // 1 choose the y axis and proj (0, -0.5, 0).
  for (int i = 1; i < 3; ++i)
    if (Mathf::Abs(depths[i]) < Mathf::Abs(depths[best])) best = i;
  proj = axes[best].axis.normalized() * depths[best];
  return true;
}

bool Triangle2D::ColTri2DLine(const Triangle2D& triangle, const ColLine& line, Vector3& proj) {
  const Vector3 e = triangle.extents;
  if (e == Vector3()) return false;
  proj = Vector3();
  const Vector3 dir = line.Direction;
  const Vector3 P = line.RelativeCenter(), Q = P + dir, T = triangle.RelativeCenter();

  // The line's start as fractions of the signed legs, so one test serves all four quadrants. For
  // legs (4, 2), a start at (1, 0.5) from the corner gives 0.25 + 0.25, inside; (3, 1) gives 0.5 +
  // 0.75, outside.
  const float a = (P.y - T.y) / e.y, b = (P.x - T.x) / e.x;
  if (a > 0.0f && b > 0.0f && a + b < 1.0f) {
    proj = dir;
    return true;
  }

  const Vector3 triCentre = T + e / 2.0f, lineCentre = P + dir / 2.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float gap = Mathf::Abs(triCentre[axis] - lineCentre[axis]) -
                      (Mathf::Abs(e[axis] / 2.0f) + Mathf::Abs(dir[axis] / 2.0f));
    if (gap >= 0.0f) return false;
  }

  const Vector3 A = triangle.vertices[1], Z = triangle.vertices[2];
  // Holds the normal of the hypotenuse, not its direction: A (4, 0) and Z (0, 3) give (3, 4).
  const Vector3 hypotenuse(Z.y - A.y, A.x - Z.x, 0.0f);
  const Vector3 hypotenuseOrigin = T + (A + Z) / 2.0f;
  Vector3 footP, footQ, m2, M2;
  Utilities::MathClosestPointOnLine(hypotenuseOrigin, hypotenuseOrigin + hypotenuse, P, footP);
  Utilities::MathClosestPointOnLine(hypotenuseOrigin, hypotenuseOrigin + hypotenuse, Q, footQ);
  DevelopMinMax(&triangle, hypotenuseOrigin, hypotenuse, m2, M2);
  if (!ColSATBox::ProjectionsOverlap(footP, footQ, m2, M2)) return false;

  const Vector3 normal(dir.y / 2.0f, -dir.x / 2.0f, 0.0f);
  const Vector3 middle = P + dir / 2.0f;
  DevelopMinMax(&triangle, middle, normal, m2, M2);
  // On its own normal the line shrinks to one point, so middle serves as both ends.
  if (!ColSATBox::ProjectionsOverlap(middle, middle, m2, M2)) return false;

  // The entry point: the edge crossing nearest the line's start.
  float nearest = Mathf::Infinity;
  for (std::size_t i = 0; i < 3; ++i) {
    Vector3 crossing;
    const Vector3 from = T + triangle.vertices[i], to = T + triangle.vertices[(i + 1) % 3];
    if (!Utilities::LineIntersect(P, Q, from, to, crossing)) continue;
    const float distance = (crossing - P).magnitude();
    if (distance < nearest) nearest = distance;
  }
  // With a line of length 10 and the nearest crossing at 7, proj is 3 long and points back towards
  // the start. Without a crossing proj stays zero and the hit still counts.
  if (nearest < Mathf::Infinity) proj = dir.normalized() * (nearest - dir.magnitude());
  return true;
}

}  // namespace SKV
