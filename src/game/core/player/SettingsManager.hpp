#pragma once
// The player's settings: nine on/off toggles, the language and the matchmaking region, stored
// per user as one JSON record under "SKV_SETTINGS" and reloaded whenever the signed-in user
// changes. The push toggle follows what the device and the push service allow. Listeners hear
// every toggle and region change.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/player/ISaveable.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IUIManager;
class ProfileManager;
class SaveManager;
class StateManager;

class SettingsManager;

class ISettingsManagerListener {
 public:
  virtual ~ISettingsManagerListener() = default;
  virtual void ToggleSettingChanged(std::int32_t setting, bool newValue) {}
  virtual void RegionSettingChanged(std::int32_t newRegionIndex) {}
};

class SettingsManager : public GameSystem<ISettingsManagerListener>,
                        public ISaveable,
                        public IStateManagerListener,
                        public IProfileManagerListener,
                        public Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystemListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::SettingsManager;
  AERORIG_NESTED_ENUM(ESettingFlags, std::int32_t, (InAppNotificationsEnabled, 0), (PushNotificationsEnabled, 1),
                      (MusEnabled, 2), (SfxEnabled, 3), (VibrationGameplayEnabled, 4),
                      (VibrationUserInterfaceEnabled, 5), (FPSViewEnabled, 6), (HighlightRecordingEnabled, 7),
                      (PingViewEnabled, 8));
  static constexpr std::size_t kFlagCount = 9;
  static constexpr const char* SETTINGS_KEY = "SKV_SETTINGS";

  struct UserSettings {
    std::array<bool, kFlagCount> Toggles{};
    std::int32_t SelectedLanguage = 0;
    std::int32_t SelectedMatchmakingRegion = 0;
  };

  UserSettings Settings;

  void Initialise(const GameManagerConfig& config) override;
  void OnApplicationPause(bool pause) override;
  void Shutdown() override;

  bool QuerySettingByFlag(ESettingFlags flag) const;
  static bool GetDefaultToggleValue(ESettingFlags flag);
  // Stores the value; a change is announced and saved.
  void UpdateToggleSetting(ESettingFlags flag, bool newValue);
  void UpdateRegion(std::int32_t newRegion);
  void UpdateLanguage(std::int32_t newLanguage);
  void OpenSettings();
  // Closes the settings popup and saves.
  void CloseSettings();
  // The flag's label in the player's language; "Option" past the last flag.
  std::string GetSettingFriendlyName(ESettingFlags setting) const;
  void RefreshPushNotificationsSetting();
  // Whether the device lets the app show notifications; a device that cannot be asked counts as no.
  bool AreNotificationsEnabledInAppSettings() const;

  bool Save(SaveManager& saveManager) override;
  // Empty or "{}": false and the settings in memory stay. Otherwise the record replaces them
  // (a toggle list of the wrong length is repaired) and every toggle and the region are announced.
  bool Load(SaveManager& saveManager) override;

  void OnStateChanged(EnumValue oldState, EnumValue newState) override;
  void UserChanged() override;
  void OnPermissionStatusChanged(Quillarc::Framework::Systems::PushNotifications::PushPermissionStatus status) override;

  // The record's JSON text, and a record from one (throws on bad input).
  static std::string ToJson(const UserSettings& settings);
  static UserSettings FromJson(const std::string& text);

 private:
  void ResetToDefaults();
  void AnnounceAll();

  ManagerRef<IUIManager> _uiManager;
  ManagerRef<SaveManager> _saveManager;
  ManagerRef<StateManager> _stateManager;
  ManagerRef<ProfileManager> _profileManager;
  std::shared_ptr<Quillarc::Framework::Systems::PushNotifications::IPushNotificationSystem> _pushNotificationSystem;
  std::string m_settingsUserId;  // whose settings are in memory
};

static_assert(Platform::EnumCount<SettingsManager::ESettingFlags>() == SettingsManager::kFlagCount);

}  // namespace SKV::Managers
