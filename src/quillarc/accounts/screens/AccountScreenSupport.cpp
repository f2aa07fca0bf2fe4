/*
 * Wraps the screen manager for the account screens. The helpers fetch the manager at the time of
 * the call and do nothing without one, so callers need no check of their own.
 */
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"

#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace Quillarc::AccountScreens {

std::shared_ptr<Auth::IAuthenticationSystem> FindAuthentication() {
  return QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
}

void Wheel(bool on) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowSpinningWheel(on);
}

void Push(ScreenType type, SDKScreen::Param param) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PushScreen(type, std::move(param), nullptr, "push");
}

void Change(ScreenType type, SDKScreen::Param param) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ChangeScreen(type, std::move(param));
}

void Pop() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

void PushErrorPopup() { Push(ScreenType::ErrorPopup); }

// The text is named by a pointer to member, as in Text(&ScreenManager::RETRY), so the caller needs
// no manager in hand and a missing one gives an empty string.
std::string Text(Platform::LocalizedString ScreenManager::*term) {
  ScreenManager* screens = ScreenManager::Instance();
  return screens ? (screens->*term).ToString() : std::string();
}

// Takes the popup by value and moves its parts into the parameter, so the texts and actions are
// not copied a second time. The two closing flags are fixed here and cannot be chosen by the
// caller.
void PushInfoPopup(InfoPopup popup) {
  Push(ScreenType::InfoPopup,
       std::make_shared<InfoPopupScreen::InfoPopupParam>(
           std::move(popup.title), std::move(popup.text), std::move(popup.ok), std::move(popup.cancel),
           std::move(popup.okAction), std::move(popup.cancelAction), std::move(popup.type), std::move(popup.context),
           false, false));
}

}  // namespace Quillarc::AccountScreens
