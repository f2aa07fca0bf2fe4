#pragma once
// The tabbed settings popup. Its tabs hold the toggle rows and the language choice; the popup
// itself handles the matchmaking region, the push-notification toggle, leaving the current
// match, the credits and replaying the tutorial. Closing it saves the settings.

#include <memory>
#include <vector>

#include "game/ui/popups/UIPopupBase.hpp"
#include "game/ui/settings/SettingsTab.hpp"
#include "game/ui/widgets/SettingsToggle.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"

namespace SKV::Managers {
class IAudioManager;
class ILocalizationManager;
class OnboardingManager;
class SettingsManager;
class StateManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class SettingsPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _btnClose;
  Platform::Ref<Platform::UI::Button> _btnLeave;
  Platform::Ref<Platform::UI::Button> _btnCredits;
  Platform::Ref<Platform::UI::Button> _btnTutorial;
  Platform::Ref<Platform::UI::Dropdown> _regionSelector;
  Platform::Ref<SettingsToggle> _pushNotificationsToggle;
  std::vector<Platform::Ref<SettingsTab>> _tabs;

  void Load() override;
  void Show(Completed completed = {}) override;

  void UpdateRegionList();
  void SwitchToTab(int index);
  void OnRegionValueChanged(int value);
  void OnPushNotificationsPressed();
  void OpenAppSettings();
  void LeaveMatchPressed();
  void ConfirmLeaveMatch();
  void DeclineLeaveMatch() {}
  void CreditsButtonPressed();
  void EnterTutorialPressed();

  int CurrentTab() const noexcept { return _currentTab; }

 private:
  SettingsTab* Tab(int index) const;

  Managers::SettingsManager* _settingsManager = nullptr;
  Managers::IAudioManager* _audioManager = nullptr;
  Managers::OnboardingManager* _onboardingManager = nullptr;
  Managers::StateManager* _stateManager = nullptr;
  Managers::UIManager* _uiManager = nullptr;
  Managers::ILocalizationManager* _localizationManager = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem> _pushNotificationSystem;
  int _currentTab = 0;
};

}  // namespace SKV::UI
