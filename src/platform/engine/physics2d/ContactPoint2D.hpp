#pragma once
// One point where two 2D colliders touch, as Physics2D::GetContacts reports it.

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

class Collider2D;

struct ContactPoint2D {
  Vector2 point;                  // world, between the two surfaces
  Vector2 normal;                 // unit, from `collider` towards `otherCollider`
  float separation = 0.0f;        // distance between the surfaces at the point; negative where they overlap
  Ref<Collider2D> collider;       // the collider touched
  Ref<Collider2D> otherCollider;  // the collider whose contacts were asked for
};

}  // namespace Platform
