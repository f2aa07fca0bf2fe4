#pragma once
// The tutorial race's version of SpectateState; the tutorial's own steps come with the tutorial.

#include "game/core/states/race/SpectateState.hpp"

namespace SKV::States {

class TutorialSpectateState : public SpectateState {
 public:
  explicit TutorialSpectateState(StateMachine<EGameplayState>& parentStateMachine) : SpectateState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    SpectateState::Initialise(state, config);
    _tutorialConfig = config.TutorialSpectateConfig;
  }

 protected:
  TutorialSpectateConfig _tutorialConfig;
};

}  // namespace SKV::States
