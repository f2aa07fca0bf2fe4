/*
 * Runs the circle wipe as a small state machine over `transitioning`: 0 at rest, 1 covering, 2
 * uncovering, with `on` set from the end of a cover to the end of the uncovering. The Begin calls
 * only arm a phase; Update then scales the circle through Step, frame by frame. Both flags are
 * settled before the game flow is told to change state.
 */
#include "game/ui/transitions/CircleSceneTransition.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

void CircleSceneTransition::Start() {
  _stateManager = GameManager::StateManager();
  ShowImages(false);
  // The placed size is the curve's unit: a curve value of 0.5 on a placed scale of 20 gives 10.
  if (auto* circle = circleImage.Get()) startingScale = circle->transform().localScale().x;
}

void CircleSceneTransition::ShowImages(bool shown) {
  if (auto* overlay = overlayImage.Get()) overlay->SetEnabled(shown);
  if (auto* circle = circleImage.Get()) circle->SetEnabled(shown);
}

void CircleSceneTransition::BeginTransition(EnumValue next, Platform::Vector3 targetPosition) {
  if (transitioning > 0) return;
  NextState = next;
  target = {targetPosition.x, targetPosition.y};
  transitioning = 1;
  progress = 0.0f;
}

void CircleSceneTransition::BeginDetransition() {
  if (transitioning != 0 || !on) return;
  transitioning = 2;
  progress = 0.0f;
}

void CircleSceneTransition::Step(const Platform::AnimationCurve& curve) {
  // The frame that reaches 1 still draws the curve's end; the next Update finishes the phase.
  progress = std::min(progress + animateRate * Platform::Time::deltaTime(), 1.0f);
  auto* circle = circleImage.Get();
  if (!circle) return;
  const float f = curve.Evaluate(progress) * startingScale;
  circle->transform().SetPosition({target.x, target.y, 0.0f});
  circle->transform().SetLocalScale({f, f, 0.0f});
}

void CircleSceneTransition::Update() {
  if (transitioning == 1) {
    if (progress < 1.0f) {
      ShowImages(true);
      Step(onAnimation);
      return;
    }
    on = true;
    transitioning = 0;
    if (_stateManager) _stateManager->ChangeState(NextState, false);
  } else if (transitioning == 2) {
    if (progress < 1.0f) {
      Step(offAnimation);
      return;
    }
    on = false;
    transitioning = 0;
    ShowImages(false);
  }
}

}  // namespace SKV
