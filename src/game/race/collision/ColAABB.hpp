#pragma once
// The axis-aligned box of the 2D collision shapes: centre plus or minus extents, tested
// against boxes (a rotated box through its bounds) and line segments.

#include <memory>
#include <vector>

#include "game/race/collision/ColliderDefault.hpp"
#include "game/race/collision/CollisionDebugSettings.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class ColLine;

class ColAABB : public ColliderDefault {
 public:
  std::shared_ptr<const CollisionDebugSettings> debugSettings;
  // The corners in local space, in the order +x+y, +x-y, -x-y, -x+y at +z, then the same at -z.
  std::vector<Platform::Vector3> vertices = std::vector<Platform::Vector3>(8);
  std::vector<Platform::Vector3> m_lineList;
  Platform::Ref<Platform::BoxCollider> boxCollider;
  Platform::Ref<Platform::BoxCollider2D> boxCollider2D;
  bool autoUpdateCollider = true;

  Platform::BoxCollider2D* BoxCollider2D() const noexcept { return boxCollider2D.Get(); }

  // Box and rotated-box kinds: box-box; line kind: box-segment; both negated so that proj
  // moves this box away from the other. Every other kind: no hit, proj untouched.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, Utilities::COLLISION_TYPE otherKind) override;
  // Two triangles of the box's XY face at the relative centre.
  void GenerateMesh(std::vector<Platform::Vector3>& vertices) override;

  virtual void UpdateVertices();
  // Sizes the 3D and 2D box colliders, when there are any, to the box in the object's scale.
  void UpdateBoxCollider();

  // The move that takes obj2 out of obj1 along the axis of least penetration; touching
  // boxes (no penetration) do not collide and leave proj untouched.
  static bool ColAABBAABB(const ColliderDefault& obj1, const ColliderDefault& obj2, Platform::Vector3& proj);
  static bool ColAABBLine(const ColliderDefault& aabb, const ColLine& colline, Platform::Vector3& proj);
  static bool ColAABBLine(const ColliderDefault& aabb, Platform::Vector3 lineStart, Platform::Vector3 lineEnd,
                          Platform::Vector3& proj);

 protected:
  void Start() override;
};

}  // namespace SKV
