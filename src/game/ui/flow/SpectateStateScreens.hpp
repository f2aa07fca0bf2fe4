#pragma once
// The spectate screen of the Spectate state (and of the tutorial's): its leaderboard built on
// entry and refreshed every frame, the watched racer's name and lap fed to it, its buttons
// wired to the state's watching.

#include "game/core/states/GameFlowStates.hpp"
#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::States {
class SpectateState;
}

namespace SKV::UI {

class SpectateScreen;

class SpectateStateScreens : public StateScreens {
 public:
  explicit SpectateStateScreens(EGameplayState state) : m_state(state) {}

  void Enter(EnumValue previous) override;
  void Update() override;
  void Exit(EnumValue next) override;
  SpectateScreen* Screen() const noexcept { return m_screen.Get(); }

 private:
  States::SpectateState* State() const;

  EGameplayState m_state;
  Platform::Ref<SpectateScreen> m_screen;
  unsigned m_entries = 0;
  bool m_emotesShown = false;  // the emote joystick shows and the feed sits on this screen
  Platform::EventHandle m_switchHandle;
};

}  // namespace SKV::UI
