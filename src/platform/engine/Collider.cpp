/*
 * Registers a collider with the current engine's physics world when it is enabled, takes it out
 * when it is disabled or destroyed, and passes trigger and shape changes on while m_world is set.
 */
#include "platform/engine/Collider.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PhysicsBody.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Transform.hpp"

namespace Platform {

Collider::Collider() = default;

Collider::~Collider() {
  if (m_world) m_world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_isTrigger == trigger) return;
  m_isTrigger = trigger;
  if (m_world) m_world->MarkTrigger(*this);
}

// Without a body the result is a default Bounds.
Bounds Collider::bounds() const noexcept { return m_body ? m_body->bounds : Bounds(); }

// Require throws when no engine is running.
void Collider::OnEnable() { PhysicsWorld::Of(Engine::Require()).Register(*this); }

void Collider::OnDisable() {
  if (m_world) m_world->Unregister(*this);
}

void Collider::ShapeChanged() noexcept {
  if (m_world) m_world->MarkShapeChanged(*this);
}

}  // namespace Platform
