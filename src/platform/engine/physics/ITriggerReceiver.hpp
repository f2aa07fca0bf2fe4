#pragma once
// ITriggerReceiver: implemented by components that want the trigger callbacks of their
// object's colliders (and of the colliders under their character controller).
//
// Once per physics step (the start of each frame, from the poses the last frame left):
// OnTriggerEnter in the step a pair of colliders starts to overlap, OnTriggerStay in every
// later step while it does, OnTriggerExit in the step it stops. Exit also comes at once when
// either collider is disabled, deactivated or destroyed while the two overlap. A pair counts
// when at least one of the two is a trigger, at least one moves with a character controller
// (is one, or sits on its object or below it) and their layers collide. Both sides are told,
// each with the other's collider, the collider that joined the world first before the
// other; a collider under a controller tells the controller's object too. Within a step the
// exits go first, then the enters, then the stays. As in the original engine the callbacks
// reach disabled behaviours too.

namespace Platform {

class Collider;

class ITriggerReceiver {
 public:
  virtual ~ITriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace Platform
