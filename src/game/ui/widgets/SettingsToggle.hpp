#pragma once
// The settings popup's toggle of one game setting: it shows the setting's value (following
// changes made anywhere), and a click sounds, pulses and, unless told not to, flips it.

#include "game/core/root/ManagerRef.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
namespace UI {
class Button;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV::UI {

class SettingsToggle : public UIElement, public Managers::ISettingsManagerListener {
 public:
  using Flag = Managers::SettingsManager::ESettingFlags;

  // --- editor settings ---
  Flag linkedSetting = Flag::MusEnabled;
  Platform::Ref<Platform::UI::Button> _btn;
  Platform::Ref<Platform::UI::RectTransform> _rectHandle;
  Platform::Ref<Platform::GameObject> _groupEnabled;
  Platform::Ref<Platform::GameObject> _groupDisabled;
  Platform::Ref<Platform::UI::Text> _txtName;
  bool _togglesStateFromClick = true;

  bool State() const noexcept { return m_state; }
  Platform::UI::Button* Button() const noexcept { return _btn.Get(); }

  void Load() override;
  void Free() override;
  void ToggleStateFromClick();
  void ToggleSettingChanged(std::int32_t setting, bool newValue) override;
  void RegionSettingChanged(std::int32_t newRegionIndex) override {}

 protected:
  void Start() override { Load(); }

 private:
  ManagerRef<Managers::SettingsManager> _settingsManager;
  bool m_state = false;
};

}  // namespace SKV::UI
