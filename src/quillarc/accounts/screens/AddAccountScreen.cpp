/*
 * Offers the two ways to add an account: pushing the login modal, or having the authentication
 * system create a guest. The guest path registers this screen as a listener, passes its own
 * pointer as the operation's context and waits for OnSignInCompleted. Both paths end on the
 * profile screen when they succeed.
 */
#include "quillarc/accounts/screens/AddAccountScreen.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Screen.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"
#include "quillarc/root/account/LoginModal.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;
using Platform::UI::TextAlignmentOptions;

void AddAccountScreen::Start() {
  if (!_titleText) return;
  const bool portrait = Platform::Screen::width() < Platform::Screen::height();
  _titleText->SetAlignment(portrait ? TextAlignmentOptions::Center : TextAlignmentOptions::Left);
}

void AddAccountScreen::OnDestroy() { Unregister(); }

void AddAccountScreen::OnLoginButtonPressed() {
  Push(ScreenType::ModalLogin, std::make_shared<UI::LoginModal::LoginModalScreenParam>(
                                   UI::LoginFlow::LoginToAccount, [] { Change(ScreenType::ProfileScreen); }, true));
}

void AddAccountScreen::OnCreateAccountButtonPressed() {
  Wheel(true);
  // Drops a registration left from an earlier press, so repeated presses don't add the listener
  // twice.
  Unregister();
  auto auth = FindAuthentication();
  if (auth) {
    auth->AddListener(this);
    m_registered = auth;
  }
  // A false return means the creation did not start, so the wheel is taken down here rather than
  // in the completion.
  if (!auth || !auth->CreateGuestAccount(this)) {
    Wheel(false);
    Platform::Console::LogError("Failed to create and sign into a new guest account.");
    PushErrorPopup();
  }
}

void AddAccountScreen::OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {
  // Listeners also hear of operations begun elsewhere; only the one started with this screen as
  // its context is handled.
  if (context != this) return;
  Unregister();
  Wheel(false);
  if (result.Error() == AuthenticationError::None) {
    Change(ScreenType::ProfileScreen);
    return;
  }
  Platform::Console::LogError("Failed to sign into new guest account: " + result.ErrorMessage().value_or(""));
  UI::AuthenticationUIUtil::ShowErrorPopup(result, [] { Pop(); }, nullptr, Text(&ScreenManager::PROFILE_LIMIT_REACHED_OK),
                                           std::string());
}

// Removes the listener from the system it was added to, and does nothing when no registration is
// held.
void AddAccountScreen::Unregister() {
  if (m_registered) m_registered->RemoveListener(this);
  m_registered.reset();
}

}  // namespace Quillarc
