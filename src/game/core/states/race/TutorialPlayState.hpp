#pragma once
// The tutorial race: the race state with the tutorial HUD, no emotes, and a parts runner made
// from its template once the HUD is up, which drives the lessons. The offline finish ends
// the tutorial: the player's place is kept and the flow moves to TutorialSpectate.

#include "game/core/states/race/ITutorialParts.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "platform/engine/core/Event.hpp"

namespace Platform {
class GameObject;
}

namespace SKV::States {

class TutorialPlayState : public PlayState {
 public:
  explicit TutorialPlayState(StateMachine<EGameplayState>& parentStateMachine) : PlayState(parentStateMachine) {}
  ~TutorialPlayState() override;

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    PlayState::Initialise(state, config);
    _config = config.TutorialPlayConfig;
  }

  void Enter(EnumValue previousState) override;
  void Update() override;
  void Exit(EnumValue nextState) override;

  // The runner of the running tutorial on this device, or null outside it.
  ITutorialPartsRunner* PartsRunner() const noexcept { return _runner; }
  static ITutorialPartsRunner* TutorialPartRunner();
  // Raised once per entry when the tutorial race has finished.
  Platform::Event<>& OnTutorialPlayStateEnded() noexcept { return _onEnded; }
  // This device's tutorial play state, or null without a game root.
  static TutorialPlayState* Current();
  bool CreatingRunner() const noexcept { return _createRunner; }

 protected:
  void FinishLevelOffline() override;

  TutorialPlayConfig _config;
  bool _transitioningToTutorial = false;

 private:
  void CreateRunner();
  void DestroyRunner();

  bool _createRunner = false;  // a runner creation waits for the HUD
  ITutorialPartsRunner* _runner = nullptr;
  Platform::Ref<Platform::GameObject> _runnerObject;
  Platform::Event<> _onEnded;
};

}  // namespace SKV::States
