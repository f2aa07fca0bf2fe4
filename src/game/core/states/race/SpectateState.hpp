#pragma once
// Watching the remaining racers (or a race already under way) until every racer is done;
// 2 s after that, the results.

#include <memory>

#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/states/race/GameplaySubState.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class INetworkedShip;
}

namespace SKV::States {

class SpectateState : public GameplaySubState<ENone> {
 public:
  explicit SpectateState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}
  ~SpectateState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.SpectateConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // Watches the next racer that can be watched, wrapping round the loaded list.
  virtual void SwitchPlayer();
  // A game start was announced while watching: watch the racer at index 1.
  void OnMatchStart();
  // Watches the racer when it is loaded and can be watched.
  void TrySpectateShip(const INetworkedShip& ship);
  // A racer left the session: when it was the one watched, watch another.
  void UpdatePlayerLeft(std::int32_t networkId);

  // The index in the loaded list of the racer watched, -1 for none.
  std::int32_t CurrentSpectateIndex() const noexcept { return _currentSpectateIndex; }
  // The camera rig watching for this state; null before the first racer is watched.
  Managers::IRaceCamera* SpectateCamera() const noexcept { return _spectateCamera.Get(); }
  bool WeFinishedTheRace = false;
  // Once the end countdown ran out, racers owned elsewhere that still race are waited for
  // this long: an owner that never says its racer is done holds nobody's results back.
  static constexpr float kOwnersGrace = 3.0f;

 protected:
  SpectateConfig _config;
  float countdown = 2.0f;
  float countdownTimer = 2.0f;
  float m_pastEndCountdown = 0.0f;  // since the end countdown ran out
  bool isChangingState = false;
  bool _bossWasAlreadyInLevelComplete = false;
  std::int32_t _currentSpectateIndex = -1;
  std::int32_t _watchedNetId = 0;
  // The player's camera rig while it watches for this state.
  Platform::Ref<Managers::IRaceCamera> _spectateCamera;
  // The race's player-despawned notice is heard while this state is current. The notice lives
  // with the device's engine and may outlast the game root: the handler holds the state
  // weakly, so a racer torn down after the root tells nobody.
  std::shared_ptr<SpectateState*> _self = std::make_shared<SpectateState*>(this);
  Platform::EventHandle _playerLeftHandle;

 private:
  void Watch(std::int32_t index);
  void ResultsCheck();
  void UnsubscribePlayerLeft();
};

}  // namespace SKV::States
