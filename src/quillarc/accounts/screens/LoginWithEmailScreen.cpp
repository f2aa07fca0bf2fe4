/*
 * Requests a login code for the typed address and opens the verification screen once the code has
 * been sent. The screen is registered with the authentication system between OnEnable and
 * OnDisable, and its own pointer marks the request as its own. Validate decides whether the login
 * button can be used, and OnLoginButtonPressed repeats that check before sending. On a failure the
 * popup closes back to this screen, so the player can try again.
 */
#include "quillarc/accounts/screens/LoginWithEmailScreen.hpp"

#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/accounts/screens/VerificationScreen.hpp"
#include "quillarc/auth/EmailValidation.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Systems::Authentication::AuthVerificationType;

void LoginWithEmailScreen::OnEnable() {
  if (auto auth = FindAuthentication()) {
    auth->AddListener(this);
    m_registered = auth;
  }
  if (_emailInput && _emailInput->InputField()) _emailInput->InputField()->SetTextWithoutNotify(_lastEmail);
  // The text was set without a notification, so the change handler does not run and the mark and
  // button are updated here.
  Validate(_lastEmail);
}

void LoginWithEmailScreen::OnDisable() {
  _lastEmail.clear();
  if (_emailInput && _emailInput->InputField()) _emailInput->InputField()->SetTextWithoutNotify("");
  Validate("");
  // The listener is removed only while the SDK root still exists; the reference is released either
  // way.
  if (m_registered && QuillarcSdk::Instance()) m_registered->RemoveListener(this);
  m_registered.reset();
}

std::string LoginWithEmailScreen::FieldText() const {
  return _emailInput && _emailInput->InputField() ? _emailInput->InputField()->text() : std::string();
}

void LoginWithEmailScreen::Validate(const std::string& text) {
  _isEmailValid = EmailValidation::IsEmailValid(text);
  if (_emailInput) _emailInput->SetIsValid(_isEmailValid);
  if (_loginButton) _loginButton->SetInteractable(_isEmailValid);
}

void LoginWithEmailScreen::ValueChangedLoginText(const std::string& text) { Validate(text); }

void LoginWithEmailScreen::EndEditLoginText(const std::string&, bool endedByDoneKey) {
  // Done takes the same path as the button, which is why validity is checked there and not left to
  // the button's state.
  if (endedByDoneKey) OnLoginButtonPressed();
}

void LoginWithEmailScreen::OnLoginButtonPressed() {
  const std::string text = FieldText();
  Validate(text);
  if (!_isEmailValid || _isLoginOperationRunning) return;
  _lastEmail = text;
  // Set before the send, so that a completion raised during the call still has the last word on
  // the flag.
  _isLoginOperationRunning = true;
  Wheel(true);
  // Once the request has started, the wheel and the flag are left for OnSendEmailCodeCompleted to
  // clear; the lines below handle a send that did not start.
  if (m_registered && m_registered->SendEmailCode(text, AuthVerificationType::Login, false, this)) return;
  Wheel(false);
  PushInfoPopup({Text(&ScreenManager::INVALID_CODE_TITLE), Text(&ScreenManager::ERROR_INTERNET), Text(&ScreenManager::OK),
                 std::string(), [] { Pop(); }, nullptr, "error", "auth_conflict"});
  _isLoginOperationRunning = false;
}

void LoginWithEmailScreen::OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this) return;
  Wheel(false);
  if (result.Error() != AuthenticationError::None) {
    UI::AuthenticationUIUtil::ShowErrorPopup(result, [] { Pop(); }, nullptr, Text(&ScreenManager::OK), std::string());
  } else {
    // The root's verification state is set before the push, so it is in place when the
    // verification screen opens.
    if (QuillarcSdk* root = QuillarcSdk::Instance()) {
      root->SetParentVerification(ScreenName);
      root->SetFromLoading(0);
    }
    Push(ScreenType::VerificationScreen,
         std::make_shared<VerificationScreen::VerificationScreenParam>(FieldText(), AuthVerificationType::Login));
  }
  _isLoginOperationRunning = false;
}

}  // namespace Quillarc
