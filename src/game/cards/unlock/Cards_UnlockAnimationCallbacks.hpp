#pragma once
// Relays the animation events of the pack's animations as events the scene listens to.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace CardCollection {

class Cards_UnlockAnimationCallbacks : public Platform::Behaviour {
 public:
  // The pack's waiting animation has its own way in (the sequence's AnimWaitToOpen).
  void AnimWaitToOpen() {}
  void AnimStartInteraction() { AnimationStartInteraction.Invoke(); }
  void AnimDoneEvent() { AnimationDoneEvent.Invoke(); }

  Platform::Event<> AnimationWaitingEvent;
  Platform::Event<> AnimationStartInteraction;
  Platform::Event<> AnimationDoneEvent;
};

}  // namespace CardCollection
