#pragma once
// The contract of every game manager, as the game root drives it: initialised once in
// manager order, updated every rendered frame in that order, told of pause and quit, and
// shut down in reverse order when the root goes.

#include "game/core/root/EManagerState.hpp"

namespace SKV {
struct GameManagerConfig;
}

namespace SKV::Managers {

class IGameSystem {
 public:
  virtual ~IGameSystem() = default;

  virtual EManagerState State() const = 0;
  virtual void Initialise(const GameManagerConfig& config) = 0;
  virtual void Update() = 0;
  virtual void OnApplicationPause(bool pause) = 0;
  virtual void OnApplicationQuit() = 0;
  virtual void Shutdown() = 0;
};

}  // namespace SKV::Managers
