#pragma once
// Attach an e-mail address to the signed-in guest account: a sign-up code is sent to the
// address and the verification screen takes it. Leaving the screen while the request runs
// cancels it.
//
// Listens to the authentication system while enabled. Main thread only.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/account/InputFieldWithValidation.hpp"

namespace Quillarc {

class LinkWithEmailScreen : public SDKScreen, public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  static constexpr const char* ScreenName = "LinkEmail";

  void ValueChangedEmailInput(const std::string& text);
  void BeginEditEmailInput(const std::string&) {}
  // The keyboard's Done key with something typed presses the link button.
  void EndEditEmailInput(const std::string& text, bool endedByDoneKey);
  void LinkButtonPressed();

  void OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) override;

  bool IsOperationRunning() const noexcept { return _isOperationRunning; }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<UI::InputFieldWithValidation> _emailInput;
  Platform::Ref<Platform::UI::Button> _linkButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string FieldText() const;
  void Validate(const std::string& text);

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  bool _isEmailValid = false;
  bool _isOperationRunning = false;
};

}  // namespace Quillarc
