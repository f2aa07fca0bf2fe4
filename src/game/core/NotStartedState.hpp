#pragma once
// The race set-up: the race scene and level load and the ships reset. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class NotStartedState : public GameplaySubState<ENone> {
 public:
  explicit NotStartedState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.NotStartedConfig;
  }

 protected:
  NotStartedConfig _config;
};

}  // namespace SKV::States
