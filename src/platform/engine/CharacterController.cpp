/*
 * Moves a capsule through the physics world and tells the components of its object what it
 * touched. Move hands the motion to the world, keeps the resulting flags and then reports the
 * hits, using a cached list of the components that listen. The setters validate a value before
 * storing it, and those that alter the capsule call ShapeChanged so that the world learns of it.
 */
#include "platform/engine/CharacterController.hpp"

#include <array>

#include "platform/engine/Console.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/PhysicsTuning.hpp"
#include "platform/engine/PhysicsValidation.hpp"
#include "platform/engine/PhysicsWorld.hpp"

namespace Platform {

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!m_world || !isActiveAndEnabled()) {
    Console::LogWarning("CharacterController.Move called on inactive controller", this);
    return CollisionFlags::None;
  }
  // The hits belong to this call, as does the copy of the flags below, so a callback that moves
  // the controller again changes neither the contacts still to be reported nor the value returned.
  std::array<ControllerColliderHit, PhysicsTuning::kMaxSlideIterations> hits;
  int count = 0;
  m_collisionFlags = m_world->Move(*this, motion, hits, count);
  const CollisionFlags flags = m_collisionFlags;

  // Every component of the object hears of every contact, in order. A callback may disable
  // or destroy anything, this controller included; a contact whose collider is gone by its
  // turn is left out.
  Ref<GameObject> self(gameObject());
  for (int i = 0; i < count && self; ++i) {
    const ControllerColliderHit& hit = hits[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; self && hit.collider && c < self->componentCount(); ++c) {
      auto* receiver = ReceiverAt(*self, c);
      if (!receiver) {
        // Only a callback can change the object or the contact: up to the next receiver the
        // list just checked holds, so the components that hear nothing are passed at once.
        while (c + 1 < m_receivers.size() && !m_receivers[c + 1]) ++c;
        // With a single listener at index 3, the skip takes c from 0 to 2 and the loop's own step
        // then brings it to 3.
        continue;
      }
      Component& component = self->GetComponentAt(c);
      ObjectLifecycle::Guard(&component, [&] { receiver->OnControllerColliderHit(hit); });
    }
  }
  return flags;
}

// The list runs parallel to the object's components, with null for one that does not listen, so
// index must be below componentCount. It is rebuilt when the version or the count differs, which
// spares a dynamic_cast per component on each contact.
IControllerColliderHitReceiver* CharacterController::ReceiverAt(const GameObject& object, std::size_t index) {
  if (!m_receiversKnown || m_receiversVersion != object.componentsVersion() ||
      m_receivers.size() != object.componentCount()) {
    m_receivers.clear();
    for (std::size_t c = 0; c < object.componentCount(); ++c)
      m_receivers.push_back(dynamic_cast<IControllerColliderHitReceiver*>(&object.GetComponentAt(c)));
    m_receiversVersion = object.componentsVersion();
    m_receiversKnown = true;
  }
  return m_receivers[index];
}

void CharacterController::SetCenter(Vector3 center) {
  if (!PhysicsValidation::Point(center, "CharacterController center", this)) return;
  m_center = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  if (!PhysicsValidation::Length(radius, "CharacterController radius", this)) return;
  m_radius = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (!PhysicsValidation::Length(height, "CharacterController height", this)) return;
  m_height = height;
  ShapeChanged();
}

// Shape does not use the skin width, so there is no shape change to report; the same holds for the
// step offset and the slope limit.
void CharacterController::SetSkinWidth(float width) {
  if (!PhysicsValidation::Length(width, "CharacterController skinWidth", this)) return;
  m_skinWidth = width;
}

void CharacterController::SetStepOffset(float offset) {
  if (!PhysicsValidation::Length(offset, "CharacterController stepOffset", this)) return;
  m_stepOffset = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!PhysicsValidation::Length(degrees, "CharacterController slopeLimit", this)) return;
  // The limit is inclusive: 180 is stored, 180.5 is refused and the old value stays.
  if (degrees > 180.0f) {
    Console::LogError("CharacterController slopeLimit must be 0 to 180 degrees; the value is refused", this);
    return;
  }
  m_slopeLimit = degrees;
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = m_center;
  shape.radius = m_radius;
  shape.height = m_height;
  shape.upright = true;
  return shape;
}

}  // namespace Platform
