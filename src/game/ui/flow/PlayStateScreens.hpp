#pragma once
// The race HUD of the Play state (and of the tutorial's): loaded into the Screens group when
// the state is entered and handed to the state, its sliding pieces put away when the player
// finishes online, taken down when the state is left.

#include "game/core/states/GameFlowStates.hpp"
#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::States {
class PlayState;
}

namespace SKV::UI {

class PlayScreen;

class PlayStateScreens : public StateScreens {
 public:
  explicit PlayStateScreens(EGameplayState state) : m_state(state) {}

  void Enter(EnumValue previous) override;
  void Update() override;
  void Exit(EnumValue next) override;

  PlayScreen* Screen() const noexcept { return m_screen.Get(); }

 private:
  States::PlayState* State() const;

  EGameplayState m_state;
  Platform::Ref<PlayScreen> m_screen;
  unsigned m_entries = 0;
  bool m_emotesShown = false;  // the emote joystick shows and the feed sits on this screen  // a screen that arrives for an earlier entry is not this one's
  bool m_piecesAway = false;
};

}  // namespace SKV::UI
