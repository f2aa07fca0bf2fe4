#pragma once
// What the game flow asks of the game's own audio manager.

#include "game/core/EnumValue.hpp"

namespace SKV::Managers {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;

  // Picks the mixer snapshot for a game-flow value; a value without one (or null) leaves the
  // mix as it is.
  virtual void SetMixByGameState(EnumValue state) = 0;
};

}  // namespace SKV::Managers
