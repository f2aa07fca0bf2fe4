#include "quillarc/root/account/LoginModal.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/auth/EmailValidation.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc::UI {

using Framework::Systems::Authentication::AuthenticationState;
using Quillarc::EmailValidation;
using Framework::Systems::Authentication::IAuthenticationSystem;
using Framework::Systems::Authentication::OperationContext;

namespace {

constexpr const char* kBusy = "[LoginModal] - Email can not be submitted while another asynchronous operation is running.";

void SetLabel(const Platform::Ref<Platform::UI::Text>& label, const Platform::LocalizedString& text) {
  if (label) label->SetText(text.ToString());
}

const char* Outcome(const LoginModal::AuthenticationResult& result) {
  return result.Error() == LoginModal::AuthenticationError::None ? "successfully" : "unsuccessfully";
}

// The server turned the device's stored session down: only a code proves the address now.
bool StoredSessionRefused(LoginModal::AuthenticationError error) {
  using Error = LoginModal::AuthenticationError;
  return error == Error::Unauthenticated || error == Error::Expired || error == Error::ReauthRequired ||
         error == Error::Forbidden || error == Error::NotFound;
}

}  // namespace

void LoginModal::Start() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  _authenticationSystem = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
}

void LoginModal::OnDestroy() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

void LoginModal::OnEnable() { ChangeStateWithReturn(LoginState::EmailEntry); }

void LoginModal::Begin(ScreenType prevScreenType, const Param& data) {
  LoginFlow flow = LoginFlow::LoginToAccount;
  if (auto* param = dynamic_cast<const LoginModalScreenParam*>(data.get())) {
    _skipConfirmationScreen = param->SkipConfirmationScreen;
    flow = param->LoginFlowType;
  }
  ChangeFlow(flow);
  StateModal::Begin(prevScreenType, data);
}

void LoginModal::ChangeFlow(LoginFlow flow) {
  _currentLoginFlow = flow;
  for (const LoginFlowLocalization& texts : _loginFlowLocalizations) {
    if (Platform::EnumParse<LoginFlow>(texts.LoginFlowType).value_or(LoginFlow::Invalid) != flow) continue;
    SetLabel(_emailEntryTitleText, texts.EmailEntryTitle);
    SetLabel(_emailEntryBodyText, texts.EmailEntryBody);
    SetLabel(_loginSuccessTitleText, texts.LoginSuccessTitleText);
    SetLabel(_loginSuccessBodyText, texts.LoginSuccessBodyText);
    SetLabel(_loginSuccessButtonLabelText, texts.LoginSuccessButtonLabel);
    SetLabel(_errorMessageTitle, texts.LoginFailTitleText);
    return;
  }
}

LoginModal::AuthVerificationType LoginModal::CodeType() const {
  return _currentLoginFlow == LoginFlow::LoginToAccount ? AuthVerificationType::Login : AuthVerificationType::Signup;
}

void LoginModal::SubmitEmail(const std::string& email) {
  if (!EmailValidation::IsEmailValid(email)) return;
  if (_isAsyncOperationRunning) {
    Platform::Console::LogError(kBusy);
    return;
  }
  if (_authenticationSystem) {
    for (const auto& account : _authenticationSystem->GetStoredAccounts().value_or(std::vector<Framework::Systems::Authentication::AccountRecord>{})) {
      if (account.Email != email) continue;
      if (_currentLoginFlow != LoginFlow::LoginToAccount) {
        ShowError(AuthenticationError::Conflict);
        ChangeState(LoginState::ValidationError);
        return;
      }
      if (!_authenticationSystem->SignIn(account.Id, {}, this)) {
        ShowError(AuthenticationError::Cancelled);
        ChangeState(LoginState::ValidationError);
        return;
      }
      _isSwitchingToAccountOnDevice = true;
      _isAsyncOperationRunning = true;
      _emailSubmitted = email;
      ChangeState(LoginState::Processing);
      return;
    }
  }
  if (!RequestCode(email)) {
    ShowError(AuthenticationError::Cancelled);
    ChangeState(LoginState::ValidationError);
  }
}

bool LoginModal::RequestCode(const std::string& email) {
  if (!_authenticationSystem || !_authenticationSystem->SendEmailCode(email, CodeType(), false, this)) return false;
  _isAsyncOperationRunning = true;
  _emailSubmitted = email;
  if (_emailText) _emailText->SetText(email);
  ChangeState(LoginState::Processing);
  return true;
}

void LoginModal::OnEmailInputEndEdit(const std::string& text, bool endedByDoneKey) {
  if (endedByDoneKey) SubmitEmail(text);
}

void LoginModal::SubmitVerificationCode(const std::string& verificationCode) {
  if (_isAsyncOperationRunning) {
    Platform::Console::LogError(kBusy);
    return;
  }
  if (!_authenticationSystem || !_authenticationSystem->VerifyEmailCode(_emailSubmitted, verificationCode, CodeType(), this)) {
    ShowError(AuthenticationError::Cancelled);
    ChangeState(LoginState::ValidationError);
    return;
  }
  _isAsyncOperationRunning = true;
  ChangeState(LoginState::Processing);
}

void LoginModal::ShowError(AuthenticationError error) {
  if (!_errorMessageText) return;
  for (const ErrorMessageData& message : _errorMessages) {
    if (Platform::EnumParse<AuthenticationError>(message.ErrorType).value_or(AuthenticationError::Unknown) != error) continue;
    _errorMessageText->SetText(message.ErrorMessage.ToString());
    return;
  }
  _errorMessageText->SetText(AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(error).Message);
}

void LoginModal::OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this) return;
  Platform::Console::Log(std::string("[LoginModal] Send email code was completed ") + Outcome(result) +
                         ". Error value was " + std::string(Platform::EnumName(result.Error())) + ". Error messages was " +
                         result.ErrorMessage().value_or("") + ". Authenticate state is " +
                         std::string(Platform::EnumName(result.State())));
  _isAsyncOperationRunning = false;
  if (result.Error() == AuthenticationError::None) {
    ChangeState(LoginState::CodeEntry);
  } else if (result.Error() == AuthenticationError::AccountLimitReached) {
    ChangeState(LoginState::ValidationErrorTooManyDevices);
  } else {
    ShowError(result.Error());
    ChangeState(LoginState::ValidationError);
  }
}

void LoginModal::OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType,
                                            OperationContext context) {
  if (context != this) return;
  Platform::Console::Log(std::string("[LoginModal] Verify email code and sign in was completed ") + Outcome(result) +
                         ". Error messages was " + result.ErrorMessage().value_or("") + ". Authenticate state is " +
                         std::string(Platform::EnumName(result.State())));
  _isAsyncOperationRunning = false;
  if (result.Error() == AuthenticationError::None) {
    ChangeState(LoginState::ValidationSuccessful);
  } else if (result.Error() == AuthenticationError::DeviceLimitReached) {
    ChangeState(LoginState::ValidationErrorTooManyDevices);
  } else {
    // Try again goes back to the code after a wrong code, to the address otherwise.
    SetStateToReturnToAfterError(result.Error() == AuthenticationError::InvalidCode ? LoginState::CodeEntry
                                                                                    : LoginState::EmailEntry);
    ShowError(result.Error());
    ChangeState(LoginState::ValidationError);
  }
}

void LoginModal::OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this || !_isSwitchingToAccountOnDevice) return;
  _isSwitchingToAccountOnDevice = false;
  _isAsyncOperationRunning = false;
  if (result.Error() == AuthenticationError::None) {
    ChangeState(LoginState::ValidationSuccessful);
    return;
  }
  if (StoredSessionRefused(result.Error()) && RequestCode(_emailSubmitted)) return;
  ShowError(result.Error());
  ChangeState(LoginState::ValidationError);
}

void LoginModal::OnEnterState(LoginState state) {
  if (_skipConfirmationScreen && state == FinishedState()) PopScreen();
}

void LoginModal::End(ScreenType nextScreenType) {
  StateModal::End(nextScreenType);
  // Closing the modal without a session brings one back.
  if (_authenticationSystem && _authenticationSystem->CurrentState() != AuthenticationState::Authenticated)
    _authenticationSystem->StartOrResume(&m_restoreContext);
}

}  // namespace Quillarc::UI
