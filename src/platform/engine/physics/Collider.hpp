#pragma once
// Collider: the base of the 3D collision shapes on a game object (BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider, CharacterController). While enabled on an
// active object it is part of the engine's physics world (PhysicsWorld): ray casts and
// overlap queries find it, character controllers collide with it, and trigger colliders
// raise the ITriggerReceiver callbacks.
//
// A collider follows its object's transform. The world picks up moves lazily: colliders
// that have moved before are checked before every query, the rest once per frame at the
// physics step (and on Physics::SyncTransforms), so static geometry costs nothing per query.
// Shape settings take effect before the next query.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Bounds.hpp"

namespace Platform {

class PhysicsWorld;
struct PhysicsBody;
struct PhysicsMeshData;

// The shape a collider hands the physics world, in its object's local space.
struct ColliderShape {
  enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  Vector3 center;
  Vector3 size;                                 // Box: full size
  float radius = 0.0f;                          // Sphere, Capsule
  float height = 0.0f;                          // Capsule: end to end, caps included
  int direction = 1;                            // Capsule: local axis 0 = x, 1 = y, 2 = z
  bool upright = false;                         // Capsule: along the world's up axis whatever the rotation
  std::shared_ptr<const PhysicsMeshData> mesh;  // Mesh
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // Triggers take part in no collision: controllers pass through them and queries skip them
  // unless asked; they raise the trigger callbacks instead.
  bool isTrigger() const noexcept { return m_isTrigger; }
  void SetIsTrigger(bool trigger);

  // The world box around the shape, as the physics world last synced it; empty while the
  // collider is not in the world (disabled, or on an inactive object).
  Bounds bounds() const noexcept;

 protected:
  Collider();

  void OnEnable() override;
  void OnDisable() override;

  // Subclasses call this when a shape setting changes.
  void ShapeChanged() noexcept;

 private:
  friend class PhysicsWorld;
  friend class CharacterController;

  virtual ColliderShape Shape() const = 0;

  PhysicsWorld* m_world = nullptr;
  std::unique_ptr<PhysicsBody> m_body;  // while in the world
  bool m_isTrigger = false;
};

}  // namespace Platform
