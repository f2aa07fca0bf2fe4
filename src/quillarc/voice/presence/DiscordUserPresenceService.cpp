/*
 * Answers user presence requests with operations that are started at once and report through a
 * result object. Subscribing and unsubscribing succeed without doing anything, and a snapshot
 * request reports each id as not found, so no presence of other users is read here. The heartbeat
 * does the real work: it turns the serialized sub-state into a rich presence activity, hands it to
 * the voice client and waits for the client's callback or a cancellation. Exceptions thrown inside
 * an operation become an Unknown failure carrying the exception's message.
 */
#include "quillarc/voice/presence/DiscordUserPresenceService.hpp"

#include <chrono>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/provider/SdkAnswer.hpp"

namespace Quillarc::Providers::Discord {

namespace {

namespace ChatVoice = Platform::ChatVoice;
using Framework::AsyncOperationRunExtensions;
using PresenceResult = Framework::OperationResult<UserPresenceError>;

constexpr const char* kCancelled = "The operation was cancelled";

std::shared_ptr<const PresenceResult> Failure(UserPresenceError error, std::string message) {
  return std::make_shared<const PresenceResult>(error, std::move(message));
}

// A default-constructed result stands for success, here and in the heartbeat below. Callers can
// therefore subscribe as with any other service and see no error.
class DiscordUserPresenceSubscribeOperation final : public UserPresenceSubscribeOperation {
 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override { co_return std::make_shared<const PresenceResult>(); }
  ResultPtr CreateResultOnException(std::exception_ptr e) override { return Failure(UserPresenceError::Unknown, Framework::ExceptionMessage(e)); }
};

class DiscordUserPresenceUnsubscribeOperation final : public UserPresenceUnsubscribeOperation {
 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override { co_return std::make_shared<const PresenceResult>(); }
  ResultPtr CreateResultOnException(std::exception_ptr e) override { return Failure(UserPresenceError::Unknown, Framework::ExceptionMessage(e)); }
};

class DiscordUserPresenceGetSnapshotsOperation final : public UserPresenceGetSnapshotsOperation {
 public:
  explicit DiscordUserPresenceGetSnapshotsOperation(std::vector<std::string> userIds) : m_userIds(std::move(userIds)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override {
    auto snapshots = std::make_shared<UserPresenceSnapshotsResult>();
    // All requested ids are returned as not found: asking for "a" and "b" succeeds with both in
    // NotFound. Callers have to look there, as the absence of data is not signalled as a failure.
    snapshots->NotFound = m_userIds;
    co_return std::make_shared<const ResultType>(std::shared_ptr<const UserPresenceSnapshotsResult>(std::move(snapshots)));
  }
  ResultPtr CreateResultOnException(std::exception_ptr e) override {
    return std::make_shared<const ResultType>(UserPresenceError::Unknown, Framework::ExceptionMessage(e));
  }

 private:
  std::vector<std::string> m_userIds;
};

// Holds its own reference to the client, so the client outlives the provider's hold on it for as
// long as the operation runs.
class DiscordUserPresenceSendHeartbeatOperation final : public UserPresenceSendHeartbeatOperation {
 public:
  DiscordUserPresenceSendHeartbeatOperation(std::shared_ptr<ChatVoice::ChatVoiceClient> client, std::uint64_t applicationId,
                                            UserPresenceHeartbeatArgs args)
      : m_client(std::move(client)), m_applicationId(applicationId), m_args(std::move(args)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override {
    auto token = CancellationToken();
    // The order of these checks decides the answer. Cancellation wins over a client that isn't
    // ready, and readiness is tested before the sub-state, so an empty heartbeat on an unready
    // client is Unavailable and not a success.
    if (IsCancelRequested() || token.IsCancellationRequested()) co_return Failure(UserPresenceError::Cancelled, kCancelled);
    if (!m_client || m_client->GetStatus() != ChatVoice::ClientStatus::Ready)
      co_return Failure(UserPresenceError::Unavailable, "The client is not ready");
    // Nothing to publish counts as success, and the activity shown before is left as it was.
    if (!m_args.SubState || m_args.SubState->empty()) co_return std::make_shared<const PresenceResult>();
    auto activity = DiscordUserPresenceService::TryParseSubstate(*m_args.SubState, m_applicationId);
    if (!activity) co_return Failure(UserPresenceError::InvalidArgument, "Failed to parse substate");

    // Bridges the client's callback to the coroutine. The copies captured below all complete the
    // same task, and the continuation is not run inside TrySetResult, so the coroutine does not
    // resume within the client's callback or the cancelling call.
    Framework::TaskCompletionSource<ResultPtr> pending(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    // Cancellation and the client's answer can both try to complete the task. TrySetResult lets
    // the first one win and ignores the other, where a plain set would fail the second time.
    auto registration = token.Register([pending]() mutable { pending.TrySetResult(Failure(UserPresenceError::Cancelled, kCancelled)); });
    // Captures copies and no reference to this frame, because after a cancellation the coroutine
    // may have finished before the client answers.
    m_client->UpdateRichPresence(*activity, [pending, token](const ChatVoice::ClientResult& result) mutable {
      // Once cancelled, a late answer is dropped and the registration above supplies the Cancelled
      // result.
      if (token.IsCancellationRequested()) return;
      pending.TrySetResult(result.successful ? std::make_shared<const PresenceResult>() : Failure(UserPresenceError::Unknown, result.error));
    });
    ResultPtr result = co_await pending.Task();
    // Removes the cancellation handler once the outcome is known, so it doesn't linger on a token
    // that may live much longer.
    registration.Dispose();
    co_return result;
  }
  ResultPtr CreateResultOnException(std::exception_ptr e) override { return Failure(UserPresenceError::Unknown, Framework::ExceptionMessage(e)); }

 private:
  std::shared_ptr<ChatVoice::ChatVoiceClient> m_client;
  std::uint64_t m_applicationId;
  UserPresenceHeartbeatArgs m_args;
};

}  // namespace

Framework::Services::IServiceProvider* DiscordUserPresenceService::Provider() const { return m_provider; }

std::shared_ptr<UserPresenceSubscribeOperation> DiscordUserPresenceService::Subscribe(std::vector<std::string>) {
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordUserPresenceSubscribeOperation>());
}

std::shared_ptr<UserPresenceUnsubscribeOperation> DiscordUserPresenceService::Unsubscribe(std::vector<std::string>) {
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordUserPresenceUnsubscribeOperation>());
}

std::shared_ptr<UserPresenceGetSnapshotsOperation> DiscordUserPresenceService::GetSnapshots(std::vector<std::string> userIds) {
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordUserPresenceGetSnapshotsOperation>(std::move(userIds)));
}

std::shared_ptr<UserPresenceSendHeartbeatOperation> DiscordUserPresenceService::SendHeartbeat(UserPresenceHeartbeatArgs args) {
  // A missing provider or configuration yields id 0, and a missing provider also yields a null
  // client, which the operation reports as Unavailable. Both values are read now, so a later
  // change in the provider doesn't affect an operation already started.
  const std::uint64_t application = m_provider && m_provider->Config() ? m_provider->Config()->ApplicationID : 0;
  return AsyncOperationRunExtensions::Run(std::make_shared<DiscordUserPresenceSendHeartbeatOperation>(
      m_provider ? m_provider->Client() : nullptr, application, std::move(args)));
}

// Gives nullopt when the text can't be deserialized, which the heartbeat turns into
// InvalidArgument. An empty game state leaves the activity's details unset.
std::optional<ChatVoice::Activity> DiscordUserPresenceService::TryParseSubstate(const std::string& subState, std::uint64_t applicationId) {
  std::shared_ptr<UserPresenceSubState> record;
  if (!UserPresenceSubState::TryDeserialize(subState, record) || !record) return std::nullopt;
  ChatVoice::Activity activity;
  activity.applicationId = applicationId;
  if (!record->GameState.empty()) activity.details = record->GameState;
  // Milliseconds since the clock's epoch: a start 5 seconds after it becomes 5000.
  activity.startTimestamp = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(record->PlaytimeStart.time_since_epoch()).count());
  // A party needs at least two members. Size 1 gives "Solo" with no party attached, while size 3
  // of at most 4 gives "In Party" with the id, 3 and 4 filled in.
  const bool inParty = record->PartySize > 1;
  activity.state = inParty ? "In Party" : "Solo";
  if (inParty)
    activity.party = ChatVoice::ActivityParty{record->PartyId, record->PartySize, record->MaxPartySize,
                                              ChatVoice::ActivityPartyPrivacy::Public};
  return activity;
}

}  // namespace Quillarc::Providers::Discord
