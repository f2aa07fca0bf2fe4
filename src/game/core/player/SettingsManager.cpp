/*
 * Holds the player's toggles, language and region, announces changes and stores them as one JSON
 * record per user. Changes go through the Update methods, which compare, write, then save. When
 * the profile manager reports a user, UserChanged resets the settings if the user is another one
 * and loads that user's record. The push toggle follows the device setting and the push
 * permission, so it is worked out again after a load and when the application resumes.
 */
#include "game/core/player/SettingsManager.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DeviceNotifications.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::Managers {

using Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem;
using Quillarc::Framework::Systems::PushNotifications::PushPermissionStatus;
using Flag = SettingsManager::ESettingFlags;

namespace {

// The key is the text shown when there is no localization manager. Entries must follow the order
// of the flags: a missing one would still compile and leave a null key at the end of the table.
struct Label {
  LocalizationLookUp::Term term;
  const char* key;
};

// The label of each flag, by the flag's value.
constexpr Label kLabels[SettingsManager::kFlagCount] = {
    {LocalizationLookUp::Term::Skvgame_Settings_Notifications_LABEL_INGAME,
     "Skvgame_Settings_Notifications_LABEL_INGAME"},
    {LocalizationLookUp::Term::Skvgame_Settings_Notifications_LABEL_PUSH, "Skvgame_Settings_Notifications_LABEL_PUSH"},
    {LocalizationLookUp::Term::Skvgame_Settings_SoundAndHaptics_LABEL_MUSIC,
     "Skvgame_Settings_SoundAndHaptics_LABEL_MUSIC"},
    {LocalizationLookUp::Term::Skvgame_Settings_SoundAndHaptics_LABEL_SFX, "Skvgame_Settings_SoundAndHaptics_LABEL_SFX"},
    {LocalizationLookUp::Term::Skvgame_Settings_SoundAndHaptics_LABEL_GAME,
     "Skvgame_Settings_SoundAndHaptics_LABEL_GAME"},
    {LocalizationLookUp::Term::Skvgame_Settings_SoundAndHaptics_LABEL_UI, "Skvgame_Settings_SoundAndHaptics_LABEL_UI"},
    {LocalizationLookUp::Term::Skvgame_Settings_LABEL_FPS, "Skvgame_Settings_LABEL_FPS"},
    {LocalizationLookUp::Term::Skvgame_Settings_Recordings_LABEL_RECORDINGS,
     "Skvgame_Settings_Recordings_LABEL_RECORDINGS"},
    {LocalizationLookUp::Term::Skvgame_Game_LABEL_PING, "Skvgame_Game_LABEL_PING"},
};

// A negative value turns into a very large index, so the callers' single check against kFlagCount
// covers both ends.
std::size_t Index(Flag flag) { return static_cast<std::size_t>(flag); }

}  // namespace

void SettingsManager::Initialise(const GameManagerConfig& config) {
  _uiManager = GameManager::Get<IUIManager>();
  _saveManager = GameManager::Get<SaveManager>();
  _stateManager = GameManager::Get<StateManager>();
  _profileManager = GameManager::Get<ProfileManager>();
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  _pushNotificationSystem = root ? root->SystemRegistry().GetSystemWithInterface<IPushNotificationSystem>() : nullptr;

  if (_stateManager) _stateManager->AddListener(this);
  if (_profileManager) _profileManager->AddListener(this);
  if (_pushNotificationSystem) _pushNotificationSystem->AddListener(this);

  // No profile is loaded yet, so the saves these changes ask for are refused.
  Settings = UserSettings{};
  // Going through UpdateToggleSetting announces just the toggles whose default differs from a
  // fresh UserSettings.
  for (const auto& entry : Platform::EnumEntries<ESettingFlags>())
    UpdateToggleSetting(entry.value, GetDefaultToggleValue(entry.value));
  // Has to follow the loop, which has just set this toggle to its default of true.
  UpdateToggleSetting(Flag::PushNotificationsEnabled, AreNotificationsEnabledInAppSettings());

  GameSystem::Initialise(config);
}

void SettingsManager::Shutdown() {
  if (_stateManager) _stateManager->RemoveListener(this);
  if (_profileManager) _profileManager->RemoveListener(this);
  if (_pushNotificationSystem) _pushNotificationSystem->RemoveListener(this);
  GameSystem::Shutdown();
}

void SettingsManager::OnApplicationPause(bool pause) {
  // The player can change the notification permission in the system settings while the application
  // is in the background.
  if (!pause) RefreshPushNotificationsSetting();
}

bool SettingsManager::QuerySettingByFlag(ESettingFlags flag) const {
  // The range check comes first and guards the array access; an unknown flag reads as off.
  return Index(flag) < kFlagCount && Settings.Toggles[Index(flag)];
}

bool SettingsManager::GetDefaultToggleValue(ESettingFlags flag) {
  return flag != Flag::FPSViewEnabled && flag != Flag::PingViewEnabled;
}

// An unchanged value is neither announced nor saved, so a listener that sets the same value again
// does not start a loop. The new value is in place before the dispatch, so listeners that query it
// see it.
void SettingsManager::UpdateToggleSetting(ESettingFlags flag, bool newValue) {
  if (Index(flag) >= kFlagCount) return;
  bool changed = Settings.Toggles[Index(flag)] != newValue;
  Settings.Toggles[Index(flag)] = newValue;
  if (!changed) return;
  Listeners().Dispatch("ISettingsManagerListener.ToggleSettingChanged",
                       [](ISettingsManagerListener& listener, Flag setting, bool value) {
                         listener.ToggleSettingChanged(static_cast<std::int32_t>(setting), value);
                       },
                       flag, newValue);
  if (_saveManager) _saveManager->Save(*this);
}

void SettingsManager::UpdateRegion(std::int32_t newRegion) {
  if (newRegion == Settings.SelectedMatchmakingRegion) return;
  Settings.SelectedMatchmakingRegion = newRegion;
  Listeners().Dispatch<&ISettingsManagerListener::RegionSettingChanged>(newRegion);
  if (_saveManager) _saveManager->Save(*this);
}

// Unlike a region change, this is saved without telling the listeners.
void SettingsManager::UpdateLanguage(std::int32_t newLanguage) {
  if (newLanguage == Settings.SelectedLanguage) return;
  Settings.SelectedLanguage = newLanguage;
  if (_saveManager) _saveManager->Save(*this);
}

void SettingsManager::OpenSettings() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Settings);
}

void SettingsManager::CloseSettings() {
  if (_uiManager) _uiManager->ClosePopup(UIPopups::Settings);
  // Saves whether or not the popup was open, so each state change, which comes here through
  // OnStateChanged, also writes the record.
  if (_saveManager) _saveManager->Save(*this);
}

std::string SettingsManager::GetSettingFriendlyName(ESettingFlags setting) const {
  if (Index(setting) >= kFlagCount) return "Option";
  const Label& label = kLabels[Index(setting)];
  auto* localization = GameManager::Get<ILocalizationManager>();
  return localization ? localization->GetLocalizedTerm(label.term) : std::string(label.key);
}

bool SettingsManager::AreNotificationsEnabledInAppSettings() const {
  try {
    return Platform::DeviceNotifications::AreNotificationsEnabled();
  } catch (...) {
    Platform::Console::LogWarning("[SettingsManager] the device's notification settings could not be read (" +
                                  Quillarc::Framework::ExceptionText(std::current_exception()) +
                                  "); taking notifications as off");
    return false;
  }
}

// On only when the device allows notifications and the push permission is Granted; without a push
// system it is off. A change goes through UpdateToggleSetting, so it is announced and saved.
void SettingsManager::RefreshPushNotificationsSetting() {
  bool allowed = AreNotificationsEnabledInAppSettings() && _pushNotificationSystem &&
                 _pushNotificationSystem->PermissionStatus() == PushPermissionStatus::Granted;
  if (allowed != QuerySettingByFlag(Flag::PushNotificationsEnabled))
    UpdateToggleSetting(Flag::PushNotificationsEnabled, allowed);
}

void SettingsManager::OnPermissionStatusChanged(PushPermissionStatus status) {
  UpdateToggleSetting(Flag::PushNotificationsEnabled, status == PushPermissionStatus::Granted);
}

void SettingsManager::OnStateChanged(EnumValue oldState, EnumValue newState) { CloseSettings(); }

void SettingsManager::UserChanged() {
  // What the popup shows belongs to the previous user: close it without saving.
  if (_uiManager && _uiManager->QueryPopupIsOpen(UIPopups::Settings)) _uiManager->ClosePopup(UIPopups::Settings);
  std::string userId = _profileManager ? _profileManager->UserId() : std::string();
  // UserChanged also comes when the same user's profile is fetched again or updated; the settings
  // in memory are then not reset.
  bool anotherUser = userId != m_settingsUserId;
  if (anotherUser) {
    // A user without a record starts from the defaults, never from the previous user's settings.
    ResetToDefaults();
    m_settingsUserId = userId;
  }
  bool loaded = _saveManager && _saveManager->Load(*this);
  // A successful Load has already refreshed and announced. If it failed for the same user nothing
  // has changed, so only a new user without a usable record is left to handle.
  if (!loaded && anotherUser) {
    RefreshPushNotificationsSetting();
    AnnounceAll();
  }
}

// Writes the toggles directly, not through UpdateToggleSetting. The new user's profile is already
// in place at this point, so a save here would overwrite that user's stored record with defaults
// before UserChanged could load it.
void SettingsManager::ResetToDefaults() {
  Settings = UserSettings{};
  for (const auto& entry : Platform::EnumEntries<ESettingFlags>())
    Settings.Toggles[Index(entry.value)] = GetDefaultToggleValue(entry.value);
  Settings.Toggles[Index(Flag::PushNotificationsEnabled)] = AreNotificationsEnabledInAppSettings();
}

// Announces every toggle, changed or not, because listeners may still hold the previous user's
// values.
void SettingsManager::AnnounceAll() {
  for (const auto& entry : Platform::EnumEntries<ESettingFlags>()) {
    Listeners().Dispatch("ISettingsManagerListener.ToggleSettingChanged",
                         [](ISettingsManagerListener& listener, Flag setting, bool value) {
                           listener.ToggleSettingChanged(static_cast<std::int32_t>(setting), value);
                         },
                         entry.value, Settings.Toggles[Index(entry.value)]);
  }
  Listeners().Dispatch<&ISettingsManagerListener::RegionSettingChanged>(Settings.SelectedMatchmakingRegion);
}

std::string SettingsManager::ToJson(const UserSettings& settings) {
  // ordered_json keeps the fields in the order they are added here. The toggles are stored by
  // position, so a flag must keep its value once records exist; a new one belongs at the end.
  nlohmann::ordered_json record;
  record["Toggles"] = settings.Toggles;
  record["SelectedLanguage"] = settings.SelectedLanguage;
  record["SelectedMatchmakingRegion"] = settings.SelectedMatchmakingRegion;
  return record.dump();
}

// Fills a local object, so a record that throws halfway leaves Settings untouched;
// SaveManager::Load catches the exception and reports a failed load.
SettingsManager::UserSettings SettingsManager::FromJson(const std::string& text) {
  nlohmann::json record = nlohmann::json::parse(text);
  if (!record.is_object()) throw std::invalid_argument("the settings record is not an object");
  UserSettings settings;
  // A record from a version with fewer flags gains the new ones at their defaults; extra
  // stored values are dropped.
  for (const auto& entry : Platform::EnumEntries<ESettingFlags>())
    settings.Toggles[Index(entry.value)] = GetDefaultToggleValue(entry.value);
  if (auto toggles = record.find("Toggles"); toggles != record.end() && !toggles->is_null()) {
    if (!toggles->is_array()) throw std::invalid_argument("the settings toggles are not a list");
    // With 9 flags and 7 stored values, 0 to 6 come from the record while 7 and 8 keep their
    // defaults. An entry that is not a boolean throws.
    for (std::size_t i = 0; i < toggles->size() && i < kFlagCount; ++i) settings.Toggles[i] = (*toggles)[i].get<bool>();
  }
  // A missing field keeps its default, but a null one throws, unlike null toggles.
  if (auto language = record.find("SelectedLanguage"); language != record.end())
    language->get_to(settings.SelectedLanguage);
  if (auto region = record.find("SelectedMatchmakingRegion"); region != record.end())
    region->get_to(settings.SelectedMatchmakingRegion);
  return settings;
}

bool SettingsManager::Save(SaveManager& saveManager) { return saveManager.SetValue(SETTINGS_KEY, ToJson(Settings)); }

bool SettingsManager::Load(SaveManager& saveManager) {
  std::string stored = saveManager.GetValue(SETTINGS_KEY);
  // FromJson would accept "{}" and return plain defaults; returning false instead lets UserChanged
  // treat the user as one without a record.
  if (stored.empty() || stored == "{}") return false;
  Settings = FromJson(stored);
  // The stored push toggle may be out of date, so it is corrected before the final values are
  // announced.
  RefreshPushNotificationsSetting();
  AnnounceAll();
  return true;
}

}  // namespace SKV::Managers
