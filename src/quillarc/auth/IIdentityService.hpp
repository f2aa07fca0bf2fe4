#pragma once
// Proves who the player is at the identity platform and yields an IdentityAssertion that the
// session services turn into sessions. Called on the main thread by the authentication
// system, which has at most one of its operations in flight besides a refresh.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/auth/AuthenticationOperations.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Authentication {

class IIdentityService : public virtual IService {
 public:
  // True while the identity platform has a signed-in user.
  virtual bool IsSignedIn() const = 0;
  // The signed-in user's id; none when nobody is signed in.
  virtual std::optional<std::string> Subject() const = 0;
  // An account without a stored e-mail, by its device account id; the assertion carries that
  // id and the platform's e-mail of the user (none for a guest).
  virtual std::shared_ptr<IdentityAssertionOperation> SignInWithId(const std::string& id) = 0;
  // A stored e-mail account by its device account id and address.
  virtual std::shared_ptr<IdentityAssertionOperation> SignInWithEmail(const std::string& id,
                                                                      const std::string& email) = 0;
  // Mails a one-time code; isForLogin only for a code that signs in to an existing account.
  virtual std::shared_ptr<AuthenticationOperation> SendEmailCode(const std::string& email, bool isForLogin,
                                                                 bool allowSpam) = 0;
  // Checks the code and signs the e-mail account in; id is the current account's or none. The
  // assertion must carry an ID token.
  virtual std::shared_ptr<IdentityAssertionOperation> VerifyEmailCodeAndSignIn(const std::optional<std::string>& id,
                                                                               const std::string& email,
                                                                               const std::string& code) = 0;
  // Checks the code for the current account's address; only success or failure counts.
  virtual std::shared_ptr<IdentityAssertionOperation> VerifyEmailCode(const std::optional<std::string>& id,
                                                                      const std::string& email,
                                                                      const std::string& code) = 0;
  // True when an account with that address exists.
  virtual std::shared_ptr<EmailInUseOperation> CheckEmailInUse(const std::string& email) = 0;
  // Renews the ID token when it is due.
  virtual std::shared_ptr<AuthenticationOperation> RefreshIfNeeded() = 0;
  virtual std::shared_ptr<AuthenticationOperation> SignOut() = 0;
  // Deletes the signed-in user at the identity platform.
  virtual std::shared_ptr<AuthenticationOperation> Delete() = 0;
};

}  // namespace Quillarc::Framework::Services::Authentication
