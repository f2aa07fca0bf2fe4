/*
 * Turns a tap on a stored account into opening the profile or a sign-in. SignIn and StartOrResume
 * are given this button as their context, and the shared wheel turns from a started operation
 * until OnSignInCompleted hears that context again.
 */
#include "quillarc/accounts/screens/AccountButton.hpp"

#include "platform/engine/core/Ref.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Systems::Authentication::AuthenticationState;

void AccountButton::Start() {
  _authenticationSystem = FindAuthentication();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
}

void AccountButton::OnDestroy() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

void AccountButton::OnAccountButtonClicked() {
  if (!_authenticationSystem) _authenticationSystem = FindAuthentication();
  if (!_authenticationSystem) {
    PushErrorPopup();
    return;
  }
  auto active = _authenticationSystem->CurrentActiveAccount();
  // The matching id is not enough: an active account that is not in the authenticated state is
  // signed in like any other.
  if (_authenticationSystem->CurrentState() == AuthenticationState::Authenticated && active &&
      active->Id() == _accountID) {
    Change(ScreenType::ProfileScreen);
    return;
  }
  if (_authenticationSystem->SignIn(_accountID, {}, this))
    Wheel(true);
  else
    PushErrorPopup();
}

void AccountButton::OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {
  // Several account buttons can listen to the same system, so each one reacts only to the sign-in
  // it started itself.
  if (context != this) return;
  Wheel(false);
  if (result.Error() == AuthenticationError::None)
    Change(ScreenType::ProfileScreen);
  else
    ShowFailurePrompt(result);
}

void AccountButton::ShowFailurePrompt(const AuthenticationResult& result) {
  const bool connection = UI::AuthenticationUIUtil::IsGeneralConnectionError(result);
  UI::AuthenticationUIUtil::ShowErrorPopup(
      result, [self = Platform::Ref<AccountButton>(this), result] {
        if (AccountButton* button = self.Get()) button->Retry(result);
      },
      nullptr, Text(connection ? &ScreenManager::RETRY : &ScreenManager::OK), std::string());
}

void AccountButton::Retry(const AuthenticationResult& result) {
  // The failure prompt is taken off first. If the retry cannot start, the same result is shown in
  // a new prompt.
  Pop();
  if (_authenticationSystem && _authenticationSystem->StartOrResume(this))
    Wheel(true);
  else
    ShowFailurePrompt(result);
}

}  // namespace Quillarc
