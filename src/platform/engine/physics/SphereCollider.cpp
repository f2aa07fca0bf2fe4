/*
 * Checks each new centre or radius before storing it and then reports the shape change; a refused
 * value leaves the old setting in place and reports no change.
 */
#include "platform/engine/physics/SphereCollider.hpp"

#include "platform/engine/physics/world/PhysicsValidation.hpp"

namespace Platform {

void SphereCollider::SetCenter(Vector3 center) {
  if (!PhysicsValidation::Point(center, "SphereCollider center", this)) return;
  m_center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!PhysicsValidation::Length(radius, "SphereCollider radius", this)) return;
  m_radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Centre and radius go out unscaled, in the object's local space.
  shape.center = m_center;
  shape.radius = m_radius;
  return shape;
}

}  // namespace Platform
