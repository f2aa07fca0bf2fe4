#pragma once
// The tutorial race's set-up: the race scene loads, then the tutorial level; once the level
// and its default rules are in place the tutorial starts. It never jumps to the race when a
// level finishes loading, nor follows a changed target level: only its own checks move it on,
// and each failed check is logged every frame.

#include "game/core/states/race/NotStartedState.hpp"

namespace SKV::States {

class TutorialNotStartedState : public NotStartedState {
 public:
  explicit TutorialNotStartedState(StateMachine<EGameplayState>& parentStateMachine) : NotStartedState(parentStateMachine) {}
  ~TutorialNotStartedState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    NotStartedState::Initialise(state, config);
    _config = config.TutorialNotStartedConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;
  void OnTargetLevelChanged(const LevelConfig*, const LevelConfig*) override {}
  void OnLevelLoaded(const LevelConfig*) override {}

  // Tests every start condition in order; true when the tutorial started.
  bool UpdateCheckTransition();
  bool RequestedTutorial() const noexcept { return _requestedTutorial; }

 protected:
  TutorialNotStartedConfig _config;
  bool _requestedTutorial = false;

 private:
  void RequestTutorialLevel();
  void Unsubscribe();

  Platform::EventHandle _sceneLoaded;
};

}  // namespace SKV::States
