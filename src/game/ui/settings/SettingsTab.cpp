/*
 * Switches a settings tab between its open and closed look and decides whether its button is
 * offered at all. Load tests the current main state against the tab's bit mask, while Show and
 * Hide set the content and button sprite before calling the base class.
 */
#include "game/ui/settings/SettingsTab.hpp"

#include <utility>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

bool SettingsTab::CheckState(MainState mainState) const {
  const auto bit = static_cast<std::int32_t>(mainState);
  // The range check keeps the shift defined and clear of the sign bit. With the default mask 2 + 4
  // + 8 = 14, state 3 gives 8 and passes, while state 0 gives 1 and fails.
  return bit >= 0 && bit < 31 && (_statesToShowIn & (1 << bit)) != 0;
}

void SettingsTab::Load() {
  _stateManager = GameManager::StateManager();
  // Without a state manager the button is hidden.
  const bool shown = _stateManager && CheckState(_stateManager->CurrentMainState());
  if (Platform::UI::Button* button = TabButton.Get()) button->gameObject().SetActive(shown);
}

void SettingsTab::SetButtonSprite(const std::shared_ptr<Platform::Sprite>& sprite) {
  if (Platform::UI::Button* button = TabButton.Get())
    if (auto* image = button->gameObject().GetComponent<Platform::UI::Image>()) image->SetSprite(sprite);
}

void SettingsTab::Show(Completed completed) {
  if (Platform::GameObject* content = Content.Get()) content->SetActive(true);
  SetButtonSprite(_sprActive);
  UIElement::Show(std::move(completed));
}

void SettingsTab::Hide(Completed completed) {
  if (Platform::GameObject* content = Content.Get()) content->SetActive(false);
  SetButtonSprite(_sprNormal);
  UIElement::Hide(std::move(completed));
}

void SettingsTab::Free() {
  _stateManager = nullptr;
  UIElement::Free();
}

}  // namespace SKV::UI
