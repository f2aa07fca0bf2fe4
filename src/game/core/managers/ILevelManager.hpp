#pragma once
// What the rest of the game asks of the levels.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/ILevelManagerListener.hpp"
#include "game/core/managers/LevelFilter.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class ILevelManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::LevelManager;
  virtual ~ILevelManager() = default;
  // The loaded level, or null.
  virtual const LevelConfig* CurrentLevel() const = 0;
  // Nulls and duplicates are ignored.
  virtual void AddListener(ILevelManagerListener* listener) = 0;
  virtual void RemoveListener(ILevelManagerListener* listener) = 0;

  // The level to load next, or null; setting it (even to the same level) tells the
  // listeners. Without levels there is none to set.
  virtual const LevelConfig* TargetLevel() const { return nullptr; }
  virtual void SetTargetLevel(const LevelConfig* level) {}
  // The level's index in the level list, -1 when absent.
  virtual int GetLevelId(const LevelConfig* level) const { return -1; }
  // The level of the tutorial race (one of the levels, by its scene), or null.
  virtual const LevelConfig* TutorialLevel() const { return nullptr; }

  // The full level list; a level's index here is its id.
  virtual const std::vector<LevelConfig>& Levels() const {
    static const std::vector<LevelConfig> none;
    return none;
  }
  // The approved multiplayer levels, in list order.
  virtual std::vector<const LevelConfig*> GetApprovedMultiplayerLevels() const {
    std::vector<const LevelConfig*> levels;
    for (const LevelConfig& level : Levels())
      if (level.IsMultiplayer && level.IsApproved) levels.push_back(&level);
    return levels;
  }
  virtual void UnloadCurrentLevel() {}
  // A load or unload is under way.
  virtual bool IsChangingLevel() const { return false; }
  // Loads the target level in place of the current one.
  virtual void SwitchToTargetLevel() {}
  // The next fitting level after the start, wrapping round to the start itself; -1 when none
  // fits.
  virtual std::int32_t GetNextLevelId(std::int32_t startLevelId, LevelFilter filter) const { return -1; }

  // The signed-in player's weights for the random level roll, by scene name; null when the
  // manager keeps none. Load and Save go through the save manager's per-user record.
  virtual std::map<std::string, std::int32_t>* LevelWeightsByScene() { return nullptr; }
  virtual bool LoadLevelSelectWeights() { return false; }
  virtual bool SaveLevelSelectWeights() { return false; }
};

}  // namespace SKV::Managers
