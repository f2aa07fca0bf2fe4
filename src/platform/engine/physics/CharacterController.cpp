/*
 * Moves the capsule through the physics world, then tells the object's receiver components about
 * the contacts made. The world fills a local array of hits; callbacks run only after the move has
 * ended and its flags are stored. NextReceiver finds the components to call from a list that is
 * rebuilt when the object's components change. The setters keep the old value when a check fails.
 */
#include "platform/engine/physics/CharacterController.hpp"

#include <array>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/physics/world/PhysicsTuning.hpp"
#include "platform/engine/physics/world/PhysicsValidation.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace Platform {

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!m_world || !isActiveAndEnabled()) {
    Console::LogWarning("CharacterController.Move called on inactive controller", this);
    return CollisionFlags::None;
  }
  // Sized for the largest number of contacts a move can make, so no heap memory is needed; only
  // the first `count` entries are read.
  std::array<ControllerColliderHit, PhysicsTuning::kMaxSlideIterations> hits;
  int count = 0;
  m_collisionFlags = m_world->Move(*this, motion, hits, count);
  // A callback may call Move again and overwrite m_collisionFlags; the local copy keeps this
  // call's own result.
  const CollisionFlags flags = m_collisionFlags;

  // Every component of the object hears of every contact, in order. A callback may disable
  // or destroy anything, this controller included; a contact whose collider is gone by its
  // turn is left out.
  Ref<GameObject> self(gameObject());
  for (int i = 0; i < count && self; ++i) {
    const ControllerColliderHit& hit = hits[static_cast<std::size_t>(i)];
    // Only a callback can change the object or the contact, so they are checked again after
    // each one; the components that hear nothing are passed at once.
    for (std::size_t c = 0; self && hit.collider;) {
      const Receiver* next = NextReceiver(*self, c);
      if (!next) break;
      // `next` points into m_receivers, which a nested Move may rebuild during the callback, so
      // its place and receiver are copied out first.
      c = next->index;
      IControllerColliderHitReceiver* receiver = next->receiver;
      Component& component = self->GetComponentAt(c);
      ObjectLifecycle::Guard(&component, [&] { receiver->OnControllerColliderHit(hit); });
      // Continues by place in the component list, not by entry in m_receivers. With receivers at
      // places 1 and 4, the searches start at 0, 2 and 5 and give 1, 4 and null.
      ++c;
    }
  }
  return flags;
}

// The returned pointer holds only until the list is next rebuilt.
const CharacterController::Receiver* CharacterController::NextReceiver(const GameObject& object,
                                                                       std::size_t from) {
  if (!m_receiversKnown || m_receiversVersion != object.componentsVersion() ||
      m_receiversFor != object.componentCount()) {
    m_receivers.clear();
    for (std::size_t c = 0; c < object.componentCount(); ++c)
      if (auto* receiver = dynamic_cast<IControllerColliderHitReceiver*>(&object.GetComponentAt(c)))
        m_receivers.push_back({c, receiver});
    m_receiversVersion = object.componentsVersion();
    m_receiversFor = object.componentCount();
    m_receiversKnown = true;
  }
  // The list was filled in component order, so the first match is also the nearest one.
  for (const Receiver& receiver : m_receivers)
    if (receiver.index >= from) return &receiver;
  return nullptr;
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

void CharacterController::SetSkinWidth(float width) {
  if (!PhysicsValidation::Length(width, "CharacterController skinWidth", this)) return;
  // ShapeChanged is not called, because Shape() does not include the skin width; the same holds
  // for step offset and slope limit.
  m_skinWidth = width;
}

void CharacterController::SetStepOffset(float offset) {
  if (!PhysicsValidation::Length(offset, "CharacterController stepOffset", this)) return;
  m_stepOffset = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!PhysicsValidation::Length(degrees, "CharacterController slopeLimit", this)) return;
  // Length sets no upper bound of 180, so it is tested here, before the value is stored.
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
  // Marks the capsule as upright instead of giving it a direction, unlike CapsuleCollider.
  shape.upright = true;
  return shape;
}

}  // namespace Platform
