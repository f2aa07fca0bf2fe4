#pragma once
// Relays the animation events of the pack's animations as events the scene listens to.

#include <string_view>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace CardCollection {

class Cards_UnlockAnimationCallbacks : public Platform::Behaviour, public Platform::AnimationEventReceiver {
 public:
  // The pack's waiting animation has its own way in (the sequence's AnimWaitToOpen).
  void AnimWaitToOpen() {}
  void AnimStartInteraction() { AnimationStartInteraction.Invoke(); }
  void AnimDoneEvent() { AnimationDoneEvent.Invoke(); }

  // The clips name the function they call.
  void ReceiveAnimationEvent(std::string_view functionName) override {
    if (functionName == "AnimWaitToOpen") AnimWaitToOpen();
    else if (functionName == "AnimStartInteraction") AnimStartInteraction();
    else if (functionName == "AnimDoneEvent") AnimDoneEvent();
  }

  Platform::Event<> AnimationWaitingEvent;
  Platform::Event<> AnimationStartInteraction;
  Platform::Event<> AnimationDoneEvent;
};

}  // namespace CardCollection
