#pragma once
// Log in to an existing account: the player types an e-mail address, the login button asks
// for a one-time code, and the verification screen takes it. The last address survives
// leaving for the verification screen and coming back; closing the screen forgets it.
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

class LoginWithEmailScreen : public SDKScreen, public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  static constexpr const char* ScreenName = "Login";

  void ValueChangedLoginText(const std::string& text);
  void BeginEditLoginText(const std::string&) {}
  // The keyboard's Done key presses the login button.
  void EndEditLoginText(const std::string& text, bool endedByDoneKey);
  void OnLoginButtonPressed();

  void OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) override;

  bool IsLoginRunning() const noexcept { return _isLoginOperationRunning; }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<UI::InputFieldWithValidation> _emailInput;
  Platform::Ref<Platform::UI::Button> _loginButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string FieldText() const;
  void Validate(const std::string& text);

  bool _isEmailValid = false;
  bool _isLoginOperationRunning = false;
  std::string _lastEmail;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> m_registered;
};

}  // namespace Quillarc
