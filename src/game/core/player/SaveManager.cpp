/*
 * Passes records to and from the device preferences and tells the listeners how it went. Save and
 * Load call the record's own method, which calls back into SetValue or GetValue; both build their
 * key in StoredKey from the profile manager's current profile.
 */
#include "game/core/player/SaveManager.hpp"

#include <exception>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace SKV::Managers {

void SaveManager::Initialise(const GameManagerConfig& config) {
  _profileManager = GameManager::Get<ProfileManager>();
  saveEnvironmentPrefix = Platform::Application::isDebugBuild() ? kDebugPrefix : kReleasePrefix;
  GameSystem::Initialise(config);
}

std::optional<std::string> SaveManager::StoredKey(std::string_view key) const {
  const Quillarc::Framework::Services::UserProfile::UserPublicProfile* profile = nullptr;
  if (!_profileManager || !_profileManager->TryGetProfile(profile)) return std::nullopt;
  // In a debug build, user "u42" and key "SKV_STATS" give "DBGu42SKV_STATS". Changing any of the
  // three parts, or their order, makes existing records unreachable.
  return saveEnvironmentPrefix + profile->UserId() + std::string(key);
}

bool SaveManager::SetValue(std::string_view key, std::string_view value) {
  std::optional<std::string> stored = StoredKey(key);
  if (!stored) return false;
  return Platform::Preferences::SetString(*stored, value);
}

std::string SaveManager::GetValue(std::string_view key) const {
  std::optional<std::string> stored = StoredKey(key);
  if (!stored) return {};
  return Platform::Preferences::GetString(*stored, "");
}

bool SaveManager::Save(ISaveable& saveable) {
  bool saved = false;
  // Caught here so that listeners hear exactly one of the two outcomes and callers need no
  // handler.
  try {
    saved = saveable.Save(*this);
  } catch (...) {
    Platform::Console::LogError("[SaveManager] saving a record failed: " +
                                Quillarc::Framework::ExceptionText(std::current_exception()));
  }
  if (saved)
    Listeners().Dispatch<&ISaveManagerListener::OnSaved>(&saveable);
  else
    Listeners().Dispatch<&ISaveManagerListener::OnSaveFailed>(&saveable);
  return saved;
}

bool SaveManager::Load(ISaveable& saveable) {
  bool loaded = false;
  try {
    loaded = saveable.Load(*this);
  } catch (...) {
    // The record keeps what it held.
    Platform::Console::LogError("[SaveManager] loading a record failed: " +
                                Quillarc::Framework::ExceptionText(std::current_exception()));
  }
  // A record may also return false because nothing is stored, as SettingsManager::Load does, so
  // OnLoadFailed does not always mean an error.
  if (loaded)
    Listeners().Dispatch<&ISaveManagerListener::OnLoaded>(&saveable);
  else
    Listeners().Dispatch<&ISaveManagerListener::OnLoadFailed>(&saveable);
  return loaded;
}

}  // namespace SKV::Managers
