#pragma once
// The edge chain of the 2D collision shapes: a wall outline held by the object's 2D edge
// collider, tested by the engine's 2D physics against a box's or a line's 2D box collider.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/race/collision/ColliderDefault.hpp"
#include "game/race/collision/MeshEdgeLoop.hpp"
#include "platform/engine/physics2d/ContactPoint2D.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Collider2D;
}

namespace SKV {

class ColAABB;
class ColLine;

class ColEdge2D : public ColliderDefault {
 public:
  ColEdge2D() { collisionType = COLLISION_TYPE::COL_EDGE2D; }

  static constexpr std::size_t kContactCapacity = 50;

  // The older outline variant (MeshEdgeLoop::Variant::EdgeShape), closed by its first point.
  class MeshToEdgeColliderConversion {
   public:
    using Triangle = MeshEdgeLoop::Triangle;
    using Edge = MeshEdgeLoop::Edge;

    // Empty, with an error logged, for a missing mesh or one without an outline. The
    // collider is not used.
    static std::vector<Platform::Vector2> ConvertMeshToColliderPoints(
        const Platform::Mesh* mesh, const Platform::EdgeCollider2D* collider);
  };

  std::shared_ptr<const Platform::Mesh> collisionMesh;
  Platform::Ref<Platform::EdgeCollider2D> edgeCollider;
  // Shared by every edge test: only the first kContactCapacity contacts of a collider count.
  static std::array<Platform::ContactPoint2D, kContactCapacity> contactPoints;

  // Box, rotated-box and line kinds: the engine's contact between the other's 2D box
  // collider and this edge collider. Every other kind: no hit.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, Utilities::COLLISION_TYPE otherKind) override;

  void AddPointsToCollider(std::span<const Platform::Vector2> points);
  // The edge loop of collisionMesh into the edge collider; a mesh without an outline
  // leaves the collider as it was.
  void ConvertMeshToCollider();

  static bool ColAABBEdge(const ColAABB& obj1, const ColEdge2D& obj2, Platform::Vector3& proj);
  static bool ColLineEdge(const ColLine& obj1, const ColEdge2D& obj2, Platform::Vector3& proj);
  // The deepest contact of collider1 with collider2, as separation x normal.
  static bool Col2D2D(const Platform::Collider2D* collider1, const Platform::Collider2D* collider2,
                      Platform::Vector3& proj);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace SKV
