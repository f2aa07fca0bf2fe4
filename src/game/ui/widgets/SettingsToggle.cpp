/*
 * Ties a switch to one flag whose real value lives in the SettingsManager. A click asks the
 * manager to store the opposite value, and the visuals change only through ToggleSettingChanged.
 * Load registers the listener, and Free has to run to remove it.
 */
#include "game/ui/widgets/SettingsToggle.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

void SettingsToggle::Load() {
  UIElement::Load();
  _settingsManager = GameManager::Get<Managers::SettingsManager>();
  if (_settingsManager) _settingsManager->AddListener(this);
  if (_txtName && _settingsManager) _txtName->SetText(_settingsManager->GetSettingFriendlyName(linkedSetting));
  if (_btn) {
    const Platform::Ref<SettingsToggle> self(this);
    _btn->onClick().Add([self] {
      if (self) self->ToggleStateFromClick();
    });
  }
  // Calls the listener method directly to draw the starting value, before any change is reported.
  if (_settingsManager)
    ToggleSettingChanged(static_cast<std::int32_t>(linkedSetting), _settingsManager->QuerySettingByFlag(linkedSetting));
}

void SettingsToggle::ToggleSettingChanged(std::int32_t setting, bool newValue) {
  // The listener can be told of other settings too, so those are dropped here.
  if (setting != static_cast<std::int32_t>(linkedSetting)) return;
  m_state = newValue;
  if (_groupEnabled) _groupEnabled->SetActive(newValue);
  if (_groupDisabled) _groupDisabled->SetActive(!newValue);
  if (Platform::UI::RectTransform* handle = _rectHandle.Get()) {
    // Stops a slide still under way, or quick changes would leave two tweens pulling the anchors
    // apart.
    Tween::Kill(handle);
    // Both anchors go to one point: x 1 is the right edge for on, x 0 the left for off.
    const Platform::Vector2 anchor = newValue ? Platform::Vector2{1.0f, 0.5f} : Platform::Vector2{0.0f, 0.5f};
    DOAnchorMin(*handle, anchor, 0.1f).SetEase(Ease::OutBack);
    DOAnchorMax(*handle, anchor, 0.1f).SetEase(Ease::OutBack);
  }
}

void SettingsToggle::ToggleStateFromClick() {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::ui_Button_Select, Platform::Vector3::zero);
  if (IMobileVibration* vibration = IMobileVibration::Find()) vibration->UIFeedback();
  if (_togglesStateFromClick && _settingsManager)
    _settingsManager->UpdateToggleSetting(linkedSetting, !_settingsManager->QuerySettingByFlag(linkedSetting));
}

void SettingsToggle::Free() {
  if (_settingsManager) _settingsManager->RemoveListener(this);
  UIElement::Free();
}

}  // namespace SKV::UI
