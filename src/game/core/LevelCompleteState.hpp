#pragma once
// The results of a race. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class LevelCompleteState : public GameplaySubState<ENone> {
 public:
  explicit LevelCompleteState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.LevelCompleteConfig;
  }

 protected:
  LevelCompleteConfig _config;
};

}  // namespace SKV::States
