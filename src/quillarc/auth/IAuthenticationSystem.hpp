#pragma once
// Who is signed in, as the rest of the services layer and the game see it, and the account
// operations the splash and the account screens start. Every started operation (true) ends
// with one completion on the listeners carrying the caller's context unchanged; callers pass
// themselves and ignore completions with another context. A refused call (false) raises
// nothing. When a failed automatic sign-in makes the system try the next account by itself,
// that sign-in ends with a further completion carrying the same context.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/AccountRecord.hpp"
#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/AuthVerificationType.hpp"
#include "quillarc/auth/AuthenticationResult.hpp"
#include "quillarc/auth/AuthenticationState.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Authentication {

// The identity of a caller, compared by address only.
using OperationContext = const void*;

class IAuthenticationSystemListener {
 public:
  virtual ~IAuthenticationSystemListener() = default;
  // Every change of state or of the account view, with the account concerned or null.
  virtual void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) {}
  // End of StartOrResume, CreateGuestAccount and SignIn.
  virtual void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType authType,
                                          OperationContext context) {}
  virtual void OnCheckEmailInUseCompleted(const AuthenticationResult& result, bool isEmailInUse,
                                          OperationContext context) {}
  // End of SignOut, and of the sign-out that begins every sign-in and e-mail login.
  virtual void OnSignOutCompleted(const AuthenticationResult& result, OperationContext context) {}
  virtual void OnDeletionCompleted(const AuthenticationResult& result, OperationContext context) {}
};

class IAuthenticationSystem : public virtual ISystemWithListeners<IAuthenticationSystemListener> {
 public:
  virtual AuthenticationState CurrentState() const = 0;
  // The signed-in (or signing-in) account, or null.
  virtual std::shared_ptr<const AccountView> CurrentActiveAccount() const = 0;
  // The accounts stored on this device for the back-end environment in use, oldest first;
  // none on a store failure.
  virtual std::optional<std::vector<AccountRecord>> GetStoredAccounts() = 0;
  // The stored record of the environment's active account; none when there is none.
  virtual std::optional<AccountRecord> GetStoredActiveAccount() = 0;

  // Resumes the last active account, else the oldest stored one, else makes a guest.
  virtual bool StartOrResume(OperationContext context = nullptr) = 0;
  virtual bool CreateGuestAccount(OperationContext context = nullptr) = 0;
  // Signs in to the stored account with that id. A failure whose error is in
  // autoSignInErrorList drops the account and goes on with StartOrResume.
  virtual bool SignIn(const std::string& id, const std::set<AuthenticationError>& autoSignInErrorList,
                      OperationContext context = nullptr) = 0;
  virtual bool SendEmailCode(const std::string& email, AuthVerificationType authType, bool allowSpam,
                             OperationContext context = nullptr) = 0;
  // Checks the code and, for Login and Signup, signs in with it.
  virtual bool VerifyEmailCode(const std::string& email, const std::string& code, AuthVerificationType authType,
                               OperationContext context = nullptr) = 0;
  virtual bool CheckEmailInUse(const std::string& email, OperationContext context = nullptr) = 0;
  // forgetAccount removes the active account from the device; autoSignIn then signs in the
  // next stored account or a new guest.
  virtual bool SignOut(bool forgetAccount, bool autoSignIn, OperationContext context = nullptr) = 0;
  virtual bool Delete(bool autoSignIn, OperationContext context = nullptr) = 0;
  // Cancels the service operations in flight; their failures end the running operation.
  virtual void CancelCurrentOperations() = 0;
};

}  // namespace Quillarc::Framework::Systems::Authentication
