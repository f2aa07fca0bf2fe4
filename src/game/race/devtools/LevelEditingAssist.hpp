#pragma once
// Placed in editing scenes beside the game root; it holds the game root and the state
// manager for the editor tooling and has no behaviour of its own in the game.

#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

namespace Managers {
class StateManager;
}

class LevelEditingAssist final : public Platform::Behaviour {
 public:
  Platform::Ref<GameManager> _gameManager;
  ManagerRef<Managers::StateManager> _stateManager;
};

}  // namespace SKV
