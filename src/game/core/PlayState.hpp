#pragma once
// Racing. Its screens and race logic come with the race; until then entering and leaving it
// change nothing.

#include "game/core/GameplaySubState.hpp"
#include "game/ui/IPlayScreen.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV::States {

class PlayState : public GameplaySubState<ENone> {
 public:
  explicit PlayState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {}

  void Initialise(GameplayState& state, const GameplayConfig& config) override {
    GameplaySubState::Initialise(state, config);
    _config = config.PlayConfig;
  }

  // The race HUD screen, or null.
  UI::IPlayScreen* PlayScreen() const noexcept { return _playScreen.Get(); }
  void SetPlayScreen(UI::IPlayScreen* screen) noexcept { _playScreen = screen; }

 protected:
  PlayConfig _config;
  Platform::Ref<UI::IPlayScreen> _playScreen;
};

}  // namespace SKV::States
