#pragma once
// Proves who the player is at the identity platform and yields an IdentityAssertion with a
// short-lived ID token for the session services. Every operation comes back started and ends
// with a result, never an exception; the caller keeps to one at a time.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/auth/IdentityAssertion.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Authentication {

using IdentityOperation =
    AsyncOperationWithValueCancellable<std::shared_ptr<const IdentityAssertion>, AuthenticationError>;
using EmailInUseOperation = AsyncOperationWithValueCancellable<bool, AuthenticationError>;
using IdentityNoValueOperation = AsyncOperationNoValueCancellable<AuthenticationError>;

class IIdentityService : public virtual IService {
 public:
  virtual bool IsSignedIn() const = 0;
  virtual std::optional<std::string> Subject() const = 0;
  // A device account without a stored e-mail, by its id.
  virtual std::shared_ptr<IdentityOperation> SignInWithId(std::string id) = 0;
  // A stored e-mail account, by its id and address.
  virtual std::shared_ptr<IdentityOperation> SignInWithEmail(std::string id, std::string email) = 0;
  virtual std::shared_ptr<IdentityNoValueOperation> SendEmailCode(std::optional<std::string> email,
                                                                  bool isForLogin, bool allowSpam) = 0;
  virtual std::shared_ptr<IdentityOperation> VerifyEmailCodeAndSignIn(std::optional<std::string> id,
                                                                      std::string email,
                                                                      std::string code) = 0;
  virtual std::shared_ptr<IdentityOperation> VerifyEmailCode(std::optional<std::string> id, std::string email,
                                                             std::string code) = 0;
  virtual std::shared_ptr<EmailInUseOperation> CheckEmailInUse(std::string email) = 0;
  virtual std::shared_ptr<IdentityNoValueOperation> RefreshIfNeeded() = 0;
  virtual std::shared_ptr<IdentityNoValueOperation> SignOut() = 0;
  virtual std::shared_ptr<IdentityNoValueOperation> Delete() = 0;
};

}  // namespace Quillarc::Framework::Services::Authentication
