#include "quillarc/voice/service/DiscordVoiceChatOperations.hpp"

#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/voice/provider/DiscordErrorMapper.hpp"
#include "quillarc/voice/provider/DiscordRetryConfiguration.hpp"
#include "quillarc/voice/provider/SdkAnswer.hpp"
#include "quillarc/voice/service/DiscordVoiceChatService.hpp"

namespace Quillarc::Providers::Discord {

namespace {

namespace ChatVoice = Platform::ChatVoice;
using Framework::TaskCompletionSource;
using Framework::TaskCreationOptions;
using NoValueResult = Framework::OperationResult<VoiceChatError>;

constexpr const char* kCancelled = "The operation was cancelled";
constexpr const char* kNotReady = "The client is not ready";
constexpr const char* kTimedOut = "The operation timed out";

constexpr const char* kJoinLobbyPrefix = "Join lobby operation failed: ";
constexpr const char* kJoinVoiceChatPrefix = "Join voice chat operation failed: ";
constexpr const char* kLeaveCallsPrefix = "Leave calls operation failed: ";
constexpr const char* kLeaveLobbiesPrefix = "Leave lobbies operation failed: ";
constexpr const char* kLeaveVoiceChatPrefix = "Leave voice chat operation failed: ";
constexpr const char* kRejoinPrefix = "Rejoin voice chat operation failed: ";

constexpr std::int64_t kLeaveCallsTimeoutMs = 4000;
constexpr std::int64_t kLeaveLobbiesTimeoutMs = 5000;

bool Ready(const ClientPtr& client) { return client && client->GetStatus() == ChatVoice::ClientStatus::Ready; }

std::shared_ptr<const NoValueResult> Failure(VoiceChatError error, std::string message) {
  return std::make_shared<const NoValueResult>(error, std::move(message));
}

std::shared_ptr<const NoValueResult> Success() { return std::make_shared<const NoValueResult>(); }

std::string Message(const Framework::OperationResult<VoiceChatError>& result) { return result.ErrorMessage().value_or(""); }

// The exception's own message, logged under the operation's line.
std::string LogException(const void* context, const char* line, const std::exception_ptr& exception) {
  const std::string message = Framework::ExceptionMessage(exception);
  Framework::Log::Error("DiscordVoiceChat", line, message);
  return message;
}

}  // namespace

// --- join lobby ---------------------------------------------------------------------------------

Framework::Task<DiscordJoinLobbyOperationCancellable::ResultPtr> DiscordJoinLobbyOperationCancellable::ExecuteAsync() {
  ResultPtr result = co_await AttemptWithTimeLimitAsync();
  if (result->IsSuccess() || result->RetryAfterSeconds() <= 0.0f) co_return result;
  Framework::Log::Warn(this, "Failed to join lobby, retrying after {0} seconds", result->RetryAfterSeconds());
  try {
    co_await Framework::Task<>::Delay(ToMilliseconds(result->RetryAfterSeconds()), CancellationToken());
  } catch (...) {
    co_return std::make_shared<const JoinLobbyResult>(VoiceChatError::OperationCancelled, std::string(kJoinLobbyPrefix) + kCancelled);
  }
  co_return co_await AttemptWithTimeLimitAsync();
}

Framework::Task<DiscordJoinLobbyOperationCancellable::ResultPtr> DiscordJoinLobbyOperationCancellable::AttemptWithTimeLimitAsync() {
  auto token = CancellationToken();
  // The attempt is not withdrawn at the SDK; ending its wait only lets go of it.
  Framework::CancellationTokenSource limit = Framework::CancellationTokenSource::CreateLinkedTokenSource(token);
  Framework::Task<ResultPtr> attempt = AttemptAsync(limit.Token());
  const SdkWait wait = co_await WaitForAnswer(attempt, ToMilliseconds(m_config.OperationTimeoutSeconds), token);
  limit.Cancel();
  limit.Dispose();
  if (wait == SdkWait::Cancelled)
    co_return std::make_shared<const JoinLobbyResult>(VoiceChatError::OperationCancelled, std::string(kJoinLobbyPrefix) + kCancelled);
  if (wait == SdkWait::TimedOut)
    co_return std::make_shared<const JoinLobbyResult>(VoiceChatError::OperationTimedOut, std::string(kJoinLobbyPrefix) + kTimedOut);
  co_return attempt.Result();
}

Framework::Task<DiscordJoinLobbyOperationCancellable::ResultPtr> DiscordJoinLobbyOperationCancellable::AttemptAsync(Framework::CancellationToken token) {
  if (token.IsCancellationRequested() || IsCancelRequested())
    co_return std::make_shared<const JoinLobbyResult>(VoiceChatError::OperationCancelled, std::string(kJoinLobbyPrefix) + kCancelled);
  if (!Ready(m_client))
    co_return std::make_shared<const JoinLobbyResult>(VoiceChatError::ClientNotReady, std::string(kJoinLobbyPrefix) + kNotReady);
  TaskCompletionSource<ResultPtr> pending(TaskCreationOptions::RunContinuationsAsynchronously);
  auto registration = token.Register([pending]() mutable {
    pending.TrySetResult(std::make_shared<const JoinLobbyResult>(VoiceChatError::OperationCancelled, std::string(kJoinLobbyPrefix) + kCancelled));
  });
  m_client->CreateOrJoinLobbyWithMetadata(m_secret, m_lobbyMetadata, m_memberMetadata,
                                          [pending, token](const ChatVoice::ClientResult& result, std::uint64_t lobbyId) mutable {
                                            if (token.IsCancellationRequested()) return;
                                            if (result.successful) {
                                              pending.TrySetResult(std::make_shared<const JoinLobbyResult>(lobbyId));
                                              return;
                                            }
                                            auto [error, message] = DiscordErrorMapper::Map(result);
                                            pending.TrySetResult(std::make_shared<const JoinLobbyResult>(
                                                error, kJoinLobbyPrefix + message, result.retryAfter));
                                          });
  ResultPtr result = co_await pending.Task();
  registration.Dispose();
  co_return result;
}

DiscordJoinLobbyOperationCancellable::ResultPtr DiscordJoinLobbyOperationCancellable::CreateResultOnException(std::exception_ptr e) {
  return std::make_shared<const JoinLobbyResult>(VoiceChatError::ExceptionOccurred,
                                                 LogException(this, "Join lobby operation failed due to exception: {0}", e));
}

// --- join call ----------------------------------------------------------------------------------

DiscordJoinCallOperationCancellable::ResultPtr DiscordJoinCallOperationCancellable::Fail(VoiceChatError error,
                                                                                         const std::string& message) const {
  return std::make_shared<const JoinCallResult>(
      error, "Join call operation failed (" + std::to_string(m_lobbyId) + "): " + message);
}

Framework::Task<DiscordJoinCallOperationCancellable::ResultPtr> DiscordJoinCallOperationCancellable::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return Fail(VoiceChatError::OperationCancelled, kCancelled);
  if (!Ready(m_client)) co_return Fail(VoiceChatError::ClientNotReady, kNotReady);
  if (auto existing = m_client->GetCall(m_lobbyId)) co_return std::make_shared<const JoinCallResult>(existing);
  std::shared_ptr<ChatVoice::Call> call = m_client->StartCall(m_lobbyId);
  if (!call) co_return Fail(VoiceChatError::ExceptionOccurred, "Failed to start call");

  TaskCompletionSource<ResultPtr> pending(TaskCreationOptions::RunContinuationsAsynchronously);
  std::weak_ptr<ChatVoice::Call> weakCall = call;
  call->SetStatusChangedCallback([this, pending, token, weakCall](ChatVoice::CallStatus status, ChatVoice::CallError error,
                                                                  std::int32_t detail) mutable {
    if (token.IsCancellationRequested()) return;
    if (error != ChatVoice::CallError::None)
      pending.TrySetResult(Fail(VoiceChatError::NetworkError, std::string(ChatVoice::ToString(error)) + " (" + std::to_string(detail) + ")"));
    else if (status == ChatVoice::CallStatus::Disconnected)
      pending.TrySetResult(Fail(VoiceChatError::NetworkError, "Call did not fully connect"));
    else if (status == ChatVoice::CallStatus::Connected)
      if (auto joined = weakCall.lock()) pending.TrySetResult(std::make_shared<const JoinCallResult>(joined));
  });
  auto registration = token.Register([this, pending]() mutable { pending.TrySetResult(Fail(VoiceChatError::OperationCancelled, kCancelled)); });
  ResultPtr result = co_await pending.Task();
  registration.Dispose();
  call->SetStatusChangedCallback([](ChatVoice::CallStatus, ChatVoice::CallError, std::int32_t) {});
  co_return result;
}

DiscordJoinCallOperationCancellable::ResultPtr DiscordJoinCallOperationCancellable::CreateResultOnException(std::exception_ptr e) {
  return std::make_shared<const JoinCallResult>(VoiceChatError::ExceptionOccurred,
                                                LogException(this, "Join call failed due to exception: {0}", e));
}

// --- leave calls and lobbies --------------------------------------------------------------------

Framework::Task<DiscordLeaveCallsOperationCancellable::ResultPtr> DiscordLeaveCallsOperationCancellable::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested())
    co_return Failure(VoiceChatError::OperationCancelled, std::string(kLeaveCallsPrefix) + kCancelled);
  if (!Ready(m_client)) co_return Failure(VoiceChatError::ClientNotReady, std::string(kLeaveCallsPrefix) + kNotReady);
  if (m_client->GetCalls().empty()) co_return Success();
  TaskCompletionSource<ResultPtr> pending(TaskCreationOptions::RunContinuationsAsynchronously);
  m_client->EndCalls([pending]() mutable { pending.TrySetResult(Success()); });
  auto registration = token.Register([pending]() mutable {
    pending.TrySetResult(Failure(VoiceChatError::OperationCancelled, std::string(kLeaveCallsPrefix) + kCancelled));
  });
  const SdkWait wait = co_await WaitForAnswer(pending, kLeaveCallsTimeoutMs, token,
                                              Failure(VoiceChatError::OperationTimedOut, std::string(kLeaveCallsPrefix) + kTimedOut));
  registration.Dispose();
  if (wait == SdkWait::Cancelled) co_return Failure(VoiceChatError::OperationCancelled, std::string(kLeaveCallsPrefix) + kCancelled);
  if (wait == SdkWait::TimedOut) co_return Failure(VoiceChatError::OperationTimedOut, std::string(kLeaveCallsPrefix) + kTimedOut);
  co_return pending.Task().Result();
}

DiscordLeaveCallsOperationCancellable::ResultPtr DiscordLeaveCallsOperationCancellable::CreateResultOnException(std::exception_ptr e) {
  return Failure(VoiceChatError::ExceptionOccurred, LogException(this, "Leave calls operation failed due to exception: {0}", e));
}

namespace {

// The leave of every lobby: the callbacks share it, the first completion wins.
struct LobbiesLeave : std::enable_shared_from_this<LobbiesLeave> {
  ClientPtr client;
  Framework::CancellationToken token;
  TaskCompletionSource<std::shared_ptr<const NoValueResult>> done{TaskCreationOptions::RunContinuationsAsynchronously};
  int remaining = 0;

  void Leave(std::uint64_t lobbyId) {
    std::weak_ptr<LobbiesLeave> weak = weak_from_this();
    client->LeaveLobby(lobbyId, [weak, lobbyId](const ChatVoice::ClientResult& result) {
      if (auto self = weak.lock()) self->OnLeft(lobbyId, result);
    });
  }

  void OnLeft(std::uint64_t lobbyId, const ChatVoice::ClientResult& result) {
    if (token.IsCancellationRequested()) return;
    if (result.successful) {
      if (--remaining <= 0) done.TrySetResult(Success());
    } else if (result.retryAfter > 0.0f) {
      RetryLater(shared_from_this(), lobbyId, result.retryAfter);
    } else {
      auto [error, message] = DiscordErrorMapper::Map(result);
      done.TrySetResult(Failure(error, kLeaveLobbiesPrefix + message));
    }
  }

  static Framework::Task<void> RetryLater(std::shared_ptr<LobbiesLeave> self, std::uint64_t lobbyId, float seconds) {
    try {
      co_await Framework::Task<>::Delay(ToMilliseconds(seconds), self->token);
    } catch (...) {
      co_return;
    }
    if (Ready(self->client))
      self->Leave(lobbyId);
    else
      self->done.TrySetResult(Failure(VoiceChatError::ClientNotReady, std::string(kLeaveLobbiesPrefix) + kNotReady));
  }
};

}  // namespace

Framework::Task<DiscordLeaveLobbiesOperationCancellable::ResultPtr> DiscordLeaveLobbiesOperationCancellable::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested())
    co_return Failure(VoiceChatError::OperationCancelled, std::string(kLeaveLobbiesPrefix) + kCancelled);
  if (!Ready(m_client)) co_return Failure(VoiceChatError::ClientNotReady, std::string(kLeaveLobbiesPrefix) + kNotReady);
  const auto lobbies = m_client->GetLobbyIds();
  if (lobbies.empty()) co_return Success();
  auto leave = std::make_shared<LobbiesLeave>();
  leave->client = m_client;
  leave->token = token;
  leave->remaining = static_cast<int>(lobbies.size());
  for (std::uint64_t lobby : lobbies) leave->Leave(lobby);
  auto registration = token.Register([leave] {
    leave->done.TrySetResult(Failure(VoiceChatError::OperationCancelled, std::string(kLeaveLobbiesPrefix) + kCancelled));
  });
  const SdkWait wait = co_await WaitForAnswer(leave->done, kLeaveLobbiesTimeoutMs, token,
                                              Failure(VoiceChatError::OperationTimedOut, std::string(kLeaveLobbiesPrefix) + kTimedOut));
  registration.Dispose();
  if (wait == SdkWait::Cancelled) co_return Failure(VoiceChatError::OperationCancelled, std::string(kLeaveLobbiesPrefix) + kCancelled);
  if (wait == SdkWait::TimedOut) co_return Failure(VoiceChatError::OperationTimedOut, std::string(kLeaveLobbiesPrefix) + kTimedOut);
  co_return leave->done.Task().Result();
}

DiscordLeaveLobbiesOperationCancellable::ResultPtr DiscordLeaveLobbiesOperationCancellable::CreateResultOnException(std::exception_ptr e) {
  return Failure(VoiceChatError::ExceptionOccurred, LogException(this, "Leave lobbies operation failed due to exception: {0}", e));
}

// --- leave voice chat ---------------------------------------------------------------------------

Framework::Task<DiscordLeaveVoiceChatOperationCancellable::ResultPtr> DiscordLeaveVoiceChatOperationCancellable::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested())
    co_return Failure(VoiceChatError::OperationCancelled, std::string(kLeaveVoiceChatPrefix) + kCancelled);
  if (const auto& call = m_service->Handle()->CallHandle) {
    call->SetParticipantChangedCallback([](std::uint64_t, bool) {});
    call->SetSpeakingStatusChangedCallback([](std::uint64_t, bool) {});
    call->SetOnVoiceStateChangedCallback([](std::uint64_t) {});
    call->SetStatusChangedCallback([](ChatVoice::CallStatus, ChatVoice::CallError, std::int32_t) {});
  }
  m_service->ClearVoiceChatHandle();
  if (!Ready(m_client)) co_return Failure(VoiceChatError::ClientNotReady, std::string(kLeaveVoiceChatPrefix) + kNotReady);
  auto calls = co_await RunStepAsync(std::make_shared<DiscordLeaveCallsOperationCancellable>(m_client), token);
  if (!calls->IsSuccess()) co_return Failure(calls->Error(), kLeaveVoiceChatPrefix + Message(*calls));
  auto lobbies = co_await RunStepAsync(std::make_shared<DiscordLeaveLobbiesOperationCancellable>(m_client), token);
  if (!lobbies->IsSuccess()) co_return Failure(lobbies->Error(), kLeaveVoiceChatPrefix + Message(*lobbies));
  co_return Success();
}

DiscordLeaveVoiceChatOperationCancellable::ResultPtr DiscordLeaveVoiceChatOperationCancellable::CreateResultOnException(
    std::exception_ptr e) {
  return Failure(VoiceChatError::ExceptionOccurred, LogException(this, "Leave voice chat operation failed due to exception: {0}", e));
}

// --- join voice chat ----------------------------------------------------------------------------

Framework::Task<DiscordJoinVoiceChatOperationCancellable::ResultPtr> DiscordJoinVoiceChatOperationCancellable::ExecuteAsync() {
  auto fail = [](VoiceChatError error, const std::string& message) {
    return std::make_shared<const ResultType>(error, kJoinVoiceChatPrefix + message);
  };
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return fail(VoiceChatError::OperationCancelled, kCancelled);
  if (!Ready(m_client)) co_return fail(VoiceChatError::ClientNotReady, kNotReady);
  if (m_ownAccountId.empty()) co_return fail(VoiceChatError::TessarineIdNull, "Tessarine id is not initialized");

  auto left = co_await RunStepAsync(std::make_shared<DiscordLeaveVoiceChatOperationCancellable>(m_service, m_client), token);
  if (!left->IsSuccess()) {
    if (left->Error() == VoiceChatError::OperationCancelled) co_return fail(VoiceChatError::OperationCancelled, kCancelled);
    co_return fail(left->Error(), Message(*left));
  }

  auto permission = std::make_shared<RequestMicrophonePermissionOperation>();
  Framework::AsyncOperationRunExtensions::Run(permission);
  auto allowed = co_await permission->GetTask();
  if (!allowed->IsSuccess()) co_return fail(VoiceChatError::NoMicrophonePermissions, "No microphone permission granted");

  ChatVoice::Metadata lobbyMetadata{{"secret", m_voiceChatId}};
  ChatVoice::Metadata memberMetadata{{DiscordVoiceChatService::USER_METADATA_KEY_TESSARINE_ID, m_ownAccountId}};
  auto lobby = co_await RunStepAsync(
      std::make_shared<DiscordJoinLobbyOperationCancellable>(m_client, m_config, m_voiceChatId, lobbyMetadata, memberMetadata), token);
  if (!lobby->IsSuccess()) co_return fail(lobby->Error(), Message(*lobby));

  auto call = co_await RunStepAsync(std::make_shared<DiscordJoinCallOperationCancellable>(m_client, lobby->Value()), token);
  if (call->IsSuccess()) {
    std::string failure;
    try {
      m_service->UpdateVoiceChatHandle(m_voiceChatId, call->Value());
    } catch (...) {
      failure = LogException(this, "Joining voice chat failed due to exception: {0}", std::current_exception());
    }
    if (failure.empty())
      co_return std::make_shared<const ResultType>(std::shared_ptr<Framework::Services::VoiceChat::IVoiceChatHandle>(m_service->Handle()));
    // The call is joined but the handle is not whole: leave it, or the microphone would go on
    // sending while the player reads Disconnected.
    co_await LeaveToCleanUpAsync();
    co_return std::make_shared<const ResultType>(VoiceChatError::ExceptionOccurred, failure);
  }
  if (call->Error() != VoiceChatError::OperationCancelled) co_await LeaveToCleanUpAsync();
  co_return fail(call->Error(), Message(*call));
}

Framework::Task<void> DiscordJoinVoiceChatOperationCancellable::LeaveToCleanUpAsync() {
  auto cleanUp = std::make_shared<DiscordLeaveVoiceChatOperationCancellable>(m_service, m_client);
  Framework::AsyncOperationRunExtensions::Run(cleanUp);
  co_await cleanUp->GetTask();
}

DiscordJoinVoiceChatOperationCancellable::ResultPtr DiscordJoinVoiceChatOperationCancellable::CreateResultOnException(std::exception_ptr e) {
  return std::make_shared<const ResultType>(VoiceChatError::ExceptionOccurred,
                                            LogException(this, "Joining voice chat failed due to exception: {0}", e));
}

// --- rejoin -------------------------------------------------------------------------------------

Framework::Task<DiscordRejoinVoiceChatOperationCancellable::ResultPtr> DiscordRejoinVoiceChatOperationCancellable::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested())
    co_return Failure(VoiceChatError::OperationCancelled, std::string(kRejoinPrefix) + kCancelled);
  if (!Ready(m_client)) co_return Failure(VoiceChatError::ClientNotReady, std::string(kRejoinPrefix) + kNotReady);
  if (m_ownAccountId.empty()) co_return Failure(VoiceChatError::TessarineIdNull, "Tessarine Id is not initialized");

  DiscordRetryConfiguration retry(kBaseDelayMs, kMaxAttempts, std::make_shared<RandomJitter>(kJitterFactor),
                                  std::make_shared<LogRetryListener>());
  for (int attempt = 0;; ++attempt) {
    if (attempt >= retry.MaxAttempts()) {
      Framework::Log::Error(this, "TryRejoinAsync => Max retry attempts reached");
      co_return Failure(VoiceChatError::MaxRetriesReached, std::string(kRejoinPrefix) + "Max retry attempts reached");
    }
    auto joined = co_await RunStepAsync(
        std::make_shared<DiscordJoinVoiceChatOperationCancellable>(m_service, m_client, m_config, m_voiceChatId, m_ownAccountId), token);
    if (joined->IsSuccess()) {
      Framework::Log::Debug(this, "TryRejoinAsync => Success on attempt {0}", attempt);
      co_return Success();
    }
    if (joined->Error() == VoiceChatError::OperationCancelled)
      co_return Failure(VoiceChatError::OperationCancelled, kRejoinPrefix + Message(*joined));
    if (auto* listener = retry.RetryListener()) listener->OnRetry(attempt, Platform::EnumName(joined->Error()) + ": " + Message(*joined));
    try {
      co_await Framework::Task<>::Delay(retry.Jitter().Apply(attempt * retry.BaseDelayMs()), token);
    } catch (...) {
      co_return Failure(VoiceChatError::OperationCancelled, kCancelled);
    }
  }
}

DiscordRejoinVoiceChatOperationCancellable::ResultPtr DiscordRejoinVoiceChatOperationCancellable::CreateResultOnException(
    std::exception_ptr e) {
  return Failure(VoiceChatError::ExceptionOccurred, LogException(this, "[Discord] Rejoining voice chat failed due to exception: {0}", e));
}

// --- microphone permission ----------------------------------------------------------------------

Framework::Task<RequestMicrophonePermissionOperation::ResultPtr> RequestMicrophonePermissionOperation::ExecuteAsync() {
  using Result = Framework::OperationResult<RequestMicrophonePermissionError>;
  auto denied = [] { return std::make_shared<const Result>(RequestMicrophonePermissionError::Denied, std::string("Permissions Denied")); };
  if (Platform::Permissions::HasUserAuthorizedPermission(kPermission)) co_return std::make_shared<const Result>();
  if (Platform::Preferences::GetInt(PLAYER_PREF_KEY_PERMISSIONS_DENIED, 0) == 1) co_return denied();

  TaskCompletionSource<bool> answered(TaskCreationOptions::RunContinuationsAsynchronously);
  auto refuse = [answered](const std::string&) mutable {
    Platform::Preferences::SetInt(PLAYER_PREF_KEY_PERMISSIONS_DENIED, 1);
    Platform::Preferences::Save();
    answered.TrySetResult(false);
  };
  Platform::Permissions::Callbacks callbacks;
  callbacks.PermissionGranted = [answered](const std::string&) mutable { answered.TrySetResult(true); };
  callbacks.PermissionDenied = refuse;
  callbacks.PermissionDeniedAndDontAskAgain = refuse;
  Platform::Permissions::RequestUserPermission(kPermission, std::move(callbacks));
  const bool granted = co_await answered.Task();
  co_return granted ? std::make_shared<const Result>() : denied();
}

RequestMicrophonePermissionOperation::ResultPtr RequestMicrophonePermissionOperation::CreateResultOnException(std::exception_ptr e) {
  // A query that fails proves no permission: the join stops rather than open a microphone the
  // player may have refused. The refusal is not remembered, as the player was never asked.
  const std::string message = "Microphone permissions was denied." + Framework::ExceptionMessage(e);
  Framework::Log::Warn(this, message);
  return std::make_shared<const Framework::OperationResult<RequestMicrophonePermissionError>>(RequestMicrophonePermissionError::Denied,
                                                                                              message);
}

}  // namespace Quillarc::Providers::Discord
