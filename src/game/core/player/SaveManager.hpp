#pragma once
// The game's per-user store: short strings (JSON records as a rule) in the device preferences
// under "DBG" or "REL" + the signed-in user's id + the record key, so two accounts on one
// device, or a development and a release build, never share a record.
//
// It reads and writes only while the profile manager holds the signed-in player's public
// profile. Before that a write is refused (reported as not stored) and a read gives the
// empty string.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/player/ISaveManagerListener.hpp"
#include "game/core/player/ISaveable.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class ProfileManager;

class SaveManager : public GameSystem<ISaveManagerListener> {
 public:
  static constexpr EManagers kManagerSlot = EManagers::SaveManager;
  static constexpr const char* kDebugPrefix = "DBG";
  static constexpr const char* kReleasePrefix = "REL";

  void Initialise(const GameManagerConfig& config) override;

  // Stores the value under the loaded user's key for `key`; false when no profile is loaded
  // or the device store refused it.
  bool SetValue(std::string_view key, std::string_view value);
  // The loaded user's value for `key`; empty when there is none or no profile is loaded.
  std::string GetValue(std::string_view key) const;

  // Runs the record's own save or load, tells the listeners how it went and returns it. A
  // record that throws is logged and counts as failed.
  bool Save(ISaveable& saveable);
  bool Load(ISaveable& saveable);

  const std::string& SaveEnvironmentPrefix() const noexcept { return saveEnvironmentPrefix; }
  // The device key of a record of the loaded user; none without a profile.
  std::optional<std::string> StoredKey(std::string_view key) const;

 private:
  std::string saveEnvironmentPrefix = kReleasePrefix;
  ManagerRef<ProfileManager> _profileManager;
};

// Writes a list as a JSON object (a wrapper no record needs today).
template <typename T>
class Serialization {
 public:
  explicit Serialization(std::vector<T> target) : target(std::move(target)) {}
  std::vector<T> ToList() const { return target; }

  std::vector<T> target;
};

}  // namespace SKV::Managers
