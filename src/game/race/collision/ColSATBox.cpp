/*
 * Maintains the corners and axis-aligned bounds of a turned box and tests two such boxes for
 * separation. Update passes the object's angles to SetRotation, which rebuilds corners and bounds
 * when they change. A collision test compares the bounds first, then projects the corners onto the
 * side directions of both boxes; the bounds supply the push and the projections only confirm or
 * reject it. After extents change, RefreshValues has to run, because Update watches the rotation
 * alone.
 */
#include "game/race/collision/ColSATBox.hpp"

#include <cmath>

#include "game/race/collision/ShapePairing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

namespace {

// The points compared here lie on one axis line, so being inside the rectangle spanned by a and b
// means being between them. The ends count as inside, and a and b may come in either order.
bool Within(Vector3 p, Vector3 a, Vector3 b) {
  return Mathf::Min(a.x, b.x) <= p.x && p.x <= Mathf::Max(a.x, b.x) && Mathf::Min(a.y, b.y) <= p.y &&
         p.y <= Mathf::Max(a.y, b.y);
}

Vector3 AxisAt(float degrees) {
  const float idx = Utilities::DEGREE_TO_IDX(degrees);
  return Vector3(Utilities::CosIdx(idx), Utilities::SinIdx(idx), 0.0f);
}

}  // namespace

void ColSATBox::Start() {
  // No ship lookup: rotated boxes are track pieces.
  SetRotation(transform().eulerAngles());
  // Needed even after SetRotation, which returns early for an unchanged rotation and does not
  // compute the corner offsets.
  RefreshValues();
}

void ColSATBox::Update() { SetRotation(transform().eulerAngles()); }

bool ColSATBox::Collide(ColliderDefault& other, Vector3& proj, Utilities::COLLISION_TYPE otherKind) {
  if (otherKind != Kind::COL_AABB && otherKind != Kind::COL_SATBOX) return false;
  // A plain box has no rotated corners to test.
  auto* box = OtherShapeAs<ColSATBox>(other, Kind::COL_SATBOX, *this);
  if (!box) return false;
  const bool hit = ColSATBoxSATBox(*this, *box, proj);
  // The test gives the move for the other box, so the negation makes it this box's move. A miss
  // has already zeroed proj.
  proj = -proj;
  return hit;
}

void ColSATBox::SetRotation(Vector3 rot) {
  if (rot == rotation) return;
  rotation = rot;
  UpdateMinMaxExtents();
}

void ColSATBox::RefreshValues() {
  SetupOffsets();
  // Forced because UpdateVertices compares only centre and rotation and would miss new extents.
  // SetupOffsets comes first, as the corners are built from its angles and distance.
  ForceUpdateVertices();
  UpdateMinMaxExtents();
  UpdateBoxCollider();
}

void ColSATBox::SetupOffsets() {
  const Vector3 e = extents;
  if (e == Vector3()) {
    distToVertex = 0.0f;
    rotationOffsets.fill(0);
    return;
  }
  rotationOffsets = {Utilities::Atan2Idx(e.y, e.x),
                     Utilities::Atan2Idx(-e.y, e.x),
                     Utilities::Atan2Idx(-e.y, -e.x),
                     Utilities::Atan2Idx(e.y, -e.x),
                     0,
                     0,
                     0,
                     0};
  distToVertex = std::sqrt(e.x * e.x + e.y * e.y);
}

void ColSATBox::ForceUpdateVertices() {
  const float a = Utilities::DEGREE_TO_IDX(rotation.z);
  const Vector3 c = center;
  if (vertices.size() < 8) vertices.resize(8);
  for (int i = 0; i < 4; ++i) {
    // Turning a corner is an addition of angles: extents (3, 4) give distance 5, and at 90 degrees
    // the first corner lands near (-4, 3) from the centre, so bigExtents becomes about (4, 3).
    const float idx = static_cast<float>(rotationOffsets[static_cast<std::size_t>(i)]) + a;
    vertices[static_cast<std::size_t>(i)] = Vector3(c.x + Utilities::CosIdx(idx) * distToVertex,
                                                    c.y + Utilities::SinIdx(idx) * distToVertex, c.z);
  }
  for (std::size_t i = 4; i < 8; ++i) vertices[i] = c;
  oldPos = center;
  oldRotation = rotation;
}

void ColSATBox::UpdateVertices() {
  if (center == oldPos && rotation == oldRotation) return;
  ForceUpdateVertices();
}

void ColSATBox::UpdateMinMaxExtents() {
  UpdateVertices();
  bigExtents = Vector3();
  for (std::size_t i = 0; i < 8 && i < vertices.size(); ++i) {
    bigExtents.x = Mathf::Max(bigExtents.x, Mathf::Abs(vertices[i].x - center.x));
    bigExtents.y = Mathf::Max(bigExtents.y, Mathf::Abs(vertices[i].y - center.y));
  }
  bigExtents.z = 1.0f;
}

bool ColSATBox::ProjectionsOverlap(Vector3 min1, Vector3 max1, Vector3 min2, Vector3 max2) {
  // Checking both ways covers one span inside the other: with 0 to 10 and 3 to 5, neither end of
  // the first lies in the second, but both ends of the second lie in the first.
  return Within(min2, min1, max1) || Within(min1, min2, max2) || Within(max2, min1, max1) ||
         Within(max1, min2, max2);
}

bool ColSATBox::ColSATBoxSATBox(ColSATBox& obj1, ColSATBox& obj2, Vector3& proj) {
  // Broad phase on the bounds: the box-box test reads extents, so they stand in for it.
  const Vector3 extents1 = obj1.extents, extents2 = obj2.extents;
  obj1.extents = obj1.bigExtents;
  obj2.extents = obj2.bigExtents;
  const bool bounds = ColAABBAABB(obj1, obj2, proj);
  // Restored before any return, since the swap changes the boxes themselves.
  obj1.extents = extents1;
  obj2.extents = extents2;
  if (!bounds) {
    proj = Vector3();
    return false;
  }
  const Vector3 origin1 = obj1.RelativeCenter(), origin2 = obj2.RelativeCenter();
  const struct {
    Vector3 axis, origin;
  } axes[] = {
      {AxisAt(obj1.rotation.z), origin1},
      {AxisAt(obj1.rotation.z + 90.0f), origin1},
      {AxisAt(obj2.rotation.z), origin2},
      {AxisAt(obj2.rotation.z + 90.0f), origin2},
  };
  // One axis with a gap proves the boxes apart, so the loop stops there. Two directions per box
  // are enough because opposite sides are parallel.
  for (const auto& [axis, origin] : axes) {
    Vector3 min1, max1, min2, max2;
    DevelopMinMax(&obj1, origin, axis, min1, max1);
    DevelopMinMax(&obj2, origin, axis, min2, max2);
    if (!ProjectionsOverlap(min1, max1, min2, max2)) {
      proj = Vector3();
      return false;
    }
  }
  return true;
}

void ColSATBox::DevelopMinMax(const ColAABB* obj1, Vector3 orig, Vector3 axis, Vector3& min, Vector3& max) {
  if (!obj1) return;
  const Platform::Transform& transform = obj1->transform();
  const Vector3 position = transform.position();
  const Platform::Quaternion turn = transform.rotation();
  const Vector3 centre = obj1->RelativeCenter();
  const Vector3 along = orig + axis;
  float smallest = 0.0f, largest = 0.0f;
  for (std::size_t i = 0; i < 4; ++i) {
    Vector3 foot;
    Utilities::MathClosestPointOnLine(orig, along, position + turn * obj1->vertices[i], foot);
    // Subtracting the box's own centre shifts all four keys equally, so the order of the feet is
    // unaffected.
    const float key = Vector3::Dot(axis, foot - centre);
    if (i == 0) {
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

}  // namespace SKV
