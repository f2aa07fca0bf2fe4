#pragma once
// Turns an identity assertion into a session of one service. The service whose provider is
// named "HeroicLabs" is the primary one (the game back-end session); every other one is
// signed in beside it.

#include <memory>

#include "quillarc/auth/AuthenticationOperations.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Authentication {

class ISessionService : public virtual IService {
 public:
  // An existing account: NotFound when the service has no such account, DeviceLimitReached
  // when the account may not use another device.
  virtual std::shared_ptr<SessionOperation> SignIn(std::shared_ptr<const IdentityAssertion> identity) = 0;
  // Creates the account at the service, then signs it in.
  virtual std::shared_ptr<SessionOperation> CreateAndSignIn(std::shared_ptr<const IdentityAssertion> identity) = 0;
  // Renews the session when it is due (asked of the primary session only).
  virtual std::shared_ptr<AuthenticationOperation> RefreshIfNeeded() = 0;
  virtual std::shared_ptr<AuthenticationOperation> SignOut() = 0;
  // Deletes the account at the service.
  virtual std::shared_ptr<AuthenticationOperation> Delete() = 0;
};

}  // namespace Quillarc::Framework::Services::Authentication
