#pragma once
// What a character controller touched during CharacterController::Move, and the interface
// through which its object's components hear of it.

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class CharacterController;
class Collider;
class GameObject;
class Transform;

struct ControllerColliderHit {
  Ref<CharacterController> controller;
  Ref<Collider> collider;   // what was touched
  Vector3 point;            // on the touched surface
  Vector3 normal;           // of the touched surface, facing the controller
  Vector3 moveDirection;    // unit direction of the sweep that made the contact
  float moveLength = 0.0f;  // how far the controller had gone in this Move when it touched

  // The touched collider's object and transform; null once it is gone.
  GameObject* gameObject() const noexcept;
  Transform* transform() const noexcept;
};

// Implemented by components on a controller's object: called once per contact, during the
// Move that made it (after the controller has reached its final position, before Move
// returns), in the order of the contacts. Disabled behaviours are called too.
class IControllerColliderHitReceiver {
 public:
  virtual ~IControllerColliderHitReceiver() = default;
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace Platform
