#pragma once
// Adds an account to the device: log in to an existing one with an e-mail code (the login
// modal), or create a new guest and sign it in. The screen listens to the authentication
// system only while its guest is being made.

#include <memory>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class AddAccountScreen : public SDKScreen, public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  void OnLoginButtonPressed();
  void OnCreateAccountButtonPressed();
  void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _titleText;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Unregister();

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> m_registered;
};

}  // namespace Quillarc
