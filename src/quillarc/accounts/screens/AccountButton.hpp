#pragma once
// One stored account on the account selection screen. A tap opens the profile when that
// account is the one signed in, and otherwise signs it in; a failed sign-in offers to bring
// the device's account back (retry) with the error's own texts.
//
// Listens to the authentication system from its start to its destruction. Main thread only.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"

namespace Quillarc {

class AccountButton : public Platform::Behaviour,
                      public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  void OnAccountButtonClicked();
  void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) override;

  // --- editor-set ---------------------------------------------------------------------------
  std::string _accountID;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowFailurePrompt(const AuthenticationResult& result);
  void Retry(const AuthenticationResult& result);

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
};

}  // namespace Quillarc
