#pragma once
// Matchmaking's loading screen: shown once it is made, when the cover clears.

#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"

namespace SKV::UI {

class MatchMakingStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  UIElement* LoadingScreen() const noexcept { return m_loading.Get(); }

 private:
  ScreenSlot m_loading;
};

}  // namespace SKV::UI
