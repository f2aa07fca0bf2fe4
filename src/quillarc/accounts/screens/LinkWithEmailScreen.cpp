/*
 * Asks the authentication system to send a code to the typed address, then hands that address to
 * the verification screen. Typing goes through Validate, which keeps the field's mark and the link
 * button in step. The button and the Done key meet in LinkButtonPressed, which lets one request
 * run at a time. The answer arrives in OnSendEmailCodeCompleted, matched by this screen's pointer
 * as the context.
 */
#include "quillarc/accounts/screens/LinkWithEmailScreen.hpp"

#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/accounts/screens/VerificationScreen.hpp"
#include "quillarc/auth/EmailValidation.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Systems::Authentication::AuthVerificationType;

void LinkWithEmailScreen::OnEnable() {
  _authenticationSystem = FindAuthentication();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  if (_emailInput && _emailInput->InputField()) _emailInput->InputField()->SetTextWithoutNotify("");
  if (_linkButton) _linkButton->SetInteractable(_isEmailValid);
}

void LinkWithEmailScreen::OnDisable() {
  if (_emailInput && _emailInput->InputField()) _emailInput->InputField()->SetTextWithoutNotify("");
  if (!_authenticationSystem) return;
  // The listener goes first, so a completion caused by the cancel does not reach this screen. The
  // flag and the wheel are therefore reset here instead of in OnSendEmailCodeCompleted.
  _authenticationSystem->RemoveListener(this);
  if (_isOperationRunning) {
    _authenticationSystem->CancelCurrentOperations();
    _isOperationRunning = false;
    Wheel(false);
  }
}

std::string LinkWithEmailScreen::FieldText() const {
  return _emailInput && _emailInput->InputField() ? _emailInput->InputField()->text() : std::string();
}

void LinkWithEmailScreen::Validate(const std::string& text) {
  _isEmailValid = EmailValidation::IsEmailValid(text);
  if (_emailInput) _emailInput->SetIsValid(_isEmailValid);
  if (_linkButton) _linkButton->SetInteractable(_isEmailValid);
}

void LinkWithEmailScreen::ValueChangedEmailInput(const std::string& text) { Validate(text); }

void LinkWithEmailScreen::EndEditEmailInput(const std::string& text, bool endedByDoneKey) {
  if (endedByDoneKey && !text.empty()) LinkButtonPressed();
}

void LinkWithEmailScreen::LinkButtonPressed() {
  const std::string text = FieldText();
  // The Done key gets here without the button, so its disabled state is no guard; the current text
  // is checked again.
  Validate(text);
  if (!_isEmailValid || _isOperationRunning) return;
  Wheel(true);
  // With no authentication system this yields false, the same as a send that could not start, and
  // both end in the error popup.
  _isOperationRunning =
      _authenticationSystem && _authenticationSystem->SendEmailCode(text, AuthVerificationType::Signup, false, this);
  if (_isOperationRunning) return;
  Wheel(false);
  PushErrorPopup();
}

void LinkWithEmailScreen::OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this) return;
  Wheel(false);
  if (result.Error() != AuthenticationError::None) {
    // The popup, then this screen.
    UI::AuthenticationUIUtil::ShowErrorPopup(
        result,
        [] {
          Pop();
          Pop();
        },
        nullptr, Text(&ScreenManager::OK), std::string());
  } else {
    if (QuillarcSdk* root = QuillarcSdk::Instance()) {
      root->SetParentVerification(ScreenName);
      root->SetFromLoading(0);
    }
    // The address is read from the field while the parameter is built, before the push; OnDisable
    // empties the field.
    Push(ScreenType::VerificationScreen,
         std::make_shared<VerificationScreen::VerificationScreenParam>(FieldText(), AuthVerificationType::Signup));
  }
  _isOperationRunning = false;
}

}  // namespace Quillarc
