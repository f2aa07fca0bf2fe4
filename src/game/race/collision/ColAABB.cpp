/*
 * Tests an axis-aligned box against other boxes and lines, and keeps its corner list and the
 * engine's colliders in step with center and extents. Collide picks the test by kind; each test
 * works from relative centres and extents rather than the stored corners. A push is worked out
 * only once every separation check has failed to part the shapes.
 */
#include "game/race/collision/ColAABB.hpp"

#include "game/race/collision/ColLine.hpp"
#include "game/race/collision/ShapePairing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector2;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

void ColAABB::Start() {
  ColliderDefault::Start();
  UpdateVertices();
  UpdateBoxCollider();
}

bool ColAABB::Collide(ColliderDefault& other, Vector3& proj, Utilities::COLLISION_TYPE otherKind) {
  bool hit;
  switch (otherKind) {
    case Kind::COL_AABB:
    case Kind::COL_SATBOX:
      // A COL_SATBOX partner is measured by its extents along the same axes, like a plain box.
      hit = ColAABBAABB(*this, other, proj);
      break;
    case Kind::COL_LINE: {
      auto* line = OtherShapeAs<ColLine>(other, otherKind, *this);
      if (!line) return false;
      hit = ColAABBLine(*this, *line, proj);
      break;
    }
    default:
      return false;
  }
  // This also happens on a miss, where a test may have left the caller's value in place, so proj
  // means something only after a hit.
  proj = -proj;
  return hit;
}

// Appends two triangles that share the diagonal from (+x, +y) to (-x, -y), flat at the centre's z.
void ColAABB::GenerateMesh(std::vector<Vector3>& out) {
  const Vector3 r = RelativeCenter();
  const Vector3 e = extents;
  out.reserve(out.size() + 6);
  out.emplace_back(r.x + e.x, r.y + e.y, r.z);
  out.emplace_back(r.x + e.x, r.y - e.y, r.z);
  out.emplace_back(r.x - e.x, r.y - e.y, r.z);
  out.emplace_back(r.x + e.x, r.y + e.y, r.z);
  out.emplace_back(r.x - e.x, r.y - e.y, r.z);
  out.emplace_back(r.x - e.x, r.y + e.y, r.z);
}

void ColAABB::UpdateVertices() {
  const Vector3 c = center, e = extents;
  if (vertices.size() < 8) vertices.resize(8);
  vertices[0] = Vector3(c.x + e.x, c.y + e.y, c.z + e.z);
  vertices[1] = Vector3(c.x + e.x, c.y - e.y, c.z + e.z);
  vertices[2] = Vector3(c.x - e.x, c.y - e.y, c.z + e.z);
  vertices[3] = Vector3(c.x - e.x, c.y + e.y, c.z + e.z);
  vertices[4] = Vector3(c.x + e.x, c.y + e.y, c.z - e.z);
  vertices[5] = Vector3(c.x + e.x, c.y - e.y, c.z - e.z);
  vertices[6] = Vector3(c.x - e.x, c.y - e.y, c.z - e.z);
  vertices[7] = Vector3(c.x - e.x, c.y + e.y, c.z - e.z);
}

void ColAABB::UpdateBoxCollider() {
  if (!autoUpdateCollider) return;
  const Vector3 scale = transform().lossyScale();
  // The engine's boxes have no negative sides; a negative extent or scale sizes the box
  // the way the editor shows it, by its absolute value.
  if (Platform::BoxCollider* box = boxCollider.Get()) {
    box->SetCenter(center);
    // Dividing by the scale means the size, once scaled by the transform, spans twice the extents
    // again: extent 3 under scale 2 sets 3.
    box->SetSize(Vector3(Mathf::Abs(2.0f * extents.x / scale.x), Mathf::Abs(2.0f * extents.y / scale.y),
                         Mathf::Abs(2.0f * extents.z / scale.z)));
  }
  if (Platform::BoxCollider2D* box = boxCollider2D.Get()) {
    box->SetOffset(Vector2(center.x, center.y));
    box->SetSize(Vector2(Mathf::Abs(2.0f * extents.x / scale.x), Mathf::Abs(2.0f * extents.y / scale.y)));
  }
}

bool ColAABB::ColAABBAABB(const ColliderDefault& obj1, const ColliderDefault& obj2, Vector3& proj) {
  const Vector3 d = obj1.RelativeCenter() - obj2.RelativeCenter();
  Vector3 overlap;
  for (int axis = 0; axis < 3; ++axis) {
    // Negative is the depth of overlap. Centres at 0 and 8 with extents of 5 give -2, so obj2
    // would be pushed by 2; touching is a miss.
    overlap[axis] = Mathf::Abs(d[axis]) - (obj1.extents[axis] + obj2.extents[axis]);
    if (overlap[axis] >= 0.0f) return false;
  }
  proj = Vector3();
  const float px = Mathf::Abs(overlap.x), py = Mathf::Abs(overlap.y), pz = Mathf::Abs(overlap.z);
  // The shallowest axis gives the shortest way out. x must be strictly least, y wins a tie with x,
  // and z takes what remains.
  if (px < py && px < pz)
    proj.x = -Utilities::MATH_SIGN(d.x) * px;
  else if (py <= px && py < pz)
    proj.y = -Utilities::MATH_SIGN(d.y) * py;
  else
    proj.z = -Utilities::MATH_SIGN(d.z) * pz;
  return true;
}

bool ColAABB::ColAABBLine(const ColliderDefault& aabb, const ColLine& colline, Vector3& proj) {
  const Vector3 lineStart = colline.RelativeCenter();
  return ColAABBLine(aabb, lineStart, lineStart + colline.Direction, proj);
}

bool ColAABB::ColAABBLine(const ColliderDefault& aabb, Vector3 lineStart, Vector3 lineEnd, Vector3& proj) {
  const Vector3 e = aabb.extents;
  // A box without any size is never hit.
  if (e == Vector3()) return false;
  const Vector3 k = aabb.RelativeCenter();
  const Vector3 d = lineEnd - lineStart;
  const Vector3 h = d * 0.5f;
  const Vector3 m = lineStart + h;
  Vector3 s;
  for (int axis = 0; axis < 3; ++axis) {
    // Half the segment plus half the box must reach across the gap between their middles on every
    // axis. Touching passes here, unlike in the box test.
    s[axis] = Mathf::Abs(k[axis] - m[axis]) - (Mathf::Abs(h[axis]) + e[axis]);
    if (s[axis] > 0.0f) return false;
  }
  const bool side = Utilities::PointOnPlaneSide(k, lineStart, Vector3(d.x, d.y, -d.z), 0.0f);
  const Vector3 a = Vector3::Normalize(side ? Vector3(-d.x, d.y, d.z) : Vector3(d.x, d.y, -d.z));

  const float lineMin = Mathf::Min(Vector3::Dot(lineStart, a), Vector3::Dot(lineEnd, a));
  float boxMax = -Mathf::Infinity;
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits choose the signs: corner 5 is -x, +y, -z.
    const Vector3 c(k.x + ((corner & 1) ? -e.x : e.x), k.y + ((corner & 2) ? -e.y : e.y),
                    k.z + ((corner & 4) ? -e.z : e.z));
    boxMax = Mathf::Max(boxMax, Vector3::Dot(c, a));
  }
  // The gap between the line's lowest and the box's highest projection on a; past the check below
  // it is zero or negative, so a * sep points against a.
  const float sep = lineMin - boxMax;
  if (sep > 0.0f) return false;

  proj = Vector3();
  const float px = Mathf::Abs(s.x), py = Mathf::Abs(s.y);
  // Depths are weighted by the extents, so the shallower axis need not win: depths 2 and 4 with
  // extents 10 and 3 compare 20 to 12 and choose y.
  if (px * e.x < py * e.y) {
    if (Mathf::Abs(sep) < px)
      proj = a * sep;
    else
      proj.x = px * Utilities::MATH_SIGN(k.x - m.x);
  } else {
    if (Mathf::Abs(sep) < py)
      proj = a * sep;
    else
      proj.y = py * Utilities::MATH_SIGN(k.y - m.y);
  }
  return true;
}

}  // namespace SKV
