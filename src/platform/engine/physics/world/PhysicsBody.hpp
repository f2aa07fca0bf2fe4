#pragma once
// PhysicsBody: the physics world's record of one collider in the world. The hot part is
// plain world-space data (the shape, its box, the wall frame) that the exact tests read;
// the Bullet shape and object serve the sweeps and overlap tests; the leaf is the body's
// place in the broad phase. Rebuilt from the collider's shape and its transform by Sync.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <variant>

#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/math/Matrix4x4.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class CharacterController;
class Transform;

// Maps the world's x-z plane onto the profile plane of a wall whose transform keeps it
// upright (its local y along the world's vertical, its local x and z level and equally
// scaled), and gives the heights the wall spans.
struct WallFrame {
  Vector2 origin;        // world x-z of the wall's local origin
  Vector2 axisX, axisZ;  // world x-z of the local x and z axes; both `scale` long
  float scale = 1.0f;
  float bottom = 0.0f, top = 0.0f;  // the heights the wall spans
  float foot = 0.0f, rise = 0.0f;   // world height of the local foot, and what the local height adds

  Vector2 ToLocal(Vector2 world) const {
    Vector2 d = world - origin;
    return Vector2(Vector2::Dot(d, axisX), Vector2::Dot(d, axisZ)) / (scale * scale);
  }
  Vector2 PointToWorld(Vector2 local) const { return origin + axisX * local.x + axisZ * local.y; }
  Vector2 DirectionToWorld(Vector2 local) const { return (axisX * local.x + axisZ * local.y) / scale; }
  Vector2 DirectionToLocal(Vector2 world) const {
    return Vector2(Vector2::Dot(world, axisX), Vector2::Dot(world, axisZ)) / (scale * scale);
  }
};

enum class BodyShape : std::uint8_t { None, Box, Sphere, Capsule, Mesh };

struct PhysicsBody {
  PhysicsBody(Collider& owner, const Transform& transform_, std::uint32_t id_)
      : collider(&owner), transform(&transform_), id(id_) {}
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Rebuilds the world-space shape from `local` and the transform's current pose.
  void Sync();

  Collider* collider;
  const Transform* transform;                 // the collider's, kept to spare the lookup on every check
  CharacterController* controller = nullptr;  // the collider itself, when it is a controller
  std::uint32_t id;                           // registration order, unique in its world
  btDbvtNode* leaf = nullptr;

  // --- world-space shape ---
  BodyShape shape = BodyShape::None;
  bool isTrigger = false;
  Bounds bounds;
  Vector3 center;              // Box, Sphere, Capsule
  Quaternion rotation;         // Box
  Vector3 halfExtents;         // Box
  float radius = 0.0f;         // Sphere, Capsule
  Vector3 halfSegment;         // Capsule: centre to the centre of the top cap
  Vector3 meshScale{1, 1, 1};  // Mesh: signed scale baked into the Bullet shape
  bool wallUsable = false;     // Mesh: an upright extruded wall; `wall` holds its frame
  WallFrame wall;

  // --- what Sync starts from ---
  ColliderShape local;
  Matrix4x4 syncedMatrix = Matrix4x4::zero;
  // What the last full sync of an upright capsule made its shape from (see SyncKeptCapsule).
  struct KeptCapsule {
    bool valid = false;
    float radius = 0.0f, height = 0.0f;  // local.radius and local.height
    Vector3 scale;
  } keptCapsule;

  // --- world bookkeeping ---
  bool shapeDirty = true;
  bool dirtyListed = false;
  bool moving = false;                      // checked for moves before every query
  bool inGrid = false;                      // a static wall that rays find through the wall grid
  std::uint64_t checkedAt = 0;              // Transform::changeVersion when its pose was last compared
  CharacterController* attached = nullptr;  // the controller this collider moves with
  const Transform* attachedParent = nullptr;

  // --- Bullet ---
  std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btScaledBvhTriangleMeshShape>
      ownShape;
  btCollisionShape* bulletShape = nullptr;
  btCollisionObject object;

  const PhysicsMeshData* meshData() const noexcept { return local.mesh.get(); }
  // bulletShape for a query that reads a mesh's triangles, whose tree is built on the way.
  btCollisionShape* TriangleShape() const;

 private:
  // Sync's short way for an upright capsule whose size and scale stay; false when the full
  // sync is needed.
  bool SyncKeptCapsule(const Matrix4x4& m);

 public:
  btConvexShape* convexShape() const noexcept {
    return shape == BodyShape::Mesh || shape == BodyShape::None ? nullptr
                                                                : static_cast<btConvexShape*>(bulletShape);
  }
};

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }

}  // namespace Platform
