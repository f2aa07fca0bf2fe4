#pragma once
// After the tutorial race: the camera watches the player's own ship from one angle, the
// tutorial level's end sequence opens its dialogue, and once its last line closes the player
// leaves the race for the hub. A first-time player is given the starting ship and moves on
// to their first online race; a replay changes neither. It runs none of the spectate state's
// own steps: no racers to switch between, no results.

#include "game/core/states/race/ITutorialParts.hpp"
#include "game/core/states/race/SpectateState.hpp"

namespace SKV::States {

class TutorialSpectateState : public SpectateState {
 public:
  explicit TutorialSpectateState(StateMachine<EGameplayState>& parentStateMachine) : SpectateState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    SpectateState::Initialise(state, config);
    _config = config.TutorialSpectateConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue) override {}
  void SwitchPlayer() override {}

  bool IsFirstTimePlayingTutorial() const noexcept { return _isFirstTimePlayingTutorial; }
  bool IsReturningToHub() const noexcept { return _isReturningToHub; }

 protected:
  TutorialSpectateConfig _config;
  bool _isFirstTimePlayingTutorial = false;
  bool _isReturningToHub = false;

 private:
  void ReturnToHub();
  ITutorialEndSequence* EndSequence();

  ITutorialEndSequence* _endSequence = nullptr;
  Platform::Ref<Platform::Object> _endSequenceObject;
};

}  // namespace SKV::States
