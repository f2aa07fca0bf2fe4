#pragma once
// What the game core asks of the levels.

#include "game/core/ManagerConfigs.hpp"

namespace SKV::Managers {

class ILevelManager {
 public:
  virtual ~ILevelManager() = default;
  // The loaded level, or null.
  virtual const LevelConfig* CurrentLevel() const = 0;
};

}  // namespace SKV::Managers
