#pragma once
// Signs the player in to the chat-and-voice service as a secondary session: the game's
// identity token becomes a chat-and-voice token (or a stored full token from account linking
// is reused, refreshed when it is close to expiry), the token goes to the SDK client, the
// client is connected, and the session is published in the provider's session holder. A
// failed sign-in is retried on a timer that runs in real time, unless the service refused
// what a retry would present again; the token is refreshed when the SDK says it expires. The
// identity token lives an hour: retries and renewals ask the identity layer for a current
// one. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/auth/ISessionService.hpp"
#include "quillarc/voice/session/DiscordToken.hpp"
#include "quillarc/voice/session/DiscordTokenStore.hpp"

namespace Quillarc::Providers::Discord {

class DiscordServiceProvider;

using Framework::Services::Authentication::AuthenticationError;

class DiscordAuthenticationService final : public Framework::Services::Authentication::ISessionService,
                                           public std::enable_shared_from_this<DiscordAuthenticationService> {
 public:
  using SessionOperation = Framework::Services::Authentication::SessionOperation;
  using AuthenticationOperation = Framework::Services::Authentication::AuthenticationOperation;
  using IdentityPtr = std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion>;

  explicit DiscordAuthenticationService(DiscordServiceProvider* provider);

  std::string Name() const override { return "Discord Session"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::AuthenticationSession; }
  Framework::Services::ServiceStatus Status() const override { return m_status; }
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<SessionOperation> SignIn(IdentityPtr identity) override;
  std::shared_ptr<SessionOperation> CreateAndSignIn(IdentityPtr identity) override { return SignIn(std::move(identity)); }
  std::shared_ptr<AuthenticationOperation> RefreshIfNeeded() override;
  std::shared_ptr<AuthenticationOperation> SignOut() override;
  std::shared_ptr<AuthenticationOperation> Delete() override;

  // `renewIdentity`: the identity token may be stale (a retry); a current one is asked for
  // before it is presented.
  std::shared_ptr<SessionOperation> SignIn(const std::string& canonicalId, const std::string& authToken,
                                           bool renewIdentity = false);
  // A current identity token from the identity layer, kept as AuthToken; on failure the error
  // and message to end with (Unauthenticated when nobody is signed in there).
  struct RenewedIdentity {
    bool ok = false;
    AuthenticationError error = AuthenticationError::None;
    std::string message;
  };
  Framework::Task<RenewedIdentity> RenewAuthTokenAsync(Framework::CancellationToken token);
  bool SaveToken(const std::string& accountId, const std::optional<DiscordToken>& token);
  std::optional<DiscordToken> LoadToken(const std::string& accountId);
  void SetRetryAfterTime(float seconds) noexcept { m_retrySignInAfterTime = seconds; }
  float RetrySignInAfterTime() const noexcept { return m_retrySignInAfterTime; }
  const std::optional<std::string>& CanonicalId() const noexcept { return m_canonicalId; }
  const std::optional<std::string>& AuthToken() const noexcept { return m_authToken; }
  void SetAccount(std::optional<std::string> canonicalId, std::optional<std::string> authToken) {
    m_canonicalId = std::move(canonicalId);
    m_authToken = std::move(authToken);
  }
  DiscordServiceProvider* DiscordProvider() const noexcept { return m_provider; }

 private:
  DiscordServiceProvider* m_provider;
  Framework::Services::ServiceStatus m_status = Framework::Services::ServiceStatus::Unavailable;
  std::optional<std::string> m_canonicalId;
  std::optional<std::string> m_authToken;  // memory only
  float m_retrySignInAfterTime = -1.0f;
  std::shared_ptr<SessionOperation> m_signIn;
  std::shared_ptr<AuthenticationOperation> m_signOut;
};

}  // namespace Quillarc::Providers::Discord
