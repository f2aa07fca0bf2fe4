#pragma once
// The player's finishing place, shown for 5.25 s, with the stats of a public networked race;
// then the remaining racers are watched.

#include "game/core/states/race/GameplaySubState.hpp"

namespace SKV::States {

class PlacementState : public GameplaySubState<ENone> {
 public:
  static constexpr float ScreenTime = 5.25f;

  explicit PlacementState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.PlacementConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;

  float ScreenTimeElapsed() const noexcept { return screenTimeElapsed; }

 protected:
  PlacementConfig _config;
  float screenTimeElapsed = 0.0f;

 private:
  void UpdateStats();
};

}  // namespace SKV::States
