/*
 * Runs the session service's operations as coroutines over a weakly held service. Sign-in chooses
 * a token, saves it, hands it to the SDK client, connects, and publishes a session. Refresh
 * repeats the token, save and hand-over steps for the current session and publishes a replacement
 * without connecting again. Sign-out and delete clear the account and the published session. The
 * provider is a raw pointer, so after a wait it is used again only once its life token is seen not
 * to have expired. A failed token step may leave a retry time on the service, and refresh stands
 * back while one is set.
 */
#include "quillarc/voice/session/DiscordSessionOperations.hpp"

#include <chrono>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/provider/SdkAnswer.hpp"
#include "quillarc/voice/session/DiscordTokenOperations.hpp"

namespace Quillarc::Providers::Discord {

namespace {

using Framework::Services::Authentication::Session;
using SignInResult = Framework::OperationResultWithValue<AuthenticationError, std::shared_ptr<Session>>;
using StepResult = Framework::OperationResult<AuthenticationError>;

std::shared_ptr<const SignInResult> SignInFailure(AuthenticationError error, std::string message) {
  return std::make_shared<const SignInResult>(error, std::move(message));
}

std::shared_ptr<const StepResult> StepFailure(AuthenticationError error, std::string message) {
  return std::make_shared<const StepResult>(error, std::move(message));
}

// What a later attempt would only see refused again: the service said no to who the player is
// or to what was asked, not that it could not answer now.
bool RetryCannotMend(AuthenticationError error) {
  // The caller passes the step's own error here, before StepError turns it into Network; otherwise
  // a refused request would look like an outage and be tried again.
  switch (error) {
    case AuthenticationError::Cancelled:
    case AuthenticationError::Unauthenticated:
    case AuthenticationError::InvalidRequest:
    case AuthenticationError::Forbidden:
    case AuthenticationError::ReauthRequired: return true;
    // Network and Unknown land here, so a step that timed out is retried.
    default: return false;
  }
}

// A failed token step asks for another sign-in later, unless a retry cannot mend it.
void ScheduleRetryAfter(DiscordAuthenticationService& service, const DiscordConfig& config, AuthenticationError error,
                        float retryAfter) {
  // Returning leaves the service's retry time as it was; it does not clear one set earlier.
  if (RetryCannotMend(error)) return;
  // A positive hint from the service wins: a hint of 12 waits 12 seconds, while zero or a negative
  // hint falls back to the configured delay.
  service.SetRetryAfterTime(retryAfter > 0.0f ? retryAfter : config.SignInRetryDelaySeconds);
}

// A step that was cancelled ends the operation cancelled; any other failure of a step is the
// network's, whatever the step's own error.
AuthenticationError StepError(AuthenticationError error) {
  // A token step refused with InvalidRequest thus reaches the caller as Network, although
  // ScheduleRetryAfter saw InvalidRequest and set no retry.
  return error == AuthenticationError::Cancelled ? AuthenticationError::Cancelled : AuthenticationError::Network;
}

// Goes with Cancelled when the provider ends during a wait; no retry is set then.
constexpr const char* kProviderGone = "The chat-and-voice provider shut down";

// True from the moment the remaining life is no longer than the window. With a window of 60
// seconds, a token that ends in 45 seconds is due and one that ends in 90 is not. A token already
// past its end is due as well.
bool DueForRefresh(const DiscordToken& token, const DiscordConfig& config) {
  const auto window = std::chrono::milliseconds(ToMilliseconds(config.TokenRefreshWindowSeconds));
  return std::chrono::system_clock::now() + window >= token.ExpirationTime;
}

}  // namespace

// --- sign-in ------------------------------------------------------------------------------------

Framework::Task<DiscordSignInOperation::ResultPtr> DiscordSignInOperation::ExecuteAsync() {
  // The checks before the first wait end the operation without touching the service's account or
  // setting a retry time.
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return SignInFailure(AuthenticationError::Cancelled, "Operation cancelled");
  if (m_canonicalId.empty()) co_return SignInFailure(AuthenticationError::Unauthenticated, "The canonical id is null or empty");
  if (m_authToken.empty()) co_return SignInFailure(AuthenticationError::Unauthenticated, "The auth token is null or empty");
  auto service = m_service.lock();
  DiscordServiceProvider* provider = service ? service->DiscordProvider() : nullptr;
  if (!provider || !provider->Client() || !provider->Config() || !provider->ConnectionManager())
    co_return SignInFailure(AuthenticationError::Network, "The chat-and-voice provider is not available");
  // Config is copied and the client held by shared pointer because both are used after waits,
  // during which the provider may go away. The weak life token is what tells whether the raw
  // provider pointer still holds.
  const DiscordConfig config = *provider->Config();
  auto client = provider->Client();
  const std::weak_ptr<const void> life = provider->LifeToken();

  // Kept on the service before the first wait, since RenewAuthTokenAsync replaces the token there
  // and a later refresh reads the canonical id from there.
  service->SetAccount(m_canonicalId, m_authToken);
  std::optional<DiscordToken> stored = service->LoadToken(m_canonicalId);

  DiscordToken chosen;
  // Only a linked account's token that is still live is reused. IsValid fails for an expired token
  // or a full one without a refresh token, so those cases, like a stored provisional token, take
  // the other branch and ask for a new provisional token.
  if (stored && stored->IsValid() && !stored->IsProvisional) {
    if (DueForRefresh(*stored, config)) {
      auto refreshed = co_await RunStepAsync(
          std::make_shared<DiscordRefreshTokenOperation>(client, config, stored->RefreshToken.value_or("")), token);
      // Checked before the result is looked at: once the provider is gone, the outcome of the step
      // no longer matters and no retry should be set.
      if (life.expired()) co_return SignInFailure(AuthenticationError::Cancelled, kProviderGone);
      if (!refreshed->IsSuccess()) {
        ScheduleRetryAfter(*service, config, refreshed->Error(), refreshed->RetryAfterSeconds());
        co_return SignInFailure(StepError(refreshed->Error()), "Failed to refresh token: " + Describe(*refreshed));
      }
      chosen = refreshed->Value();
    } else {
      chosen = *stored;
    }
  } else {
    if (m_renewIdentity) {
      // A retry may come long after the identity token was issued, so a current one is fetched
      // first. Unlike the SDK steps, this failure keeps its own error, so a caller can see
      // Unauthenticated.
      auto renewed = co_await service->RenewAuthTokenAsync(token);
      if (life.expired()) co_return SignInFailure(AuthenticationError::Cancelled, kProviderGone);
      if (!renewed.ok) {
        ScheduleRetryAfter(*service, config, renewed.error, kNoRetryHint);
        co_return SignInFailure(renewed.error, "Failed to renew the identity token: " + renewed.message);
      }
      // The renewal leaves its token on the service; it is copied here because the provisional
      // request below presents the member.
      m_authToken = service->AuthToken().value_or("");
    }
    auto provisional = co_await RunStepAsync(
        std::make_shared<DiscordGetProvisionalTokenOperationCancellable>(client, config, m_authToken), token);
    if (life.expired()) co_return SignInFailure(AuthenticationError::Cancelled, kProviderGone);
    if (!provisional->IsSuccess()) {
      ScheduleRetryAfter(*service, config, provisional->Error(), provisional->RetryAfterSeconds());
      co_return SignInFailure(StepError(provisional->Error()), "Failed to get provisional token: " + Describe(*provisional));
    }
    chosen = provisional->Value();
  }

  // Saved before the hand-over and the connection, so a failure in either does not lose a token
  // that was just obtained.
  service->SaveToken(m_canonicalId, chosen);

  auto updated = co_await RunStepAsync(std::make_shared<DiscordUpdateTokenOperationCancellable>(client, config, chosen.Token), token);
  if (life.expired()) co_return SignInFailure(AuthenticationError::Cancelled, kProviderGone);
  if (!updated->IsSuccess()) {
    ScheduleRetryAfter(*service, config, updated->Error(), updated->RetryAfterSeconds());
    co_return SignInFailure(StepError(updated->Error()), "Failed to update token: " + Describe(*updated));
  }

  // Connect, and wait for the manager to say how it went.
  DiscordConnectionManager* connection = provider->ConnectionManager();
  // Turns the manager's two events into one awaitable result. Whichever event comes first settles
  // it, and TrySetResult ignores a later one. Running continuations asynchronously keeps the code
  // after the wait, which removes these handlers, from running inside the event that is being
  // raised.
  Framework::TaskCompletionSource<std::shared_ptr<const ConnectionResult>> connected(
      Framework::TaskCreationOptions::RunContinuationsAsynchronously);
  // The life check guards the raw manager pointer, since cancellation may arrive after the
  // provider has ended. Cancelling does not settle the wait itself; the manager's failure event is
  // expected to do that.
  auto cancelConnect = token.Register([connection, life] {
    if (!life.expired()) connection->CancelConnect();
  });
  const auto onConnected = connection->OnConnected.Add([connected]() mutable {
    connected.TrySetResult(std::make_shared<const ConnectionResult>());
  });
  const auto onFailed = connection->OnConnectFailed.Add([connected](DiscordConnectionError error, const std::string& message) mutable {
    connected.TrySetResult(std::make_shared<const ConnectionResult>(error, message));
  });
  // Called after both handlers are in place, so an answer raised during the call itself is not
  // missed.
  connection->ConnectAsync();
  auto connectResult = co_await connected.Task();
  cancelConnect.Dispose();
  // Must come before the handlers are removed, because the manager goes out of reach with the
  // provider.
  if (life.expired()) co_return SignInFailure(AuthenticationError::Cancelled, kProviderGone);
  connection->OnConnected.Remove(onConnected);
  connection->OnConnectFailed.Remove(onFailed);
  if (!connectResult->IsSuccess()) {
    // A cancelled connection was ended on purpose and an unauthorized one would be refused again,
    // so neither sets a retry. Other connection errors use the configured delay, as this result
    // gives no hint.
    if (connectResult->Error() != DiscordConnectionError::Cancelled && connectResult->Error() != DiscordConnectionError::Unauthorized)
      service->SetRetryAfterTime(config.SignInRetryDelaySeconds);
    // Unauthorized is reported as Network here, though it was left out of the retry above.
    co_return SignInFailure(connectResult->Error() == DiscordConnectionError::Cancelled ? AuthenticationError::Cancelled
                                                                                        : AuthenticationError::Network,
                            "Failed to connect client: " + Describe(*connectResult));
  }

  // The user is read after connecting; when the client has none, the session gets an empty user id
  // rather than failing the sign-in.
  auto user = client->GetCurrentUser();
  auto session = std::make_shared<DiscordSession>(service->CanonicalId().value_or(""), user ? std::to_string(user->id) : std::string(),
                                                  service->AuthToken().value_or(""), client,
                                                  std::make_shared<const DiscordToken>(chosen));
  // Published last, so observers of the session find a client that has taken the token and
  // connected.
  provider->SessionManager()->SetSession(session);
  co_return std::make_shared<const SignInResult>(std::shared_ptr<Session>(session));
}

// An exception that escapes the sign-in ends it as a Network failure and sets no retry time here.
DiscordSignInOperation::ResultPtr DiscordSignInOperation::CreateResultOnException(std::exception_ptr exception) {
  return SignInFailure(AuthenticationError::Network, Framework::ExceptionMessage(exception));
}

DiscordSessionStepOperation::ResultPtr DiscordSessionStepOperation::CreateResultOnException(std::exception_ptr exception) {
  return StepFailure(AuthenticationError::Unknown, Framework::ExceptionMessage(exception));
}

// --- refresh ------------------------------------------------------------------------------------

Framework::Task<DiscordRefreshOperation::ResultPtr> DiscordRefreshOperation::ExecuteAsync() {
  // Ends in success when there is nothing to do, so a caller may ask for a refresh at any time and
  // treats only real failures as such.
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return StepFailure(AuthenticationError::Cancelled, kOperationCancelled);
  auto service = m_service.lock();
  DiscordServiceProvider* provider = service ? service->DiscordProvider() : nullptr;
  if (!provider || !provider->SessionManager() || !provider->Config()) co_return std::make_shared<const StepResult>();
  const DiscordConfig config = *provider->Config();
  DiscordSessionPtr session = provider->SessionManager()->Current();
  // A retry time of zero or more means a new sign-in is pending, and that will fetch its own
  // token; the resting value is -1. Refreshing as well would have two operations changing the same
  // token.
  if (!session || service->RetrySignInAfterTime() >= 0.0f) co_return std::make_shared<const StepResult>();
  bool needed = true;
  // If the check itself throws, the token is treated as due, since an extra refresh costs less
  // than letting a token lapse.
  try {
    needed = !session->Token() || session->Token()->HasExpired() || DueForRefresh(*session->Token(), config);
  } catch (...) {
    needed = true;
  }
  if (!needed) co_return std::make_shared<const StepResult>();

  auto client = provider->Client();
  const std::weak_ptr<const void> life = provider->LifeToken();
  DiscordToken renewed;
  // The kind of token decides the way to renew it: a provisional one has no refresh token, so it
  // is asked for anew, while a full one presents its refresh token.
  if (!session->Token() || session->Token()->IsProvisional) {
    // A provisional token is had for the identity token alone, which has likely ended by now.
    auto identity = co_await service->RenewAuthTokenAsync(token);
    if (life.expired()) co_return StepFailure(AuthenticationError::Cancelled, kProviderGone);
    if (!identity.ok) {
      ScheduleRetryAfter(*service, config, identity.error, kNoRetryHint);
      co_return StepFailure(identity.error, "Failed to renew the identity token: " + identity.message);
    }
    auto provisional = co_await RunStepAsync(
        std::make_shared<DiscordGetProvisionalTokenOperationCancellable>(client, config, service->AuthToken().value_or("")), token);
    if (life.expired()) co_return StepFailure(AuthenticationError::Cancelled, kProviderGone);
    if (!provisional->IsSuccess()) {
      ScheduleRetryAfter(*service, config, provisional->Error(), provisional->RetryAfterSeconds());
      co_return StepFailure(StepError(provisional->Error()), "Failed to get provisional token: " + Describe(*provisional));
    }
    renewed = provisional->Value();
  } else {
    auto refreshed = co_await RunStepAsync(
        std::make_shared<DiscordRefreshTokenOperation>(client, config, session->Token()->RefreshToken.value_or("")), token);
    if (life.expired()) co_return StepFailure(AuthenticationError::Cancelled, kProviderGone);
    if (!refreshed->IsSuccess()) {
      ScheduleRetryAfter(*service, config, refreshed->Error(), refreshed->RetryAfterSeconds());
      co_return StepFailure(StepError(refreshed->Error()), "Failed to refresh token: " + Describe(*refreshed));
    }
    renewed = refreshed->Value();
  }
  // Stored before the hand-over, as in sign-in, so the new token survives a failed update.
  service->SaveToken(service->CanonicalId().value_or(""), renewed);
  auto updated = co_await RunStepAsync(std::make_shared<DiscordUpdateTokenOperationCancellable>(client, config, renewed.Token), token);
  if (life.expired()) co_return StepFailure(AuthenticationError::Cancelled, kProviderGone);
  if (!updated->IsSuccess()) {
    ScheduleRetryAfter(*service, config, updated->Error(), updated->RetryAfterSeconds());
    co_return StepFailure(StepError(updated->Error()), "Failed to update token: " + Describe(*updated));
  }
  // The published session is const, so it is replaced, not changed. Ids and client carry over from
  // the old one, and observers receive the new token through the holder.
  provider->SessionManager()->SetSession(std::make_shared<DiscordSession>(session->CanonicalId(), session->UserId(),
                                                                          service->AuthToken().value_or(session->AuthToken()),
                                                                          session->Client(), std::make_shared<const DiscordToken>(renewed)));
  co_return std::make_shared<const StepResult>();
}

// --- sign-out and delete ------------------------------------------------------------------------

Framework::Task<DiscordSignOutOperation::ResultPtr> DiscordSignOutOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return StepFailure(AuthenticationError::Cancelled, kOperationCancelled);
  // If the service is already gone there is nothing to clear, and the sign-out still succeeds. The
  // stored token is left in place, so a later sign-in for the same id can load it.
  if (auto service = m_service.lock()) {
    service->SetAccount(std::nullopt, std::nullopt);
    if (auto* sessions = service->DiscordProvider()->SessionManager()) sessions->SetSession(nullptr);
  }
  co_return std::make_shared<const StepResult>();
}

Framework::Task<DiscordDeleteOperation::ResultPtr> DiscordDeleteOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return StepFailure(AuthenticationError::Cancelled, kOperationCancelled);
  if (auto service = m_service.lock()) {
    // Must come before SetAccount, which clears the canonical id that the stored token is filed
    // under. This step is what sets delete apart from sign-out.
    service->SaveToken(service->CanonicalId().value_or(""), std::nullopt);
    service->SetAccount(std::nullopt, std::nullopt);
    if (auto* sessions = service->DiscordProvider()->SessionManager()) sessions->SetSession(nullptr);
  }
  co_return std::make_shared<const StepResult>();
}

}  // namespace Quillarc::Providers::Discord
