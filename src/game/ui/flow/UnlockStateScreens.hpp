#pragma once
// The reveal of an unlocked item: its screen is made hidden, the cover clears, and once it
// has cleared the screen shows and the back key works again.

#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"

namespace SKV::UI {

class UnlockStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  UIElement* Screen() const noexcept { return m_unlock.Get(); }

 private:
  ScreenSlot m_unlock;
  unsigned m_entries = 0;
};

}  // namespace SKV::UI
