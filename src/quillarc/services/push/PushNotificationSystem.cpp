#include "quillarc/services/push/PushNotificationSystem.hpp"

#include <algorithm>
#include <cctype>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/push/IdentityFunctions.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

namespace {

using Authentication::AuthenticationState;
using Services::Tiers::AddEnrichmentError;

constexpr const char* kCanceled = "Canceled";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Pairs(const std::map<std::string, std::string>& data) {
  std::string text;
  for (const auto& [key, value] : data) text += (text.empty() ? "" : ",") + key + "=" + value;
  return text.empty() ? "null" : text;
}

std::string GameName() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}

bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

PushNotificationSystem::PushNotificationSystem() {
  m_policy = std::make_shared<Retry::RetryPolicy>();
  m_policy->SetMaxAttempts(5);
  m_policy->SetInitialDelay(std::chrono::milliseconds(500));
  m_policy->SetBackoffFactor(2.0);
  m_policy->SetMaxDelay(std::chrono::seconds(20));
  m_policy->SetJitterRatio(0.2);
  m_policy->SetOperationThread(Retry::RetryExecutionThread::MainThread);
  m_policy->SetCompletionThread(Retry::RetryExecutionThread::MainThread);
}

PushNotificationSystem::~PushNotificationSystem() { Shutdown(); }

// --- life cycle ------------------------------------------------------------------------------------

bool PushNotificationSystem::Initialise(Services::ServiceProviderRegistry&, SystemRegistry& systemRegistry) {
  m_cancellation.emplace();
  m_shutDown = false;
  m_auth = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!m_auth) {
    Log::Error(this, "Failed to find authentication system. Aborting initialisation.");
    return false;
  }
  m_auth->AddListener(this);
  m_tiers = systemRegistry.GetSystemWithInterface<Tiers::ITierSystem>();
  if (!m_tiers) {
    Log::Error(this, "Failed to find tier system. Aborting initialisation.");
    m_auth->RemoveListener(this);
    m_auth.reset();
    return false;
  }
  m_tiers->AddListener(this);
  SetupHandlers(NotificationManager::Instance().PermissionStatus());
  return true;
}

void PushNotificationSystem::Shutdown() {
  if (m_shutDown) return;
  m_shutDown = true;
  CancelEnrichment();
  if (m_cancellation) m_cancellation->Cancel();
  m_cancellation.reset();
  if (m_tiers) m_tiers->RemoveListener(this);
  if (m_auth) m_auth->RemoveListener(this);
  m_tiers.reset();
  m_auth.reset();
  if (m_handlersSetUp && Platform::Engine::Current()) {
    NotificationManager::Instance().UnregisterFirebaseHandler(m_tokenHandler);
    NotificationManager::Instance().UnregisterFirebaseHandler(m_messageHandler);
  }
}

// --- token, permission, messages ------------------------------------------------------------------

std::optional<std::string> PushNotificationSystem::CurrentToken() const {
  if (!Platform::Engine::Current()) return std::nullopt;
  return NotificationManager::Instance().GetFirebaseToken();
}

PushPermissionStatus PushNotificationSystem::PermissionStatus() const {
  return NotificationManager::Instance().PermissionStatus();
}

void PushNotificationSystem::SetupHandlers(PushPermissionStatus status) {
  if (m_handlersSetUp) return;
  Log::Info(this, "Attempting to setup push handlers. Permission status: {0}", Platform::EnumName(status));
  if (status != PushPermissionStatus::Granted) return;
  NotificationManager& manager = NotificationManager::Instance();
  manager.SetupFirebaseHandlers();
  std::weak_ptr<int> alive = m_alive;
  m_tokenHandler = manager.RegisterFirebaseHandler(NotificationManager::TokenHandler([this, alive](const std::string& token) {
    if (alive.lock()) OnToken(token);
  }));
  m_messageHandler = manager.RegisterFirebaseHandler(NotificationManager::MessageHandler(
      [this, alive](const std::string& id, const std::map<std::string, std::string>& data, bool opened) {
        if (alive.lock()) OnMessage(id, data, opened);
      }));
  m_handlersSetUp = true;
  UpdateTokenBindingsAsync();
  EnsureEnrichment();
}

void PushNotificationSystem::RequestPermission(float delaySeconds, const std::optional<std::string>& prefix) {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) {
    Log::Warn(this, "No services root to ask for the push permission on.");
    return;
  }
  std::weak_ptr<int> alive = m_alive;
  NotificationManager::Instance().RequestNotificationPermissions(*root, delaySeconds, prefix,
                                                                 [this, alive](PushPermissionStatus status) {
                                                                   if (alive.lock()) OnPermissionResult(status);
                                                                 });
}

void PushNotificationSystem::OnPermissionResult(PushPermissionStatus status) {
  SetupHandlers(status);
  if (status == PushPermissionStatus::Granted)
    EnsureEnrichment();
  else
    CancelEnrichment();
  Listeners().Dispatch<&IPushNotificationSystemListener::OnPermissionStatusChanged>(status);
}

void PushNotificationSystem::OnToken(const std::string& token) {
  UpdateTokenBindingsAsync();
  Listeners().Dispatch<&IPushNotificationSystemListener::OnTokenChanged>(token);
}

// Runs on the main thread (the manager brings every message there), so the listeners are
// called at once and their answer is known before the message would be queued.
void PushNotificationSystem::OnMessage(const std::string& id, const std::map<std::string, std::string>& data,
                                       bool opened) {
  Log::Debug(this, "Push message received: id:{0} - data:{1} - opened:{2}", id, Pairs(data), opened);
  IPushNotificationSystemListener::MessageReceivedReturnedParams returned;
  Listeners().Dispatch("IPushNotificationSystemListener.OnMessageReceived",
                       [&](IPushNotificationSystemListener& listener) {
                         if (!returned.IsConsumed) listener.OnMessageReceived(id, data, opened, returned);
                       });
  if (returned.IsConsumed) return;
  Log::Debug(this, "Queueing ignored message: id:{0} - data:{1} - opened:{2}", id, Pairs(data), opened);
  PushQueuedMessage(QueuedMessage{id, data, opened});
}

std::optional<IPushNotificationSystem::QueuedMessage> PushNotificationSystem::TryPopQueuedMessage() {
  std::lock_guard lock(m_queueLock);
  if (m_queue.empty()) return std::nullopt;
  QueuedMessage message = std::move(m_queue.front());
  m_queue.pop_front();
  return message;
}

void PushNotificationSystem::PushQueuedMessage(std::optional<QueuedMessage> message) {
  if (!message) return;
  std::lock_guard lock(m_queueLock);
  m_queue.push_back(std::move(*message));
}

// --- token bindings -------------------------------------------------------------------------------

Task<void> PushNotificationSystem::UpdateTokenBindingsAsync() {
  if (!m_auth || m_shutDown) co_return;
  std::weak_ptr<int> alive = m_alive;
  nlohmann::json ids = nlohmann::json::array();
  if (auto stored = m_auth->GetStoredAccounts())
    for (const auto& record : *stored)
      if (!record.Id.empty()) ids.push_back(record.Id);
  const std::optional<std::string> token = CurrentToken();
  if (!token) {
    Log::Warn(this, "Failed to update token bindings. No FCM token available.");
    co_return;
  }
  nlohmann::json request{{"game", GameName()}, {"project", IdentityProjectId()}, {"fcm_token", *token}, {"canonical_ids", ids}};
  try {
    co_await CallIdentityFunctionAsync("updateFcmTokenBindings", std::move(request));
    if (alive.lock() && !m_shutDown) Log::Debug(this, "Bindings updated.");
  } catch (...) {
    if (alive.lock()) Log::Warn(this, "Update bindings failed: {0}", ExceptionMessage(std::current_exception()));
  }
}

// A registration that could not go out before the player was signed in goes out now; one
// already made for this player this week is not repeated.
void PushNotificationSystem::OnSignInCompleted(const Authentication::AuthenticationResult& result,
                                               Authentication::OperationContext) {
  UpdateTokenBindingsAsync();
  if (m_handlersSetUp && result.Error() == Services::Authentication::AuthenticationError::None && CurrentToken())
    NotificationManager::Instance().SaveFirebaseTokenAsync(std::nullopt, std::string(), false);
}
void PushNotificationSystem::OnVerifyEmailCodeCompleted(const Authentication::AuthenticationResult&,
                                                        Authentication::AuthVerificationType, Authentication::OperationContext) {
  UpdateTokenBindingsAsync();
}
void PushNotificationSystem::OnSignOutCompleted(const Authentication::AuthenticationResult&, Authentication::OperationContext) {
  UpdateTokenBindingsAsync();
}
void PushNotificationSystem::OnDeletionCompleted(const Authentication::AuthenticationResult&, Authentication::OperationContext) {
  UpdateTokenBindingsAsync();
}

// --- sending ----------------------------------------------------------------------------------------

bool PushNotificationSystem::Send(const std::string& targetUser, nlohmann::json templates,
                                  std::map<std::string, std::string> data, std::any context) {
  SendAsync(targetUser, std::move(templates), std::move(data), std::move(context));
  return true;
}

std::pair<PushNotificationError, std::optional<std::string>> PushNotificationSystem::ReadSendReply(const nlohmann::json& reply) {
  if (reply.is_object()) {
    const std::string response = reply.contains("response") && reply["response"].is_string() ? reply["response"].get<std::string>()
                                 : reply.contains("response") && !reply["response"].is_null() ? reply["response"].dump()
                                                                                            : std::string();
    const std::int64_t code = reply.contains("code") && reply["code"].is_number_integer() ? reply["code"].get<std::int64_t>() : 0;
    std::optional<std::string> message;
    if (reply.contains("message") && reply["message"].is_string()) message = reply["message"].get<std::string>();
    const bool ok = Lower(response) == "ok";
    switch (code) {
      case 200:
        if (ok) return {PushNotificationError::None, std::nullopt};
        break;
      case 400:
        return {message && Lower(*message) == "unauthorized access" ? PushNotificationError::Unauthorized
                                                                   : PushNotificationError::BackendInvalidRequest,
                message};
      case 404: return {PushNotificationError::NotFound, message.value_or("No destination resolved")};
      case 429: return {PushNotificationError::RateLimited, message.value_or("Rate limited")};
      case 500: return {PushNotificationError::BackendFailure, message.value_or("Backend failure")};
      default: break;
    }
    const std::string fallback = "response=" + response + " code=" + std::to_string(code);
    if (ok) return {PushNotificationError::None, message.value_or(fallback)};
    return {PushNotificationError::Unknown, message.value_or(fallback)};
  }
  const std::string text = reply.is_string() ? reply.get<std::string>() : reply.dump();
  if (text.find("\"response\":\"ok\"") != std::string::npos || text.find("Notifications dispatched") != std::string::npos)
    return {PushNotificationError::None, std::nullopt};
  return {PushNotificationError::Parse, std::string("Unexpected response payload")};
}

Task<void> PushNotificationSystem::SendAsync(std::string targetUser, nlohmann::json templates,
                                             std::map<std::string, std::string> data, std::any context) {
  std::weak_ptr<int> alive = m_alive;
  PushNotificationError error = PushNotificationError::None;
  std::optional<std::string> message;
  auto finish = [&] {
    if (alive.lock()) Listeners().Dispatch<&IPushNotificationSystemListener::OnSendCompleted>(error, message, context);
  };
  if (targetUser.empty()) {
    error = PushNotificationError::InvalidArgument;
    message = "targetUser is empty";
  } else if (!templates.is_object() || templates.empty()) {
    error = PushNotificationError::InvalidArgument;
    message = "templates are required";
  } else if (m_shutDown) {
    error = PushNotificationError::Canceled;
    message = kCanceled;
  }
  if (error != PushNotificationError::None) {
    finish();
    co_return;
  }
  nlohmann::json request{{"game", GameName()}, {"project", IdentityProjectId()}, {"templates", templates}, {"uuid", targetUser}};
  if (!data.empty()) request["data"] = data;
  try {
    nlohmann::json reply = co_await CallIdentityFunctionAsync("sendPushNotification", std::move(request));
    if (!alive.lock() || m_shutDown) {
      error = PushNotificationError::Canceled;
      message = kCanceled;
    } else {
      std::tie(error, message) = ReadSendReply(reply);
    }
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (IsCancellation(failure) || !alive.lock() || m_shutDown) {
      error = PushNotificationError::Canceled;
      message = kCanceled;
    } else {
      error = PushNotificationError::Network;
      message = ExceptionMessage(failure);
    }
  }
  finish();
}

// --- the allow-push-notifications task ------------------------------------------------------------

std::string PushNotificationSystem::ActiveAccountId() const {
  auto account = m_auth ? m_auth->CurrentActiveAccount() : nullptr;
  return account ? account->Id() : std::string();
}

bool PushNotificationSystem::EnrichmentRunning() const {
  return m_run && (m_run->Status() == Retry::RetryStatus::NotStarted || m_run->Status() == Retry::RetryStatus::Running);
}

void PushNotificationSystem::EnsureEnrichment() {
  if (m_shutDown || !m_auth || !m_tiers || PermissionStatus() != PushPermissionStatus::Granted) return;
  if (m_auth->CurrentState() != AuthenticationState::Authenticated) return;
  const std::string account = ActiveAccountId();
  if (account.empty() || account == m_enrichedAccount) return;
  if (EnrichmentRunning()) return;
  if (m_run) m_run->Cancel();
  std::weak_ptr<int> alive = m_alive;
  m_run = Retry::RetryRunner::Start<bool>(
      [this, alive](Retry::RetryContext context, CancellationToken token) -> Task<Retry::RetryOutcome<bool>> {
        if (!alive.lock()) co_return Retry::RetryOutcome<bool>::FailFast();
        co_return co_await AttemptEnrichment(context, token);
      },
      m_policy, m_cancellation ? m_cancellation->Token() : CancellationToken());
}

void PushNotificationSystem::CancelEnrichment() {
  if (m_run) m_run->Cancel();
  m_run.reset();
  if (m_pending) m_pending->TrySetResult(std::nullopt);
  m_pending.reset();
  m_attemptContext.reset();
}

Task<Retry::RetryOutcome<bool>> PushNotificationSystem::AttemptEnrichment(Retry::RetryContext context, CancellationToken token) {
  using Outcome = Retry::RetryOutcome<bool>;
  std::weak_ptr<int> alive = m_alive;
  if (m_shutDown) throw OperationCanceledException();
  if (!m_auth || !m_tiers) co_return Outcome::FailFast(std::make_exception_ptr(InvalidOperationException("Missing required systems.")));
  if (PermissionStatus() != PushPermissionStatus::Granted)
    co_return Outcome::FailFast(std::make_exception_ptr(InvalidOperationException("Push permission is not granted.")));
  if (m_auth->CurrentState() != AuthenticationState::Authenticated || ActiveAccountId().empty() ||
      m_tiers->Status() != SystemStatus::Available)
    co_return Outcome::Retry();
  const std::string account = ActiveAccountId();
  auto attempt = std::make_shared<int>(context.Attempt());
  m_attemptContext = attempt;
  m_pending.emplace();
  Task<std::optional<Answer>> answer = m_pending->Task();
  if (!m_tiers->AddEnrichment(Tiers::TierEnrichmentType::AllowPushNotifications, std::any(attempt))) {
    m_pending.reset();
    m_attemptContext.reset();
    co_return Outcome::Retry();
  }
  // The wait ends with the answer, the time-out or the shut-down, whichever comes first.
  // The time-out's own source: once the answer is in, its timer goes with it.
  CancellationTokenSource timeout = CancellationTokenSource::CreateLinkedTokenSource(token);
  TimeOutAttempt(attempt, timeout.Token());
  std::optional<Answer> answered = co_await answer;
  timeout.Cancel();
  if (!alive.lock()) throw OperationCanceledException();
  if (m_attemptContext == attempt) {
    m_pending.reset();
    m_attemptContext.reset();
  }
  if (m_shutDown || token.IsCancellationRequested()) throw OperationCanceledException();
  if (!answered) co_return Outcome::Retry();
  switch (answered->error) {
    case AddEnrichmentError::None:
      if (ActiveAccountId() == account) m_enrichedAccount = account;
      co_return Outcome::Completed(true);
    case AddEnrichmentError::Unauthenticated:
    case AddEnrichmentError::Network:
    case AddEnrichmentError::Server:
    case AddEnrichmentError::RateLimited:
    case AddEnrichmentError::Conflict:
    case AddEnrichmentError::Unknown:
      if (context.IsLastAttempt())
        co_return Outcome::FailFast(std::make_exception_ptr(InvalidOperationException(
            answered->message && !answered->message->empty()
                ? *answered->message
                : std::string("Failed to add AllowPushNotifications enrichment after maximum retries."))));
      co_return Outcome::Retry();
    case AddEnrichmentError::InvalidRequest:
    case AddEnrichmentError::NotFound:
    case AddEnrichmentError::Configuration:
    case AddEnrichmentError::EnrichmentNotFound:
      co_return Outcome::FailFast(std::make_exception_ptr(InvalidOperationException(
          answered->message && !answered->message->empty() ? *answered->message
                                                           : std::string("Enrichment rejected by configuration."))));
    default: co_return Outcome::Retry();
  }
}

Task<void> PushNotificationSystem::TimeOutAttempt(std::weak_ptr<int> attempt, CancellationToken token) {
  std::weak_ptr<int> alive = m_alive;
  try {
    co_await Task<>::Delay(kAttemptTimeout, token);
  } catch (...) {
    // Cancelled with its run: the run's own end settles the wait.
  }
  auto current = attempt.lock();
  if (alive.lock() && current && m_attemptContext == current && m_pending) m_pending->TrySetResult(std::nullopt);
}

void PushNotificationSystem::OnAddEnrichmentComplete(AddEnrichmentError error, std::optional<std::string> errorMessage,
                                                     std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse>,
                                                     std::any context) {
  const auto* attempt = std::any_cast<std::shared_ptr<int>>(&context);
  if (!m_pending || !attempt || !m_attemptContext || *attempt != m_attemptContext) return;
  m_pending->TrySetResult(Answer{error, std::move(errorMessage)});
}

void PushNotificationSystem::OnStatusChange(SystemStatus status) {
  if (status == SystemStatus::Available) EnsureEnrichment();
}

void PushNotificationSystem::OnStateChanged(AuthenticationState state,
                                            std::shared_ptr<const Authentication::AccountView> account) {
  if (state != AuthenticationState::Authenticated || !account || account->Id().empty()) {
    CancelEnrichment();
    return;
  }
  if (account->Id() != m_lastAccount) {
    m_lastAccount = account->Id();
    CancelEnrichment();
  }
  EnsureEnrichment();
}

}  // namespace Quillarc::Framework::Systems::PushNotifications
