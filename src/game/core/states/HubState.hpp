#pragma once
// The hub: the menus' home screen. Its screen and flow come with the menus; until then entering and leaving it
// change nothing.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class HubState : public MenusSubState<ENone> {
 public:
  explicit HubState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.HubConfig; }

  // Set by whoever sends the player to the hub to see the season pass (the results screen);
  // the hub's screen opens the season pass when it finds it set.
  static inline bool ShowSeasonPassOnEnter = false;

 protected:
  HubConfig _config;
};

}  // namespace SKV::States
