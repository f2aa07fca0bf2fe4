/*
 * Ties a collider to the physics world: enabling registers it, disabling or destroying unregisters
 * it, and changes in between are only marked there. Without a world, changes just stay in the
 * fields.
 */
#include "platform/engine/physics/Collider.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

Collider::Collider() = default;

Collider::~Collider() {
  // Without this the world could keep a reference to a destroyed collider.
  if (m_world) m_world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_isTrigger == trigger) return;
  m_isTrigger = trigger;
  if (m_world) m_world->MarkTrigger(*this);
}

// Without a body the result is a default Bounds.
Bounds Collider::bounds() const noexcept { return m_body ? m_body->bounds : Bounds(); }

void Collider::OnEnable() { PhysicsWorld::Of(Engine::Require()).Register(*this); }

void Collider::OnDisable() {
  if (m_world) m_world->Unregister(*this);
}

void Collider::ShapeChanged() noexcept {
  if (m_world) m_world->MarkShapeChanged(*this);
}

}  // namespace Platform
