/*
 * Stores a capsule's settings once each has passed its check, reports accepted changes through
 * ShapeChanged and packs them into a ColliderShape. A refused value changes nothing.
 */
#include "platform/engine/physics/CapsuleCollider.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/physics/world/PhysicsValidation.hpp"

namespace Platform {

void CapsuleCollider::SetCenter(Vector3 center) {
  if (!PhysicsValidation::Point(center, "CapsuleCollider center", this)) return;
  m_center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!PhysicsValidation::Length(radius, "CapsuleCollider radius", this)) return;
  m_radius = radius;
  ShapeChanged();
}

// Height is not compared with the radius, so the two can be set in either order.
void CapsuleCollider::SetHeight(float height) {
  if (!PhysicsValidation::Length(height, "CapsuleCollider height", this)) return;
  m_height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Checked before the assignment, so m_direction stays a valid axis index.
  if (direction < 0 || direction > 2) {
    Console::LogError("CapsuleCollider direction must be 0, 1 or 2 (got " + std::to_string(direction) + ")",
                      this);
    return;
  }
  m_direction = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = m_center;
  shape.radius = m_radius;
  // Passed on as stored, even when below two radii.
  shape.height = m_height;
  shape.direction = m_direction;
  return shape;
}

}  // namespace Platform
