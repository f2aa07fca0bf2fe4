#pragma once
// What every account and profile screen does with the overlay: find the authentication
// system, switch the shared wheel, push, change and pop screens, and push the popups the
// screens show. All of it acts on the screen manager of the running overlay, if there is one.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::AccountScreens {

namespace Auth = Framework::Systems::Authentication;

// The registered authentication system, or null without a services root or such a system.
std::shared_ptr<Auth::IAuthenticationSystem> FindAuthentication();

void Wheel(bool on);
void Push(ScreenType type, SDKScreen::Param param = nullptr);
void Change(ScreenType type, SDKScreen::Param param = nullptr);
void Pop();
// The generic error popup: the screen type ErrorPopup without a parameter.
void PushErrorPopup();

// One of the screen manager's shared texts, read now; empty without a screen manager.
std::string Text(Platform::LocalizedString ScreenManager::*term);

// An info popup without back button, not destructive, with no icon.
struct InfoPopup {
  std::string title, text, ok, cancel;
  std::function<void()> okAction, cancelAction;
  std::string type, context;
};
void PushInfoPopup(InfoPopup popup);

}  // namespace Quillarc::AccountScreens
