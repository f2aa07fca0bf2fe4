/*
 * Connects the settings widgets to the managers that carry out their actions. Load looks up the
 * managers once and hooks up the buttons, and Show resets the popup to its first tab and rereads
 * the state that may have changed since. Tab changes go through SwitchToTab, which shows the next
 * tab from the completion of the current one's Hide. Actions that leave the match or open the
 * device's settings pass through a confirmation dialogue first. Managers and widgets may be
 * absent, in which case the action concerned is skipped.
 */
#include "game/ui/settings/SettingsPopup.hpp"

#include <exception>
#include <string>
#include <utility>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

using Managers::UIPopups;
using Term = LocalizationLookUp::Term;
using Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem;
using Quillarc::Framework::Systems::PushNotifications::PushPermissionStatus;
using Flag = Managers::SettingsManager::ESettingFlags;

void SettingsPopup::Load() {
  UIPopupBase::Load();
  _settingsManager = GameManager::Get<Managers::SettingsManager>();
  _audioManager = GameManager::Get<Managers::IAudioManager>();
  _onboardingManager = GameManager::Get<Managers::OnboardingManager>();
  _stateManager = GameManager::StateManager();
  _uiManager = GameManager::Get<Managers::UIManager>();
  _localizationManager = GameManager::Get<Managers::ILocalizationManager>();
  _pushNotificationSystem = Quillarc::QuillarcSdk::FindSystem<IPushNotificationSystem>();
  if (Platform::UI::Button* close = _btnClose.Get())
    close->onClick().Add([this] {
      if (_settingsManager) _settingsManager->CloseSettings();
    });
  if (Platform::UI::Button* leave = _btnLeave.Get()) leave->onClick().Add([this] { LeaveMatchPressed(); });
  if (Platform::UI::Button* credits = _btnCredits.Get()) credits->onClick().Add([this] { CreditsButtonPressed(); });
  if (Platform::UI::Button* tutorial = _btnTutorial.Get()) tutorial->onClick().Add([this] { EnterTutorialPressed(); });
  if (Platform::UI::Dropdown* regions = _regionSelector.Get())
    regions->onValueChanged().Add([this](int value) { OnRegionValueChanged(value); });
  if (SettingsToggle* push = _pushNotificationsToggle.Get())
    if (Platform::UI::Button* button = push->Button()) button->onClick().Add([this] { OnPushNotificationsPressed(); });
  // Needs _settingsManager from above to select the stored region; Show repeats the call, so a
  // network manager that comes up later still fills the list.
  UpdateRegionList();
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    SettingsTab* tab = _tabs[i].Get();
    if (!tab) continue;
    tab->Load();
    // The index is captured by value, so each button keeps the number of its own tab after the
    // loop has moved on.
    if (Platform::UI::Button* button = tab->TabButton.Get())
      button->onClick().Add([this, i] { SwitchToTab(static_cast<int>(i)); });
  }
}

void SettingsPopup::Show(Completed completed) {
  UIPopupBase::Show(std::move(completed));
  for (const auto& ref : _tabs)
    if (SettingsTab* tab = ref.Get()) {
      // Load runs again on every Show because it decides by the current main state whether the
      // tab's button is visible, and that state can differ from the last time.
      tab->Load();
      tab->Hide();
    }
  // Set directly rather than through SwitchToTab, which would return early if tab 0 was still the
  // current one and would also play the sound.
  _currentTab = 0;
  if (SettingsTab* first = Tab(0)) first->Show();
  UpdateRegionList();
  // There is a match to leave only in the Gameplay state; without a state manager the button is
  // hidden too.
  if (Platform::UI::Button* leave = _btnLeave.Get())
    leave->gameObject().SetActive(_stateManager && _stateManager->CurrentMainState() == MainState::Gameplay);
}

// Gives null for an index outside the list as well as for an empty slot, so callers need only one
// test. With four tabs, -1 and 4 both give null.
SettingsTab* SettingsPopup::Tab(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _tabs.size() ? _tabs[static_cast<std::size_t>(index)].Get()
                                                                        : nullptr;
}

void SettingsPopup::SwitchToTab(int index) {
  // Comes before the early return, so a press on the tab that is already open still gives
  // feedback.
  if (IMobileVibration* vibration = IMobileVibration::Find()) vibration->UIFeedback();
  if (index == _currentTab || !Tab(index)) return;
  if (_audioManager) _audioManager->PlaySound(ESoundName::ui_whoosh_generic, Platform::Vector3::zero);
  const Platform::Ref<SettingsPopup> self(this);
  auto showNext = [self, index] {
    if (!self) return;
    // The current tab changes only here, once the old one has finished hiding. Until then
    // _currentTab still names the tab being closed.
    self->_currentTab = index;
    if (SettingsTab* next = self->Tab(index)) next->Show();
  };
  if (SettingsTab* current = Tab(_currentTab)) current->Hide(showNext);
  else showNext();
}

void SettingsPopup::UpdateRegionList() {
  Platform::UI::Dropdown* regions = _regionSelector.Get();
  auto* network = GameManager::Get<Managers::NetworkManager>();
  if (!regions || !network) return;
  regions->ClearOptions();
  std::vector<std::string> names;
  // A region name without a translation is listed under its raw name, so no row is dropped and the
  // row numbers keep matching the network manager's list.
  for (const std::string& name : network->GetRegionList())
    names.push_back(Platform::LocalizedString(name).TryTranslation().value_or(name));
  regions->AddOptions(names);
  // Without a settings manager, region value 0 is selected.
  const std::int32_t stored = _settingsManager ? _settingsManager->Settings.SelectedMatchmakingRegion : 0;
  // The stored value is a region, not a row, so it is converted first. Setting it without
  // notifying keeps this refresh from calling OnRegionValueChanged and writing the setting back.
  regions->SetValueWithoutNotify(network->GetRegionIndex(static_cast<Managers::REGIONS>(stored)));
  Platform::Console::Log("[Settings] Setting selected region: " + std::to_string(regions->value()) + ":" +
                         std::to_string(stored));
}

void SettingsPopup::OnRegionValueChanged(int value) {
  // The configured list need not hold the regions in their order: the row stands for its region.
  const auto* network = GameManager::Get<Managers::NetworkManager>();
  // Without a network manager the row cannot be translated, so BEST is stored.
  const Managers::REGIONS region = network ? network->GetRegionWithIndex(value) : Managers::REGIONS::BEST;
  if (_settingsManager) _settingsManager->UpdateRegion(static_cast<std::int32_t>(region));
}

void SettingsPopup::OnPushNotificationsPressed() {
  if (!_settingsManager) return;
  const bool systemEnabled = _settingsManager->AreNotificationsEnabledInAppSettings();
  // With no push system the status reads as NotDetermined, so a press while the setting is off
  // ends in that branch without any request.
  const PushPermissionStatus status =
      _pushNotificationSystem ? _pushNotificationSystem->PermissionStatus() : PushPermissionStatus::NotDetermined;
  auto ask = [this](Term question) {
    if (!_uiManager || !_localizationManager) return;
    _uiManager->ConfigureAndShowConfirmationDialogue(
        _localizationManager->GetLocalizedTerm(question), [this] { OpenAppSettings(); }, nullptr, false,
        _localizationManager->GetLocalizedTerm(Term::Skvgame_Settings_Notifications_MSG_SETTINGS),
        _localizationManager->GetLocalizedTerm(Term::Skvgame_Settings_Notifications_MSG_RETURN));
  };
  // The setting is on: a press offers the way to the device's settings if notifications are
  // enabled there, and otherwise does nothing.
  if (_settingsManager->QuerySettingByFlag(Flag::PushNotificationsEnabled)) {
    // Only the device's settings can turn them off.
    if (systemEnabled) ask(Term::Skvgame_Settings_Notifications_MSG_DISABLENOTIFICATIONS);
    return;
  }
  // Nobody has answered the permission question yet, so the system's own prompt is used instead of
  // a trip to the settings page.
  if (status == PushPermissionStatus::NotDetermined) {
    if (_pushNotificationSystem) _pushNotificationSystem->RequestPermission(0.0f, std::nullopt);
    return;
  }
  // The device allows notifications although the setting is off: only a Denied status is asked for
  // again, and other answers need nothing more.
  if (systemEnabled) {
    if (status == PushPermissionStatus::Denied && _pushNotificationSystem)
      _pushNotificationSystem->RequestPermission(0.0f, std::nullopt);
    return;
  }
  // Reached when the permission was already decided and the device has notifications off; from
  // here the change is made on the app's settings page.
  ask(Term::Skvgame_Settings_Notifications_MSG_ENABLENOTIFICATIONS);
}

// The settings page opens through the platform's bridge, which can fail; the popup stays usable.
void SettingsPopup::OpenAppSettings() {
  try {
    Platform::Permissions::OpenAppSettings();
  } catch (const std::exception& error) {
    Platform::Console::LogError(std::string("[Settings] The app's settings page did not open: ") + error.what());
  }
}

void SettingsPopup::LeaveMatchPressed() {
  if (!_uiManager || !_localizationManager) return;
  _uiManager->ConfigureAndShowConfirmationDialogue(
      _localizationManager->GetLocalizedTerm(Term::Skvgame_Settings_QUESTION_LEAVEMATCH), [this] { ConfirmLeaveMatch(); },
      [this] { DeclineLeaveMatch(); });
}

void SettingsPopup::ConfirmLeaveMatch() {
  // The settings close before the race is left, so the popup is not open over whatever LeaveGame
  // brings up.
  if (_settingsManager) _settingsManager->CloseSettings();
  if (_onboardingManager) {
    // Leaving the tutorial race counts as completing it. The check must come before the flag is
    // reset on the next line, or the state would never be completed.
    if (_onboardingManager->IsInTutorialRace()) _onboardingManager->CompleteState(Managers::OnboardingState::FirstTutorialRace);
    _onboardingManager->SetIsInTutorialRace(false);
  }
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>()) analytics->EmitRaceFinished(0);
  if (auto* races = GameManager::Get<Managers::IRaceManager>()) races->LeaveGame(true);
}

void SettingsPopup::CreditsButtonPressed() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Credits);
}

void SettingsPopup::EnterTutorialPressed() {
  const IPartySystem* party = GameManager::GetPartySystem();
  // A party of one may start the tutorial; with two or more present the popup only explains why
  // not. The return stands outside the dialogue check, so the tutorial stays blocked even when no
  // message can be shown.
  if (party && party->IsInParty() && party->PartyPresenceCount() > 1) {
    if (_uiManager && _localizationManager)
      _uiManager->ConfigureAndShowConfirmationDialogue(
          _localizationManager->GetLocalizedTerm(Term::Skvgame_Settings_About_TOOLTIP_TUTORIALNOTAVAILABLEINPARTY),
          nullptr, nullptr, true);
    return;
  }
  if (_stateManager) _stateManager->TransitionState(EGameplayState::TutorialNotStarted);
}

}  // namespace SKV::UI
