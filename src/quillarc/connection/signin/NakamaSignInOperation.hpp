#pragma once
// Signs the player in at the game back-end with an identity assertion: by the account id as
// the custom id (guests, and e-mail accounts being made), or by e-mail; then confirms the
// account id, makes the session current, registers the device's vendor id with the account,
// and waits (ConnectionReadyTimeout) for the real-time socket.
//
// Only a complete sign-in keeps the session: a failure after the session was made current (a
// full device list, a device registration that did not go through, the socket not coming up,
// a cancel) clears it again, so nothing is left signed in that the caller was told failed.
// E-mail addresses, vendor ids and tokens never reach a log line.

#include <memory>

#include "platform/backend/ISession.hpp"
#include "quillarc/auth/ISessionService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

class NakamaSignInOperation final : public Framework::Services::Authentication::SessionOperation {
 public:
  NakamaSignInOperation(
      HeroicLabsServiceProvider* provider,
      std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion> identity, bool create)
      : _provider(provider), _identity(std::move(identity)), _create(create) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;
  struct Registration {
    bool ok;
    AuthenticationError error;
    std::string message;
  };

  Framework::Task<Registration> TryRegisterDeviceAsync(std::shared_ptr<Platform::Backend::ISession> native);
  Framework::Task<void> WaitForConnectionAsync();
  ResultPtr Failure(AuthenticationError error, std::string message) const;

  HeroicLabsServiceProvider* _provider;
  std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion> _identity;
  bool _create;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
