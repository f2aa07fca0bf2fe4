#pragma once
// The race set-up: the race scene and level load and the ships reset; then the player joins
// the pre-race lobby, spectates a race already running, goes straight to the results, or,
// offline, races at once.

#include "game/core/states/race/GameplaySubState.hpp"
#include "game/track/levels/ILevelManagerListener.hpp"
#include "platform/engine/core/Event.hpp"

namespace Platform {
class Scene;
}

namespace SKV::States {

class NotStartedState : public GameplaySubState<ENone>, public Managers::ILevelManagerListener {
 public:
  static constexpr const char* GameSceneName = "GameScene";

  explicit NotStartedState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}
  ~NotStartedState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.NotStartedConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // The level manager's listener: a new target level is loaded at once; a loaded level runs
  // the after-level-loaded decision.
  void OnTargetLevelChanged(const LevelConfig* oldTargetLevel, const LevelConfig* newTargetLevel) override;
  void OnLevelLoaded(const LevelConfig* level) override;

  float ReadyTimer() const noexcept { return _readyTimer; }

 protected:
  void ResetState();
  void LoadGameScene();

  NotStartedConfig _config;
  float _readyTimer = 1.0f;

 private:
  void SetupRacingState();
  void HandleOnPostLevelLoaded();
  void OnSceneLoaded(Platform::Scene& scene);
  void UnsubscribeSceneLoaded();

  EnumValue _previousStateEnum;
  Platform::EventHandle _sceneLoadedHandle;
  bool _listening = false;
};

}  // namespace SKV::States
