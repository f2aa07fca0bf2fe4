/*
 * Tests a wall outline, held in an engine edge collider, against boxes and lines by asking the 2D
 * physics for contacts instead of computing the geometry. Outline points reach the collider
 * directly or from a mesh, and Collide later hands it to Col2D2D together with the other shape's
 * 2D box collider. Awake looks the collider up; without one, points are dropped and tests report
 * no hit. The contact buffer is static, so its contents last only until the next test overwrites
 * them.
 */
#include "game/race/collision/ColEdge2D.hpp"

#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/collision/ShapePairing.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics2d/Physics2D.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector2;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

std::array<Platform::ContactPoint2D, ColEdge2D::kContactCapacity> ColEdge2D::contactPoints{};

std::vector<Vector2> ColEdge2D::MeshToEdgeColliderConversion::ConvertMeshToColliderPoints(
    const Platform::Mesh* mesh, const Platform::EdgeCollider2D*) {
  if (!mesh) {
    Platform::Console::LogError("[MeshToEdgeColliderConversion] No mesh to take an outline from.");
    return {};
  }
  return MeshEdgeLoop::ConvertMeshToColliderPoints(*mesh, MeshEdgeLoop::Variant::EdgeShape);
}

void ColEdge2D::Awake() { edgeCollider = GetComponent<Platform::EdgeCollider2D>(); }

// Local z is reset on each call while x and y are kept, so the outline stays in its parent's z = 0
// plane.
void ColEdge2D::Update() {
  Vector3 p = transform().localPosition();
  transform().SetLocalPosition(Vector3(p.x, p.y, 0.0f));
}

bool ColEdge2D::Collide(ColliderDefault& other, Vector3& proj, Utilities::COLLISION_TYPE otherKind) {
  switch (otherKind) {
    case Kind::COL_AABB:
    case Kind::COL_SATBOX: {
      auto* box = OtherShapeAs<ColAABB>(other, otherKind, *this);
      return box && ColAABBEdge(*box, *this, proj);
    }
    case Kind::COL_LINE: {
      auto* line = OtherShapeAs<ColLine>(other, otherKind, *this);
      return line && ColLineEdge(*line, *this, proj);
    }
    default:
      return false;
  }
}

void ColEdge2D::AddPointsToCollider(std::span<const Vector2> points) {
  collisionType = Kind::COL_EDGE2D;
  if (Platform::EdgeCollider2D* collider = edgeCollider.Get()) {
    collider->SetPoints(points);
    collider->SetEdgeRadius(1.0f);
  }
}

void ColEdge2D::ConvertMeshToCollider() {
  Platform::EdgeCollider2D* collider = edgeCollider.Get();
  // Runs before the collider is checked, so a missing mesh is logged even when there is no
  // collider to fill.
  std::vector<Vector2> points =
      MeshToEdgeColliderConversion::ConvertMeshToColliderPoints(collisionMesh.get(), collider);
  if (!collider || points.size() < 2) return;
  collider->SetPoints(points);
}

bool ColEdge2D::ColAABBEdge(const ColAABB& obj1, const ColEdge2D& obj2, Vector3& proj) {
  return Col2D2D(obj1.BoxCollider2D(), obj2.edgeCollider.Get(), proj);
}

bool ColEdge2D::ColLineEdge(const ColLine& obj1, const ColEdge2D& obj2, Vector3& proj) {
  return Col2D2D(obj1.BoxCollider2D(), obj2.edgeCollider.Get(), proj);
}

bool ColEdge2D::Col2D2D(const Platform::Collider2D* collider1, const Platform::Collider2D* collider2,
                        Vector3& proj) {
  if (!collider1 || !collider2 || !Platform::Physics2D::IsTouching(*collider1, *collider2)) return false;
  const int n = Platform::Physics2D::GetContacts(*collider1, contactPoints);
  if (n <= 0) return false;
  const Platform::ContactPoint2D* deepest = nullptr;
  float depth = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Platform::ContactPoint2D& contact = contactPoints[static_cast<std::size_t>(i)];
    // The buffer can also hold contacts of collider1 with other colliders, which must not decide
    // this pair.
    if (contact.collider.Get() != collider2) continue;
    // The strict comparison starts from 0, so a contact whose separation is exactly 0 is not
    // chosen and gives no hit.
    if (Platform::Mathf::Abs(contact.separation) > depth) {
      depth = Platform::Mathf::Abs(contact.separation);
      deepest = &contact;
    }
  }
  if (!deepest) return false;
  // A separation of -0.2 with normal (0, 1) gives proj (0, -0.2, 0).
  proj = Vector3(deepest->separation * deepest->normal.x, deepest->separation * deepest->normal.y, 0.0f);
  return true;
}

}  // namespace SKV
