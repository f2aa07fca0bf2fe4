#pragma once
// The game back-end session's other operations. Renewing when due (5 minutes or less left,
// the authentication system's own pace, well ahead of the session manager's 30 seconds);
// signing out, which takes the device off the account and revokes the session at the server
// before dropping it; and deleting the account.

#include <chrono>
#include <memory>

#include "platform/backend/ISession.hpp"
#include "quillarc/auth/ISessionService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

class NakamaOperationBase : public Framework::Services::Authentication::AuthenticationOperation {
 public:
  explicit NakamaOperationBase(HeroicLabsServiceProvider* provider) : _provider(provider) {}

 protected:
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  ResultPtr Failure(AuthenticationError error, std::string message) const;
  static ResultPtr Success();

  HeroicLabsServiceProvider* _provider;
};

class NakamaRefreshIfNeededOperation final : public NakamaOperationBase {
 public:
  using NakamaOperationBase::NakamaOperationBase;
  // True for none, an expired session, 5 minutes or less left, or an unreadable expiry.
  static bool ShouldRefresh(const std::shared_ptr<Platform::Backend::ISession>& session);

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  static constexpr std::chrono::minutes _preemptiveRefreshWindow{5};
};

class NakamaSignOutOperation final : public NakamaOperationBase {
 public:
  using NakamaOperationBase::NakamaOperationBase;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  Framework::Task<void> TryRemoveDeviceAsync(std::shared_ptr<Platform::Backend::ISession> session);
  Framework::Task<void> TryRevokeAsync(std::shared_ptr<Platform::Backend::ISession> session);
};

class NakamaDeleteOperation final : public NakamaOperationBase {
 public:
  using NakamaOperationBase::NakamaOperationBase;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
