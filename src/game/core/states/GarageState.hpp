#pragma once
// The garage: the player's ships, pilots, trails and emotes. Its screen and flow come with the menus; until then entering and leaving it
// change nothing.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class GarageState : public MenusSubState<ENone> {
 public:
  explicit GarageState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.GarageConfig; }

 protected:
  GarageConfig _config;
};

}  // namespace SKV::States
