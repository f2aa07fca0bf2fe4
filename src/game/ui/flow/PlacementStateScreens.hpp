#pragma once
// The placement screen of the Placement state: up when the state is entered, down when it is
// left.

#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class PlacementScreen;

class PlacementStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  PlacementScreen* Screen() const noexcept { return m_screen.Get(); }

 private:
  Platform::Ref<PlacementScreen> m_screen;
};

}  // namespace SKV::UI
