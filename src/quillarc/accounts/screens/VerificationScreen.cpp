#include "quillarc/accounts/screens/VerificationScreen.hpp"

#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/accounts/screens/AccountSelectionScreen.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;

void VerificationScreen::OnEnable() {
  _authenticationSystem = FindAuthentication();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
}

void VerificationScreen::OnDisable() {
  if (!_authenticationSystem) return;
  _authenticationSystem->RemoveListener(this);
  if (!_isOperationRunning) return;
  _isOperationRunning = false;
  _authenticationSystem->CancelCurrentOperations();
  Wheel(false);
  // A login cut short: the account that was signed in before comes back.
  if (_authType == AuthVerificationType::Login) _authenticationSystem->StartOrResume(this);
}

void VerificationScreen::Begin(ScreenType, const Param& data) {
  auto* param = dynamic_cast<const VerificationScreenParam*>(data.get());
  if (!param) return;
  if (_emailText) _emailText->SetText(param->Email);
  _emailForVerification = param->Email;
  _authType = param->AuthType;
  _isOperationRunning = false;
}

void VerificationScreen::SubmitVerificationCode(const std::string& code) {
  if (_isOperationRunning) return;
  Wheel(true);
  _isOperationRunning = _authenticationSystem &&
                        _authenticationSystem->VerifyEmailCode(_emailForVerification, code, _authType, this);
  if (_isOperationRunning) return;
  Wheel(false);
  PushInfoPopup({Text(&ScreenManager::POPUP_NOTIFICATION_PROBLEM_TITLE),
                 Text(&ScreenManager::POPUP_NOTIFICATION_CONNECTION_LOST), Text(&ScreenManager::OK), std::string(),
                 [] { Pop(); }, nullptr, "error", "auth_conflict"});
}

void VerificationScreen::BackButonPressed() { Pop(); }

void VerificationScreen::OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType,
                                                    OperationContext context) {
  if (context != this) return;
  // The check has ended: leaving the screen from here on has nothing to cancel.
  _isOperationRunning = false;
  Wheel(false);
  auto showError = [&result] {
    UI::AuthenticationUIUtil::ShowErrorPopup(result, [] { Pop(); }, nullptr, Text(&ScreenManager::OK), std::string());
  };
  switch (result.Error()) {
    case AuthenticationError::None:
      Change(ScreenType::ProfileScreen);
      return;
    case AuthenticationError::DeviceLimitReached:
      Change(ScreenType::AccountSelectionScreen,
             std::make_shared<AccountSelectionScreen::AccountSelectionScreenParam>(true));
      showError();
      break;
    case AuthenticationError::InvalidCode:
    case AuthenticationError::InvalidRequest:
    case AuthenticationError::NotFound:
    case AuthenticationError::Expired:
      PushInfoPopup({_invalidCodeTitle.ToString(), _invalidCodeBody.ToString(), _tryLaterOk.ToString(), std::string(),
                     [] { Pop(); }, nullptr, "error", "invalid_verification_code"});
      break;
    default:
      showError();
      break;
  }
  if (_verificationCodeInput) _verificationCodeInput->ResetPassCode();
}

}  // namespace Quillarc
