#pragma once
// Takes the one-time code mailed for a login or a sign-up and verifies it. A wrong code
// empties the boxes for another try at once; leaving while a check runs cancels it, and for a
// login brings the previous account back.
//
// Listens to the authentication system while enabled. Main thread only.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"

namespace Quillarc {

class VerificationScreen : public SDKScreen, public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using AuthVerificationType = Framework::Systems::Authentication::AuthVerificationType;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  class VerificationScreenParam : public SDKScreenParam {
   public:
    VerificationScreenParam(std::string email, AuthVerificationType authType)
        : Email(std::move(email)), AuthType(authType) {}
    std::string Email;
    AuthVerificationType AuthType;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;
  // The code input's completion.
  void SubmitVerificationCode(const std::string& code);
  void BackButonPressed();

  void OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType authType,
                                  OperationContext context) override;

  bool IsOperationRunning() const noexcept { return _isOperationRunning; }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _emailText;
  Platform::Ref<VerificationCodeInput> _verificationCodeInput;
  Platform::LocalizedString _invalidCodeTitle, _invalidCodeBody, _tryLaterOk;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  AuthVerificationType _authType{};
  std::string _emailForVerification;
  bool _isOperationRunning = false;
};

}  // namespace Quillarc
