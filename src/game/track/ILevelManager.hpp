#pragma once
// What the rest of the game asks of the levels.

#include "game/core/ManagerConfigs.hpp"
#include "game/track/ILevelManagerListener.hpp"

namespace SKV::Managers {

class ILevelManager {
 public:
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
};

}  // namespace SKV::Managers
