#include "quillarc/accounts/screens/LogoutButton.hpp"

#include "platform/engine/core/Ref.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"

namespace Quillarc {

using namespace AccountScreens;

void LogoutButton::OnLogoutButtonPressed() {
  PushInfoPopup({LOGOUT_USER_INFO.ToString(), LOGOUT_USER_PROMPT.ToString(), DELETE_USER_OK.ToString(),
                 DELETE_USER_CANCEL.ToString(),
                 [self = Platform::Ref<LogoutButton>(this)] {
                   if (LogoutButton* button = self.Get()) button->SignOut();
                 },
                 [] { Pop(); }, "input", "logout_account"});
}

void LogoutButton::SignOut() {
  auto auth = FindAuthentication();
  if (auth && auth->SignOut(true, true, this)) {
    // The prompt, then the screen it was opened from.
    Pop();
    Pop();
    return;
  }
  // A refused sign-out leaves the player where they were, told why: the prompt goes first
  // so that the error popup is not closed with it.
  Pop();
  PushErrorPopup();
}

}  // namespace Quillarc
