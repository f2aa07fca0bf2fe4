#pragma once
// Who is signed in, as the rest of the services layer and the game see it, and the sign-in
// operations the boot splash and the account modals start. Every started operation ends
// with a completion on the listeners that carries the caller's context unchanged (callers
// pass themselves and ignore completions with another context); a refused call (false)
// raises nothing. A system that does not offer an operation refuses it.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/AuthenticationResult.hpp"
#include "quillarc/auth/AuthenticationState.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Authentication {

// The identity of a caller, compared by address only.
using OperationContext = const void*;

class IAuthenticationSystemListener {
 public:
  virtual ~IAuthenticationSystemListener() = default;
  // Every change of state, with the account concerned or null.
  virtual void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) {}
  virtual void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType authType,
                                          OperationContext context) {}
  virtual void OnCheckEmailInUseCompleted(const AuthenticationResult& result, bool isEmailInUse,
                                          OperationContext context) {}
  virtual void OnSignOutCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnDeletionCompleted(const AuthenticationResult& result, OperationContext context) {}
};

class IAuthenticationSystem : public virtual ISystemWithListeners<IAuthenticationSystemListener> {
 public:
  virtual AuthenticationState CurrentState() const = 0;
  // The signed-in account, or null.
  virtual std::shared_ptr<const AccountView> CurrentActiveAccount() const = 0;

  // The accounts stored on this device for the current back-end environment, in store
  // order; none on a store failure.
  virtual std::optional<std::vector<AccountRecord>> GetStoredAccounts() const { return std::vector<AccountRecord>{}; }
  // Resumes the last active account, else the first stored one, else makes a guest.
  virtual bool StartOrResume(OperationContext context) { return false; }
  // Signs in to the stored account with that id.
  virtual bool SignIn(const std::string& id, const std::set<AuthenticationError>& autoSignInErrorList,
                      OperationContext context) {
    return false;
  }
  virtual bool SendEmailCode(const std::string& email, AuthVerificationType authType, bool allowSpam,
                             OperationContext context) {
    return false;
  }
  // Checks the code and, for Login and Signup, signs in with it.
  virtual bool VerifyEmailCode(const std::string& email, const std::string& code, AuthVerificationType authType,
                               OperationContext context) {
    return false;
  }
};

}  // namespace Quillarc::Framework::Systems::Authentication
