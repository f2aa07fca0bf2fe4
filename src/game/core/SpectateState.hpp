#pragma once
// Watching the racers who are still going. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class SpectateState : public GameplaySubState<ENone> {
 public:
  explicit SpectateState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.SpectateConfig;
  }

 protected:
  SpectateConfig _config;
};

}  // namespace SKV::States
