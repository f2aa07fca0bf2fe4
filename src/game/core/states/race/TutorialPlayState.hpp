#pragma once
// The tutorial race's version of PlayState; the tutorial's own steps come with the tutorial.

#include "game/core/states/race/PlayState.hpp"

namespace SKV::States {

class TutorialPlayState : public PlayState {
 public:
  explicit TutorialPlayState(StateMachine<EGameplayState>& parentStateMachine) : PlayState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    PlayState::Initialise(state, config);
    _tutorialConfig = config.TutorialPlayConfig;
  }

 protected:
  TutorialPlayConfig _tutorialConfig;
};

}  // namespace SKV::States
