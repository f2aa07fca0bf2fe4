#pragma once
// Racing. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"

namespace SKV::States {

class PlayState : public GameplaySubState<ENone> {
 public:
  explicit PlayState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.PlayConfig;
  }

 protected:
  PlayConfig _config;
};

}  // namespace SKV::States
