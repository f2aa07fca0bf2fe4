#pragma once
// The offline track choice. Its screen and flow come with the menus; until then entering and leaving it
// change nothing.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class LevelSelectState : public MenusSubState<ENone> {
 public:
  explicit LevelSelectState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.LevelSelectConfig; }

 protected:
  LevelSelectConfig _config;
};

}  // namespace SKV::States
