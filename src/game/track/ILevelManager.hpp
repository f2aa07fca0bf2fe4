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
};

}  // namespace SKV::Managers
