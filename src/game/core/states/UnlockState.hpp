#pragma once
// The reveal of a newly unlocked item. Its screen and flow come with the menus; until then entering and leaving it
// change nothing.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class UnlockState : public MenusSubState<ENone> {
 public:
  explicit UnlockState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.UnlockConfig; }

 protected:
  UnlockConfig _config;
};

}  // namespace SKV::States
