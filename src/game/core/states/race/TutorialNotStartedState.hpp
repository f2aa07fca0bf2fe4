#pragma once
// The tutorial race's version of NotStartedState; the tutorial's own steps come with the tutorial.

#include "game/core/states/race/NotStartedState.hpp"

namespace SKV::States {

class TutorialNotStartedState : public NotStartedState {
 public:
  explicit TutorialNotStartedState(StateMachine<EGameplayState>& parentStateMachine) : NotStartedState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    NotStartedState::Initialise(state, config);
    _tutorialConfig = config.TutorialNotStartedConfig;
  }

 protected:
  TutorialNotStartedConfig _tutorialConfig;
};

}  // namespace SKV::States
