#pragma once
// The info popup the creation screens show when a creation or an invitation fails; its OK
// closes it and leaves the screen below as it was.

#include <memory>
#include <string>

#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace Quillarc::UI::Challenges {

inline void ShowErrorPopup(std::string text) {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  auto closeIt = [] {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
  };
  screens->PushScreen(ScreenType::InfoPopup,
                      std::make_shared<InfoPopupScreen::InfoPopupParam>(std::string(), std::move(text), screens->OK.ToString(),
                                                                        std::string(), closeIt, nullptr, "error",
                                                                        "store_init_failed", true, false));
}

}  // namespace Quillarc::UI::Challenges
