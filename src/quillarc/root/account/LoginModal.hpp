#pragma once
// The modal in which a player signs in to an account, or attaches an e-mail address to the
// current guest account, with a one-time code sent by e-mail. One modal serves three flows,
// which differ in their texts and in what the authentication system is asked to do.
//
//   EmailEntry -> Processing -> CodeEntry -> Processing -> ValidationSuccessful
//   errors -> ValidationError (try again returns to the address, or to the code after a
//   wrong code) or ValidationErrorTooManyDevices

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/account/StateModal.hpp"

namespace Quillarc::UI {

AERORIG_ENUM(LoginState, int, (Invalid, 0), (EmailEntry, 1), (CodeEntry, 2), (Processing, 3),
             (ValidationSuccessful, 4), (ValidationError, 5), (ValidationErrorTooManyDevices, 6));
AERORIG_ENUM(LoginFlow, int, (Invalid, 0), (LoginToAccount, 1), (LinkAccountWithEmail, 2),
             (GuestAccountPurchaseAttempt, 3));

class LoginModal : public StateModal<LoginState>,
                   public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using AuthVerificationType = Framework::Systems::Authentication::AuthVerificationType;

  class LoginModalScreenParam : public StateModalScreenParam {
   public:
    LoginModalScreenParam(LoginFlow loginFlowType, std::function<void()> onLoginFlowCompletedAction,
                          bool skipConfirmScreen)
        : StateModalScreenParam(LoginState::EmailEntry, LoginState::ValidationSuccessful,
                                std::move(onLoginFlowCompletedAction)),
          LoginFlowType(loginFlowType),
          SkipConfirmationScreen(skipConfirmScreen) {}
    const LoginFlow LoginFlowType;
    const bool SkipConfirmationScreen;
  };

  struct LoginFlowLocalization {
    std::string LoginFlowType;  // a LoginFlow name; anything else counts as Invalid
    Platform::LocalizedString EmailEntryTitle, EmailEntryBody, LoginSuccessTitleText, LoginSuccessBodyText,
        LoginSuccessButtonLabel, LoginFailTitleText;
  };

  struct ErrorMessageData {
    std::string ErrorType;  // an AuthenticationError name; anything else counts as Unknown
    Platform::LocalizedString ErrorMessage;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void End(ScreenType nextScreenType) override;

  void SubmitEmail(const Platform::UI::InputField& emailInput) { SubmitEmail(emailInput.text()); }
  void SubmitEmail(const std::string& email);
  // Submits only when the on-screen keyboard's done key ended the edit.
  void OnEmailInputEndEdit(const std::string& text, bool endedByDoneKey);
  void SubmitVerificationCode(const std::string& verificationCode);

  LoginFlow CurrentLoginFlow() const noexcept { return _currentLoginFlow; }
  const std::string& EmailSubmitted() const noexcept { return _emailSubmitted; }

  // --- listener -----------------------------------------------------------------------------
  void OnSignInCompleted(const AuthenticationResult& result, Framework::Systems::Authentication::OperationContext context) override;
  void OnSendEmailCodeCompleted(const AuthenticationResult& result,
                                Framework::Systems::Authentication::OperationContext context) override;
  void OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType authType,
                                  Framework::Systems::Authentication::OperationContext context) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _emailEntryTitleText, _emailEntryBodyText, _loginSuccessTitleText,
      _loginSuccessBodyText, _loginSuccessButtonLabelText, _emailText, _errorMessageTitle, _errorMessageText;
  std::vector<LoginFlowLocalization> _loginFlowLocalizations;
  std::vector<ErrorMessageData> _errorMessages;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnEnterState(LoginState state) override;
  void OnExitState(LoginState state) override {}

 private:
  void ChangeFlow(LoginFlow flow);
  void ShowError(AuthenticationError error);
  AuthVerificationType CodeType() const;
  bool RequestCode(const std::string& email);

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  bool _isAsyncOperationRunning = false;
  std::string _emailSubmitted;
  bool _isSwitchingToAccountOnDevice = false;
  bool _skipConfirmationScreen = false;
  LoginFlow _currentLoginFlow = LoginFlow::Invalid;
  // The automatic sign-in started when the modal closes without a session answers to this,
  // not to the modal's own requests.
  const int m_restoreContext = 0;
};

}  // namespace Quillarc::UI
