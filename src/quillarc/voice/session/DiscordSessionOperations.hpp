/*
 * Each operation is created for one service and does its work in ExecuteAsync, which the operation
 * base drives; CreateResultOnException turns an escaped exception into a failed result. Sign-in
 * returns a session, while the other three report success or failure through a shared base.
 */
#pragma once
// The session service's operations: sign-in, refresh, sign-out and delete.

#include <memory>
#include <string>

#include "quillarc/auth/ISessionService.hpp"
#include "quillarc/voice/session/DiscordAuthenticationService.hpp"

namespace Quillarc::Providers::Discord {

// Carries its own copy of the account to sign in, so it does not depend on what the service holds
// when it starts.
class DiscordSignInOperation final : public Framework::Services::Authentication::SessionOperation {
 public:
  DiscordSignInOperation(std::weak_ptr<DiscordAuthenticationService> service, std::string canonicalId, std::string authToken,
                         bool renewIdentity = false)
      : m_service(std::move(service)),
        m_canonicalId(std::move(canonicalId)),
        m_authToken(std::move(authToken)),
        m_renewIdentity(renewIdentity) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  // Weak because the service keeps shared pointers to its operations, and a shared pointer back
  // would form a cycle. It is locked when the operation runs.
  std::weak_ptr<DiscordAuthenticationService> m_service;
  std::string m_canonicalId;
  // Replaced during the run when the identity token is renewed.
  std::string m_authToken;
  // Has an effect only when a provisional token is needed; a usable stored full token never
  // presents the identity token.
  bool m_renewIdentity;
};

// What the three operations below share: the service they act on.
class DiscordSessionStepOperation : public Framework::Services::Authentication::AuthenticationOperation {
 public:
  explicit DiscordSessionStepOperation(std::weak_ptr<DiscordAuthenticationService> service) : m_service(std::move(service)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  std::weak_ptr<DiscordAuthenticationService> m_service;
};

class DiscordRefreshOperation final : public DiscordSessionStepOperation {
 public:
  using DiscordSessionStepOperation::DiscordSessionStepOperation;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
};

class DiscordSignOutOperation final : public DiscordSessionStepOperation {
 public:
  using DiscordSessionStepOperation::DiscordSessionStepOperation;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
};

class DiscordDeleteOperation final : public DiscordSessionStepOperation {
 public:
  using DiscordSessionStepOperation::DiscordSessionStepOperation;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
};

}  // namespace Quillarc::Providers::Discord
