#pragma once
// The offline track choice's screen, kept between visits and shown again on each.

#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"

namespace SKV::UI {

class LevelSelectStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  UIElement* Screen() const noexcept { return m_levelSelect.Get(); }

 private:
  ScreenSlot m_levelSelect;
};

}  // namespace SKV::UI
