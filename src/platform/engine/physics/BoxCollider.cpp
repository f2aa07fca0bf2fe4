/*
 * Checks a new centre or size before storing it, so a refused value leaves the old box in place,
 * then reports the change through ShapeChanged.
 */
#include "platform/engine/physics/BoxCollider.hpp"

#include "platform/engine/physics/world/PhysicsValidation.hpp"

namespace Platform {

void BoxCollider::SetCenter(Vector3 center) {
  if (!PhysicsValidation::Point(center, "BoxCollider center", this)) return;
  m_center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  if (!PhysicsValidation::Size(size, "BoxCollider size", this)) return;
  m_size = size;
  // Comes after the assignment, so that Shape() already gives the new size.
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = m_center;
  shape.size = m_size;
  return shape;
}

}  // namespace Platform
