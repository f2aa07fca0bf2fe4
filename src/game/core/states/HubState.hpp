#pragma once
// The hub: the menus' home screen. Entering it saves the player's stats, starts the garage
// ambience and the menu music and clears the transition cover; the screens' side shows the
// main menu and, when the last race ended by a time-out, the popup that says why.

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class HubState : public MenusSubState<ENone> {
 public:
  explicit HubState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.HubConfig; }
  void Enter(EnumValue previousState) override;
  void Exit(EnumValue nextState) override;

  // Set by whoever sends the player to the hub to see the season pass (the results screen);
  // the hub's screen opens the season pass when it finds it set.
  static inline bool ShowSeasonPassOnEnter = false;

 protected:
  HubConfig _config;
};

}  // namespace SKV::States
