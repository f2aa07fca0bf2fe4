#pragma once
// The hub's screens: the main menu, and, when the last race ended by a time-out, the popup
// that says why, shown once (the reason is cleared as it shows).

#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"

namespace SKV::UI {

class HubStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  UIElement* Screen() const noexcept { return m_mainMenu.Get(); }

 private:
  ScreenSlot m_mainMenu;
};

}  // namespace SKV::UI
