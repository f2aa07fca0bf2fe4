/*
 * Adds one enrichment through the tier system, with retries, and can be cancelled midway.
 * ExecuteAsync starts a retry run whose attempts each send a request and then wait on _tcs, which
 * the listener callback, the timeout or Cancel completes, whichever comes first. The last error
 * the tier system answered with is kept between attempts, so the final result can name it.
 */
#include "game/core/services/AddEnrichmentOperationCancellable.hpp"

#include <utility>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Retry;
using Quillarc::Framework::Systems::Tiers::ITierSystem;
using Quillarc::Framework::Systems::SystemStatus;

AddEnrichmentOperationCancellable::AddEnrichmentOperationCancellable(TierEnrichmentType enrichmentToAdd)
    : _retryPolicy(std::make_shared<RetryPolicy>()), _tierEnrichmentType(enrichmentToAdd) {
  // Doubling from 500 ms gives waits of about 500, 1000, 2000 and 4000 ms between five attempts,
  // before jitter, so the 20 s ceiling is not reached with these values.
  _retryPolicy->SetMaxAttempts(5);
  _retryPolicy->SetInitialDelay(std::chrono::milliseconds(500));
  _retryPolicy->SetBackoffFactor(2.0);
  _retryPolicy->SetMaxDelay(std::chrono::seconds(20));
  _retryPolicy->SetJitterRatio(0.2);
  _retryPolicy->SetOperationThread(RetryExecutionThread::MainThread);
  _retryPolicy->SetCompletionThread(RetryExecutionThread::MainThread);
  // Without an SDK root or a tier system the pointer stays null; construction still succeeds and
  // the first attempt fails fast.
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance())
    _tierSystem = root->SystemRegistry().GetSystemWithInterface<ITierSystem>();
  if (_tierSystem) _tierSystem->AddListener(this);
}

AddEnrichmentOperationCancellable::~AddEnrichmentOperationCancellable() {
  if (_tierSystem) _tierSystem->RemoveListener(this);
}

// Stops the retry run first, then the pending wait, so an attempt suspended on the answer wakes
// with a cancellation instead of sitting until its timeout. The controller is taken out of the
// member before it is cancelled, so a nested call finds none.
void AddEnrichmentOperationCancellable::Cancel() {
  AsyncOperationNoValueCancellable::Cancel();
  if (auto controller = std::exchange(_retryController, nullptr)) controller->Cancel();
  if (_tcs) {
    _tcs->TrySetCanceled();
    _tcs.reset();
  }
}

void AddEnrichmentOperationCancellable::OnAddEnrichmentComplete(
    AddEnrichmentError error, std::optional<std::string> errorMessage,
    std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse> addedResponse, std::any context) {
  // The context carries the pointer that AttemptAsync passed in. any_cast matches the exact type,
  // so the cast to a const pointer there and the type here must stay the same.
  const auto* sender = std::any_cast<const AddEnrichmentOperationCancellable*>(&context);
  if (!sender || *sender != this || !_tcs) return;
  _tcs->TrySetResult(Answer{error, std::move(errorMessage)});
}

bool AddEnrichmentOperationCancellable::ShouldRetry(AddEnrichmentError error, const RetryContext& context) const {
  return Classify(error, context.IsLastAttempt()) == RetryDecision::Retry;
}

void AddEnrichmentOperationCancellable::CleanupAttempt() { _tcs.reset(); }

// Sorts an error into done, give up or try again. Server, for example, gives Retry on an early
// attempt and FailFast on the last, while the default group gives Retry even then and leaves the
// stop to the runner's attempt limit.
RetryDecision AddEnrichmentOperationCancellable::Classify(AddEnrichmentError error, bool lastAttempt) {
  switch (error) {
    case AddEnrichmentError::None:
      return RetryDecision::Completed;
    case AddEnrichmentError::InvalidRequest:
    case AddEnrichmentError::NotFound:
    case AddEnrichmentError::Configuration:
    case AddEnrichmentError::EnrichmentNotFound:
      return RetryDecision::FailFast;
    case AddEnrichmentError::Network:
    case AddEnrichmentError::Server:
    case AddEnrichmentError::RateLimited:
    case AddEnrichmentError::Unknown:
      return lastAttempt ? RetryDecision::FailFast : RetryDecision::Retry;
    default:  // Cancelled, Unauthenticated, Conflict and anything newer
      return RetryDecision::Retry;
  }
}

// One try: checks that can never succeed on a repeat fail fast, while an unavailable system, a
// refused request or a timeout asks for another attempt.
Task<RetryOutcome<bool>> AddEnrichmentOperationCancellable::AttemptAsync(RetryContext context,
                                                                         Quillarc::Framework::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (!_tierSystem)
    co_return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Exception("Missing required systems.")));
  if (_tierEnrichmentType == TierEnrichmentType::Unknown)
    co_return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Exception("Unknown Enrichment.")));
  if (_tierSystem->Status() != SystemStatus::Available) {
    // No answer came in this attempt, so an older one must not be reported as the cause of the
    // final failure.
    m_lastAnswerError.reset();
    co_return RetryOutcome<bool>::Retry();
  }

  // Continuations run asynchronously so that completing the source does not resume this coroutine
  // inside the tier system's callback.
  AnswerSource source(TaskCreationOptions::RunContinuationsAsynchronously);
  // Set before the request goes out, so an answer given during the AddEnrichment call already
  // finds its source.
  _tcs = source;
  if (!_tierSystem->AddEnrichment(_tierEnrichmentType, std::any(static_cast<const AddEnrichmentOperationCancellable*>(this)))) {
    _tcs.reset();
    m_lastAnswerError.reset();
    co_return RetryOutcome<bool>::Retry();
  }

  CancellationTokenSource timer = CancellationTokenSource::CreateLinkedTokenSource(token);
  // Not awaited: the timeout runs beside the wait and ends early when the linked token is
  // cancelled, by the caller or by timer.Cancel below.
  TimeOutAsync(source, timer.Token());
  std::optional<Answer> answer;
  std::exception_ptr failure;
  try {
    Task<std::optional<Answer>> waiting = source.Task();
    answer = co_await waiting;
  } catch (...) {
    // Held rather than thrown at once, so the timer is stopped on the failure path as well.
    failure = std::current_exception();
  }
  timer.Cancel();
  timer.Dispose();
  if (failure) std::rethrow_exception(failure);

  _tcs.reset();
  if (!answer) {
    // A late answer finds nothing waiting and is dropped.
    m_lastAnswerError.reset();
    co_return RetryOutcome<bool>::Retry();
  }
  if (answer->error == AddEnrichmentError::None) co_return RetryOutcome<bool>::Completed(true);
  // Stored before the decision, because ExecuteAsync reads it once the run is over.
  m_lastAnswerError = answer->error;
  switch (Classify(answer->error, context.IsLastAttempt())) {
    case RetryDecision::FailFast:
      co_return answer->message ? RetryOutcome<bool>::FailFast(std::make_exception_ptr(Exception(*answer->message)))
                                : RetryOutcome<bool>::FailFast();
    default:
      co_return RetryOutcome<bool>::Retry();
  }
}

// Completes the source with an empty answer, which AttemptAsync reads as a timeout. A cancelled
// delay throws and leaves the source alone.
Task<void> AddEnrichmentOperationCancellable::TimeOutAsync(AnswerSource source,
                                                           Quillarc::Framework::CancellationToken token) {
  try {
    // Off the main queue, so a cancelled wait never needs a frame to finish.
    Task<void> wait = Task<>::Delay(std::chrono::duration_cast<std::chrono::milliseconds>(Timeout), token);
    co_await wait.ConfigureAwait(false);
  } catch (...) {
    co_return;
  }
  // Has no effect when an answer or a cancellation came first.
  source.TrySetResult(std::nullopt);
}

Task<AddEnrichmentOperationCancellable::ResultPtr> AddEnrichmentOperationCancellable::ExecuteAsync() {
  // A further call while a controller is held joins that run instead of starting another.
  if (!_retryController) {
    _retryController = RetryRunner::Start<bool>(
        [this](RetryContext context, Quillarc::Framework::CancellationToken token) { return AttemptAsync(context, token); },
        _retryPolicy, CancellationToken());
  }
  // Cancel empties the member, so this copy keeps the controller alive for the status read after
  // the wait.
  std::shared_ptr<RetryController<bool>> controller = _retryController;
  try {
    Task<bool> run = controller->Task();
    co_await run;
  } catch (...) {
    // The controller's status says how the run ended.
  }
  RetryStatus status = controller->Status();
  if (status == RetryStatus::Completed) co_return std::make_shared<const ResultType>();
  if (status == RetryStatus::Cancelled) co_return Failure(AddEnrichmentError::Cancelled, "Operation cancelled");
  std::optional<std::string> message;
  if (std::exception_ptr error = controller->LastError()) message = ExceptionMessage(error);
  // Network stands in when the last attempt got no answer: a run ending in a timeout reports
  // Network, one ending in NotFound reports NotFound.
  co_return Failure(m_lastAnswerError.value_or(AddEnrichmentError::Network), std::move(message));
}

AddEnrichmentOperationCancellable::ResultPtr AddEnrichmentOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  // Checked first, so an exception that surfaces after a cancel request is reported as Cancelled
  // and not as Unknown.
  if (IsCancelRequested()) return Failure(AddEnrichmentError::Cancelled, "Operation cancelled");
  return Failure(AddEnrichmentError::Unknown, ExceptionMessage(exception));
}

AddEnrichmentOperationCancellable::ResultPtr AddEnrichmentOperationCancellable::Failure(
    AddEnrichmentError error, std::optional<std::string> message) const {
  return std::make_shared<const ResultType>(error, std::move(message));
}
