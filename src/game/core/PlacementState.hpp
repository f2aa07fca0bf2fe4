#pragma once
// The player's finishing place, shown after the line. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class PlacementState : public GameplaySubState<ENone> {
 public:
  explicit PlacementState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.PlacementConfig;
  }

 protected:
  PlacementConfig _config;
};

}  // namespace SKV::States
