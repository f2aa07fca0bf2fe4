#pragma once
// The pre-race lobby and the start countdown. Its screens and countdown come with the race;
// until then entering and leaving it change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class ReadyState : public GameplaySubState<ENone> {
 public:
  explicit ReadyState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.ReadyConfig;
  }

 protected:
  ReadyConfig _config;
};

}  // namespace SKV::States
