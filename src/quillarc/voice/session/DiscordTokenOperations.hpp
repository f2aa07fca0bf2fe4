/*
 * Gives the SDK's callback-style token calls one awaitable shape. The base template starts the
 * call through the subclass's CallSdk, then waits for whichever comes first: the answer, a cancel
 * or the timeout. A subclass adds the input it presents and the call itself. Failures carry an
 * authentication error and a retry hint, which the session operations use to decide whether and
 * when to sign in again.
 */
#pragma once
// The three token calls of the chat-and-voice SDK as operations: a provisional token for the
// game's identity token, the refresh of a full token, and the hand-over of a token to the
// client. Each waits at most OperationTimeoutSeconds; the SDK's late answer is dropped.

#include <functional>
#include <memory>
#include <string>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/framework/operations/AsyncOperationCancellable.hpp"
#include "quillarc/voice/provider/DiscordConfig.hpp"
#include "quillarc/voice/provider/DiscordErrorMapper.hpp"
#include "quillarc/voice/provider/DiscordOperationResult.hpp"
#include "quillarc/voice/provider/SdkAnswer.hpp"
#include "quillarc/voice/session/DiscordToken.hpp"

namespace Quillarc::Providers::Discord {

using Framework::Services::Authentication::AuthenticationError;

inline constexpr const char* kOperationCancelled = "The operation was cancelled";
inline constexpr const char* kOperationTimedOut = "The operation timed out";

// TValue is what a success carries: a token for the two calls that obtain one, the SDK's plain
// result for the hand-over.
template <typename TValue>
class DiscordTokenStepOperation
    : public Framework::AsyncOperationCancellable<DiscordOperationResultWithValue<AuthenticationError, TValue>,
                                                  AuthenticationError> {
 public:
  using Result = DiscordOperationResultWithValue<AuthenticationError, TValue>;
  using ResultPtr = std::shared_ptr<const Result>;
  using Complete = std::function<void(ResultPtr)>;

 protected:
  // The message is kept as a bare pointer, so it must outlive the operation; the subclasses here
  // pass string literals or constants.
  DiscordTokenStepOperation(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config,
                            const char* cancelMessage)
      : m_client(std::move(client)), m_config(config), m_cancelMessage(cancelMessage) {}

  // Asks the SDK; `complete` takes its answer (any thread, any time).
  virtual void CallSdk(Complete complete) = 0;

  // Failures made on this side, such as a cancel or timeout, carry no hint, while FromSdk passes
  // on the one the service gave.
  static ResultPtr Fail(AuthenticationError error, std::string message, float retryAfter = kNoRetryHint) {
    return std::make_shared<const Result>(error, std::move(message), retryAfter);
  }
  static ResultPtr FromSdk(const Platform::ChatVoice::ClientResult& result) {
    auto [error, message] = DiscordErrorMapper::MapAuthError(result);
    return Fail(error, std::move(message), result.retryAfter);
  }

  // A single completion source collects the possible outcomes, and the first to settle it wins, so
  // an answer that comes after a cancel changes nothing.
  Framework::Task<ResultPtr> ExecuteAsync() override {
    auto token = this->CancellationToken();
    if (this->IsCancelRequested() || token.IsCancellationRequested()) co_return Fail(AuthenticationError::Cancelled, kOperationCancelled);
    // Keeps the code after the wait from running inside the SDK's callback or the cancelling call,
    // whichever settles the source.
    Framework::TaskCompletionSource<ResultPtr> pending(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    // The lambda holds its own copy of the message and the source, not `this`, so it does not rely
    // on the operation's members.
    auto registration = token.Register(
        [pending, message = std::string(m_cancelMessage)]() mutable { pending.TrySetResult(Fail(AuthenticationError::Cancelled, message)); });
    // A missing client settles the source at once, and the code below then takes the same path as
    // for an SDK answer.
    if (!m_client) {
      pending.TrySetResult(Fail(AuthenticationError::Unknown, "No client"));
    } else {
      // The SDK may answer at any time, even after this operation is gone, so the callback
      // captures the source and token by value. An answer that arrives after a cancel is dropped.
      CallSdk([pending, token](ResultPtr result) mutable {
        if (!token.IsCancellationRequested()) pending.TrySetResult(std::move(result));
      });
    }
    // Waits no longer than the configured time, given in seconds and converted to milliseconds.
    const SdkWait wait = co_await WaitForAnswer(pending, ToMilliseconds(m_config.OperationTimeoutSeconds), token,
                                                Fail(AuthenticationError::Network, kOperationTimedOut));
    // Done as soon as the wait ends, so that a later cancel of the token no longer calls into this
    // finished step.
    registration.Dispose();
    if (wait == SdkWait::Cancelled) co_return Fail(AuthenticationError::Cancelled, kOperationCancelled);
    // A timeout counts as Network, which the session operations treat as worth retrying.
    if (wait == SdkWait::TimedOut) co_return Fail(AuthenticationError::Network, kOperationTimedOut);
    // Reached only when the wait ended with neither a cancel nor a timeout, so the result is read
    // from the settled source.
    co_return pending.Task().Result();
  }

  // An exception, for instance one thrown by CallSdk, becomes an Unknown failure without a hint,
  // and callers see a failed result instead of a throw.
  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    return Fail(AuthenticationError::Unknown, Framework::ExceptionMessage(exception));
  }

  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  DiscordConfig m_config;

 private:
  // Used when the cancel registration settles the source; a wait that itself reports Cancelled
  // ends with kOperationCancelled.
  const char* m_cancelMessage;
};

// A token from the SDK's answer, expiring `expiresIn` seconds from now.
DiscordToken MakeToken(const Platform::ChatVoice::TokenAnswer& answer, bool provisional);

// Needs a current identity token; the session operations renew a possibly stale one before
// creating this.
class DiscordGetProvisionalTokenOperationCancellable final : public DiscordTokenStepOperation<DiscordToken> {
 public:
  DiscordGetProvisionalTokenOperationCancellable(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client,
                                                 DiscordConfig config, std::string identityToken)
      : DiscordTokenStepOperation(std::move(client), config, "Get Provisional Token operation was cancelled"),
        m_identityToken(std::move(identityToken)) {}

 protected:
  void CallSdk(Complete complete) override;

 private:
  std::string m_identityToken;
};

// For full tokens only, as a provisional one carries no refresh token to present.
class DiscordRefreshTokenOperation final : public DiscordTokenStepOperation<DiscordToken> {
 public:
  DiscordRefreshTokenOperation(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config,
                               std::string refreshToken)
      : DiscordTokenStepOperation(std::move(client), config, kOperationCancelled), m_refreshToken(std::move(refreshToken)) {}

 protected:
  void CallSdk(Complete complete) override;

 private:
  std::string m_refreshToken;
};

// Hands over the access token alone; the refresh token stays with the stored record and the
// session.
class DiscordUpdateTokenOperationCancellable final : public DiscordTokenStepOperation<Platform::ChatVoice::ClientResult> {
 public:
  DiscordUpdateTokenOperationCancellable(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config,
                                         std::string accessToken)
      : DiscordTokenStepOperation(std::move(client), config, kOperationCancelled), m_accessToken(std::move(accessToken)) {}

 protected:
  void CallSdk(Complete complete) override;

 private:
  std::string m_accessToken;
};

}  // namespace Quillarc::Providers::Discord
