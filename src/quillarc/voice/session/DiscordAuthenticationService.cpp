#include "quillarc/voice/session/DiscordAuthenticationService.hpp"

#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/session/DiscordSessionOperations.hpp"

namespace Quillarc::Providers::Discord {

using Framework::AsyncOperationRunExtensions;

DiscordAuthenticationService::DiscordAuthenticationService(DiscordServiceProvider* provider) : m_provider(provider) {}

Framework::Services::IServiceProvider* DiscordAuthenticationService::Provider() const { return m_provider; }

bool DiscordAuthenticationService::Initialise() {
  if (const auto& client = m_provider->Client()) {
    std::weak_ptr<DiscordAuthenticationService> weak = weak_from_this();
    client->SetTokenExpirationCallback([weak] {
      if (auto self = weak.lock()) self->RefreshIfNeeded();
    });
  }
  m_status = Framework::Services::ServiceStatus::Available;
  return true;
}

void DiscordAuthenticationService::Shutdown() {
  if (const auto& client = m_provider->Client()) client->SetTokenExpirationCallback([] {});
  if (m_signIn) m_signIn->Cancel();
  if (m_signOut) m_signOut->Cancel();
  m_status = Framework::Services::ServiceStatus::Unavailable;
}

void DiscordAuthenticationService::Update() {
  if (m_retrySignInAfterTime < 0.0f) return;
  m_retrySignInAfterTime -= Platform::Time::unscaledDeltaTime();
  if (m_retrySignInAfterTime >= 0.0f) return;
  m_retrySignInAfterTime = -1.0f;
  if (m_signIn) m_signIn->Cancel();
  SignIn(m_canonicalId.value_or(""), m_authToken.value_or(""), /*renewIdentity=*/true);
}

void DiscordAuthenticationService::PostUpdate() {
  using Framework::AsyncOperationStatus;
  if (m_signIn && m_signIn->Status() != AsyncOperationStatus::InProgress) m_signIn.reset();
  if (m_signOut && m_signOut->Status() != AsyncOperationStatus::InProgress) m_signOut.reset();
}

std::shared_ptr<DiscordAuthenticationService::SessionOperation> DiscordAuthenticationService::SignIn(IdentityPtr identity) {
  if (!identity) return SignIn(std::string(), std::string());
  return SignIn(identity->Id().value_or(""), identity->IdToken());
}

std::shared_ptr<DiscordAuthenticationService::SessionOperation> DiscordAuthenticationService::SignIn(
    const std::string& canonicalId, const std::string& authToken, bool renewIdentity) {
  auto operation = std::make_shared<DiscordSignInOperation>(weak_from_this(), canonicalId, authToken, renewIdentity);
  m_signIn = operation;
  return AsyncOperationRunExtensions::Run(std::move(operation));
}

std::shared_ptr<DiscordAuthenticationService::AuthenticationOperation> DiscordAuthenticationService::RefreshIfNeeded() {
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordRefreshOperation>(weak_from_this()));
}

std::shared_ptr<DiscordAuthenticationService::AuthenticationOperation> DiscordAuthenticationService::SignOut() {
  auto operation = std::make_shared<DiscordSignOutOperation>(weak_from_this());
  m_signOut = operation;
  return AsyncOperationRunExtensions::Run(std::move(operation));
}

std::shared_ptr<DiscordAuthenticationService::AuthenticationOperation> DiscordAuthenticationService::Delete() {
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordDeleteOperation>(weak_from_this()));
}

Framework::Task<DiscordAuthenticationService::RenewedIdentity> DiscordAuthenticationService::RenewAuthTokenAsync(
    Framework::CancellationToken token) {
  const auto source = m_provider->IdentityToken();
  if (!source) co_return RenewedIdentity{m_authToken.has_value() && !m_authToken->empty(), AuthenticationError::Unauthenticated,
                                         "The auth token is null or empty"};
  std::optional<std::string> fresh;
  std::string failure;
  try {
    fresh = co_await source(token);
  } catch (...) {
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  if (token.IsCancellationRequested()) co_return RenewedIdentity{false, AuthenticationError::Cancelled, "Operation cancelled"};
  if (!failure.empty()) co_return RenewedIdentity{false, AuthenticationError::Network, failure};
  if (!fresh || fresh->empty())
    co_return RenewedIdentity{false, AuthenticationError::Unauthenticated, "Nobody is signed in at the identity platform"};
  m_authToken = *fresh;
  co_return RenewedIdentity{true};
}

bool DiscordAuthenticationService::SaveToken(const std::string& accountId, const std::optional<DiscordToken>& token) {
  return DiscordTokenStore(m_provider->Storage()).SaveToken(accountId, token);
}

std::optional<DiscordToken> DiscordAuthenticationService::LoadToken(const std::string& accountId) {
  return DiscordTokenStore(m_provider->Storage()).LoadToken(accountId);
}

}  // namespace Quillarc::Providers::Discord
