#pragma once
// The garage's screen, and the back key that leaves the garage when no popup took it. The
// state clears the cover on the frame after the screen is up (or could not be made).

#include "game/core/managers/IUIManagerListener.hpp"
#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"

namespace SKV::UI {

class GarageStateScreens : public StateScreens, public Managers::IUIManagerListener {
 public:
  ~GarageStateScreens() override;
  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  void OnBackButtonPressed(UIElement* poppedPopup) override;
  UIElement* Screen() const noexcept { return m_garage.Get(); }

 private:
  void StopListening();

  ScreenSlot m_garage;
  bool m_listening = false;
};

}  // namespace SKV::UI
