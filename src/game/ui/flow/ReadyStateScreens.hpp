#pragma once
// The pre-race lobby of the Ready state: loaded when the state is entered and prepared with the
// wait left, its rows and wait timer refreshed every frame, its sliding pieces put away when
// the start countdown begins, and taken down once the countdown reads 3 or the state is left.
// The lobby's start button starts the countdown through the state.

#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::States {
class ReadyState;
}

namespace SKV::UI {

class PregameLobbyScreen;

class ReadyStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Update() override;
  void Exit(EnumValue next) override;
  PregameLobbyScreen* Screen() const noexcept { return m_screen.Get(); }

 private:
  States::ReadyState* State() const;
  void TakeDown();

  Platform::Ref<PregameLobbyScreen> m_screen;
  unsigned m_entries = 0;
  bool m_countdownSeen = false;
  Platform::EventHandle m_playHandle;
};

}  // namespace SKV::UI
