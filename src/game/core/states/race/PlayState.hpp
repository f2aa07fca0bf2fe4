#pragma once
// Racing: entered from the lobby (or the set-up, offline) it starts the ships; it leaves the
// race after 30 s of bad connection, and when the player's ship finishes it starts the end
// countdown and moves on: to the results offline, to the placement screen networked.

#include "game/core/states/race/GameplaySubState.hpp"
#include "game/core/managers/IPlayScreen.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace SKV::States {

class PlayState : public GameplaySubState<ENone> {
 public:
  static constexpr float KickPing = 600.0f;
  static constexpr float TimeoutFromPingDelay = 30.0f;
  static constexpr float HighPing = 350.0f;

  explicit PlayState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.PlayConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // The race HUD screen, or null.
  UI::IPlayScreen* PlayScreen() const noexcept { return _playScreen.Get(); }
  void SetPlayScreen(UI::IPlayScreen* screen) noexcept { _playScreen = screen; }
  float TimeoutFromPing() const noexcept { return m_timeoutFromPing; }

 protected:
  virtual void FinishLevelOffline();

  PlayConfig _config;
  Platform::Ref<UI::IPlayScreen> _playScreen;
  EGameplayState _previousState = EGameplayState::None;
  float m_toPlacementSceneLingerTime = 1.0f;
  float m_timeoutFromPing = 0.0f;

 private:
  void StartShips();
  Platform::Routine ShowScreenAfterLinger();
  void ConnectionCheck();
  void FinishCheck();
};

}  // namespace SKV::States
