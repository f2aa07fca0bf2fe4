/*
 * Looks up the touched collider through its Ref on each call, so a collider that is gone gives
 * null instead of a dangling object or transform.
 */
#include "platform/engine/physics/ControllerColliderHit.hpp"

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Platform {

GameObject* ControllerColliderHit::gameObject() const noexcept {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const noexcept {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

}  // namespace Platform
