#include "quillarc/root/SDKScreen.hpp"

#include <utility>

#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void SDKScreen::AnimateIn() {}

void SDKScreen::AnimateOut() {}

float SDKScreen::CalculateAnimateOutTime(const SDKScreenConfiguration& screenConfiguration) const { return 0.0f; }

void SDKScreen::HideScreen() { PopScreen(); }

void SDKScreen::PopScreen() {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen(false);
}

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
