#pragma once
// Turns what the identity service proved into a session of a back-end service. The one whose
// provider is named "HeroicLabs" is the primary session (the game back-end); others are
// signed in beside it. Every operation comes back started and ends with a result, never an
// exception.

#include <memory>

#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/auth/IdentityAssertion.hpp"
#include "quillarc/auth/Session.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Authentication {

using SessionOperation = AsyncOperationWithValueCancellable<std::shared_ptr<Session>, AuthenticationError>;
using AuthenticationOperation = AsyncOperationNoValueCancellable<AuthenticationError>;

class ISessionService : public virtual IService {
 public:
  // Signs an existing account in: NotFound when the service has no such account,
  // DeviceLimitReached when the account may not use another device.
  virtual std::shared_ptr<SessionOperation> SignIn(std::shared_ptr<const IdentityAssertion> identity) = 0;
  virtual std::shared_ptr<SessionOperation> CreateAndSignIn(
      std::shared_ptr<const IdentityAssertion> identity) = 0;
  // Renews the session when it is due.
  virtual std::shared_ptr<AuthenticationOperation> RefreshIfNeeded() = 0;
  virtual std::shared_ptr<AuthenticationOperation> SignOut() = 0;
  // Deletes the account at the service.
  virtual std::shared_ptr<AuthenticationOperation> Delete() = 0;
};

}  // namespace Quillarc::Framework::Services::Authentication
