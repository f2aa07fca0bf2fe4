#pragma once
// The offline track choice. Its screen comes with the interface, which makes the screen's level
// buttons from this state's configuration once the screen is loaded.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class LevelSelectState : public MenusSubState<ENone> {
 public:
  explicit LevelSelectState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.LevelSelectConfig; }
  const LevelSelectConfig& Config() const noexcept { return _config; }

 protected:
  LevelSelectConfig _config;
};

}  // namespace SKV::States
