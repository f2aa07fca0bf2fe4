/*
 * Resolves the hit's collider reference anew on each call, so a record kept after the query
 * answers null or false once its collider is gone.
 */
#include "platform/engine/physics/RaycastHit.hpp"

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Platform {

GameObject* RaycastHit::gameObject() const noexcept {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const noexcept {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

bool RaycastHit::CompareTag(std::string_view tag) const noexcept {
  Collider* c = collider.Get();
  return c && c->CompareTag(tag);
}

}  // namespace Platform
