#include "quillarc/root/SDKScreen.hpp"

#include <utility>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void SDKScreen::AnimateIn() {
  if (!_screenAnimator) {
    _screenAnimator = GetComponent<Platform::Animator>();
    // Screens play while the overlay holds the game's time at 0.
    if (_screenAnimator) _screenAnimator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  }
  if (Platform::Animator* animator = _screenAnimator.Get()) animator->SetTrigger(AnimatorParamAppear);
}

void SDKScreen::AnimateOut() {
  if (Platform::Animator* animator = _screenAnimator.Get()) animator->SetTrigger(AnimatorParamDisappear);
}

float SDKScreen::CalculateAnimateOutTime(const SDKScreenConfiguration& screenConfiguration) const {
  const Platform::Animator* animator = _screenAnimator.Get();
  return animator ? animator->speed() * screenConfiguration.DisappearAnimationTime() : 0.0f;
}

void SDKScreen::HideScreen() { PopScreen(); }

void SDKScreen::PopScreen() {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen(false);
}

void SDKScreen::RunEnableAgain() { Platform::ObjectLifecycle::SendEnableAgain(gameObject()); }

void SDKScreen::PushScreen(ScreenType nextScreenType, Param data) {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->PushScreen(nextScreenType, std::move(data), nullptr, "push");
}

void SDKScreen::ChangeScreen(ScreenType nextScreenType, Param data) {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->ChangeScreen(nextScreenType, std::move(data));
}

void SDKScreen::ShowSpinningWheel(bool show) {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->ShowSpinningWheel(show);
}

}  // namespace Quillarc
