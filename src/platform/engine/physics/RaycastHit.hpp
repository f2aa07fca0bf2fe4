#pragma once
// What a physics query found: the ray hit record and how queries treat trigger colliders.

#include <string_view>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Collider;
class GameObject;
class Transform;

// UseGlobal follows Physics::queriesHitTriggers (off unless set).
AERORIG_ENUM(QueryTriggerInteraction, int, (UseGlobal, 0), (Ignore, 1), (Collide, 2));

struct RaycastHit {
  Vector3 point;
  Vector3 normal;          // of the surface, facing the ray's origin
  float distance = 0.0f;   // from the ray's origin
  int triangleIndex = -1;  // the mesh triangle hit; -1 for other shapes
  Ref<Collider> collider;  // reads as null once the collider is gone

  // The collider's object and transform, null when the collider is gone.
  GameObject* gameObject() const noexcept;
  Transform* transform() const noexcept;
  // False when the collider is gone.
  bool CompareTag(std::string_view tag) const noexcept;
};

}  // namespace Platform
