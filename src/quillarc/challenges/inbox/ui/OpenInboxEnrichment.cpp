/*
 * Reports the open-inbox engagement for the active account to the tier system, through a retry
 * runner that repeats the attempt until it is accepted, rejected or cancelled. After Attach,
 * EnsureOpenInboxEnrichmentRetry starts a run if none is active. Each attempt sends a request and
 * then waits on a source that either the tier system's callback or a timeout completes, whichever
 * comes first. m_waiting and m_attemptContext describe the attempt in flight and let the callback
 * tell its answer from a stale one.
 */
#include "quillarc/challenges/inbox/ui/OpenInboxEnrichment.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"

namespace Quillarc::UI::Inbox {

using Framework::CancellationToken;
using Framework::Task;
using Framework::Retry::RetryContext;
using Framework::Retry::RetryOutcome;
using Framework::Retry::RetryStatus;
using Framework::Services::Tiers::AddEnrichmentError;
using Framework::Systems::SystemStatus;
using Framework::Systems::Authentication::AuthenticationState;
using Framework::Systems::Tiers::TierEnrichmentType;

OpenInboxEnrichment::OpenInboxEnrichment() : m_policy(std::make_shared<Framework::Retry::RetryPolicy>()) {
  // Five attempts have four waits between them: 0.5, 1, 2 and 4 seconds before jitter, so the 20
  // second cap only matters if these numbers are raised.
  m_policy->SetMaxAttempts(5);
  m_policy->SetInitialDelay(std::chrono::milliseconds(500));
  m_policy->SetBackoffFactor(2.0);
  m_policy->SetMaxDelay(std::chrono::seconds(20));
  m_policy->SetJitterRatio(0.2);
  // Attempts use the members without a lock, so they have to run on the main thread.
  m_policy->SetOperationThread(Framework::Retry::RetryExecutionThread::MainThread);
  m_policy->SetCompletionThread(Framework::Retry::RetryExecutionThread::MainThread);
}

// The run's function holds a bare pointer to this object, and so does the tier system's listener
// list, so both must let go before the members are destroyed.
OpenInboxEnrichment::~OpenInboxEnrichment() {
  CancelOpenInboxEnrichmentRetry();
  Detach();
}

void OpenInboxEnrichment::Attach(std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> authentication,
                                 std::shared_ptr<Framework::Systems::Tiers::ITierSystem> tiers) {
  // Drops the listener on an earlier tier system first, so attaching again never leaves two
  // registrations.
  Detach();
  m_authentication = std::move(authentication);
  m_tiers = std::move(tiers);
  if (m_tiers) m_tiers->AddListener(this);
}

void OpenInboxEnrichment::Detach() {
  if (m_tiers) m_tiers->RemoveListener(this);
  m_tiers.reset();
  m_authentication.reset();
}

// An account with an empty id counts as no account.
std::optional<std::string> OpenInboxEnrichment::ActiveAccountId() const {
  auto account = m_authentication ? m_authentication->CurrentActiveAccount() : nullptr;
  if (!account || account->Id().empty()) return std::nullopt;
  return account->Id();
}

// Empty before the first run and again after a cancel, which clears the controller; a finished run
// keeps its final status.
std::optional<RetryStatus> OpenInboxEnrichment::RunStatus() const {
  if (!m_controller) return std::nullopt;
  return m_controller->Status();
}

void OpenInboxEnrichment::EnsureOpenInboxEnrichmentRetry() {
  if (!m_authentication || !m_tiers) return;
  if (m_authentication->CurrentState() != AuthenticationState::Authenticated) return;
  const auto account = ActiveAccountId();
  if (!account || (m_doneFor && *m_doneFor == *account)) return;
  if (m_controller && (m_controller->Status() == RetryStatus::NotStarted || m_controller->Status() == RetryStatus::Running))
    return;
  // Clears what a finished run left behind. A run that failed does not set m_doneFor, so a later
  // call can start afresh.
  CancelOpenInboxEnrichmentRetry();
  m_cancellation.emplace();
  m_controller = Framework::Retry::RetryRunner::Start<bool>(
      [this](RetryContext context, CancellationToken token) { return AddOpenInboxEnrichmentAsync(context, token); },
      m_policy, m_cancellation->Token());
}

// Can be called with nothing running, as each step checks for its object. The tokens are cancelled
// before the waiting source, so an attempt that wakes up finds its run already cancelled.
void OpenInboxEnrichment::CancelOpenInboxEnrichmentRetry() {
  if (auto controller = std::exchange(m_controller, nullptr)) controller->Cancel();
  if (m_cancellation) {
    m_cancellation->Cancel();
    m_cancellation->Dispose();
    m_cancellation.reset();
  }
  if (m_waiting) m_waiting->TrySetCanceled();
  m_waiting.reset();
  m_attemptContext.reset();
}

void OpenInboxEnrichment::OnStatusChange(SystemStatus status) {
  if (status == SystemStatus::Available) EnsureOpenInboxEnrichmentRetry();
}

void OpenInboxEnrichment::OnAddEnrichmentComplete(
    AddEnrichmentError error, std::optional<std::string> errorMessage,
    std::shared_ptr<const Framework::Services::Tiers::AddedEnrichmentResponse>, std::any context) {
  // The pointer form of any_cast gives null for a foreign context instead of throwing. The
  // contexts are compared by address, not by attempt number, so a late answer to attempt 1 of an
  // old run cannot pass for attempt 1 of a new one.
  const auto* sender = std::any_cast<std::shared_ptr<int>>(&context);
  if (!m_waiting || !sender || *sender != m_attemptContext) return;
  m_waiting->TrySetResult(Answer{error, std::move(errorMessage)});
}

Task<RetryOutcome<bool>> OpenInboxEnrichment::AddOpenInboxEnrichmentAsync(RetryContext retryContext,
                                                                         CancellationToken cancellationToken) {
  cancellationToken.ThrowIfCancellationRequested();
  if (!m_authentication || !m_tiers)
    co_return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Framework::Exception("Missing required systems.")));
  const auto account = ActiveAccountId();
  // Not being ready yet uses up an attempt but keeps the run alive, unlike missing systems, which
  // end it at once.
  if (m_authentication->CurrentState() != AuthenticationState::Authenticated || !account ||
      m_tiers->Status() != SystemStatus::Available)
    co_return RetryOutcome<bool>::Retry();

  // Asynchronous continuations keep the rest of this attempt from running inside the tier system's
  // callback. The source is stored before the request is sent, so even an answer that arrives
  // during the call finds it.
  AnswerSource source(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
  m_waiting = source;
  m_attemptContext = std::make_shared<int>(retryContext.Attempt());
  if (!m_tiers->AddEnrichment(TierEnrichmentType::OpenInboxMessage, std::any(m_attemptContext))) {
    m_waiting.reset();
    m_attemptContext.reset();
    co_return RetryOutcome<bool>::Retry();
  }
  // Linked to the run's token, so the timer stops when the run is cancelled as well as when an
  // answer arrives.
  Framework::CancellationTokenSource timer = Framework::CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
  TimeOutAsync(source, timer.Token());
  std::optional<Answer> answer;
  std::exception_ptr failure;
  try {
    Task<std::optional<Answer>> waiting = source.Task();
    answer = co_await waiting;
  } catch (...) {
    // Held back so that the timer is stopped on both paths.
    failure = std::current_exception();
  }
  timer.Cancel();
  timer.Dispose();
  // Rethrown before the members are touched: a cancel has already cleared them, and by now they
  // may belong to a newer run or the object may be gone.
  if (failure) std::rethrow_exception(failure);
  m_waiting.reset();
  m_attemptContext.reset();
  if (!answer) co_return RetryOutcome<bool>::Retry();

  auto fail = [&](const char* fallback) {
    const std::string message = answer->message && !answer->message->empty() ? *answer->message : fallback;
    return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Framework::Exception(message)));
  };
  switch (answer->error) {
    case AddEnrichmentError::None:
      // The player may have switched accounts during the wait. If the request went out for A and B
      // is now active, nothing is marked as done, so B still gets its own report.
      if (ActiveAccountId() == account) m_doneFor = account;
      co_return RetryOutcome<bool>::Completed(true);
    case AddEnrichmentError::InvalidRequest:
    case AddEnrichmentError::NotFound:
    case AddEnrichmentError::Configuration:
    case AddEnrichmentError::EnrichmentNotFound:
      co_return fail("OpenInboxMessage enrichment was rejected by the Tier service.");
    case AddEnrichmentError::Network:
    case AddEnrichmentError::Server:
    case AddEnrichmentError::RateLimited:
    case AddEnrichmentError::Conflict:
    case AddEnrichmentError::Unknown:
      // On the last attempt the run ends with the service's message, or this fallback if there is
      // none, instead of a plain retry.
      if (retryContext.IsLastAttempt()) co_return fail("Failed to add OpenInboxMessage enrichment after maximum retries.");
      co_return RetryOutcome<bool>::Retry();
    default:
      co_return RetryOutcome<bool>::Retry();
  }
}

// Runs unawaited beside the attempt, so it swallows the exception of a cancelled delay. It may
// resume off the main thread and therefore touches only its own copy of the source, no members. If
// an answer came first, TrySetResult has no effect; otherwise the empty result makes the attempt
// retry.
Task<void> OpenInboxEnrichment::TimeOutAsync(AnswerSource source, CancellationToken token) {
  try {
    Task<void> wait = Task<>::Delay(std::chrono::duration_cast<std::chrono::milliseconds>(kAttemptTimeout), token);
    co_await wait.ConfigureAwait(false);
  } catch (...) {
    co_return;
  }
  source.TrySetResult(std::nullopt);
}

}  // namespace Quillarc::UI::Inbox
