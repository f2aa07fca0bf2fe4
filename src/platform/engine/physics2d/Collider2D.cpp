/*
 * Ties a collider's enabled life to the engine's Physics2DWorld: enabling registers it, disabling
 * or destruction removes it, and shape changes only mark its record for the next query.
 */
#include "platform/engine/physics2d/Collider2D.hpp"

#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics2d/Physics2DWorld.hpp"

namespace Platform {

Collider2D::~Collider2D() {
  // Unregister clears m_world, so a collider that was already disabled skips this.
  if (m_world) m_world->Unregister(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Console::LogError("Collider2D offset must be finite; the value is refused", this);
    return;
  }
  m_offset = offset;
  ShapeChanged();
}

void Collider2D::OnEnable() { Physics2DWorld::Of(Engine::Require()).Register(*this); }

void Collider2D::OnDisable() {
  if (m_world) m_world->Unregister(*this);
}

void Collider2D::ShapeChanged() noexcept {
  if (m_world) m_world->MarkShapeChanged(*this);
}

}  // namespace Platform
