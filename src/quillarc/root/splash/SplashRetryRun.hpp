#pragma once
// What the splash's sign-in and version-check controllers share: one retry run at a time of
// five attempts exactly one second apart on the main thread, each attempt asking a services
// system for something and waiting (at most a time-out) for the listener answer that
// carries the attempt's own context; the outcome reported once, on the main thread.
//
// The derived controller is the system's listener. It finds the system, runs one attempt and
// says what success and failure report; the rest is here. The tail of an attempt may run on
// a pool thread while the main thread cancels the run: the attempt slot is guarded by a lock,
// and neither side touches anything else of the other.

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/core/Object.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/LogContext.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Quillarc {

template <typename TSystem, typename TListener, typename TValue, typename TAnswer>
class SplashRetryRun {
 public:
  static constexpr int kMaxAttempts = 5;
  static constexpr std::chrono::seconds kRetryDelay{1};

  SplashRetryRun(const SplashRetryRun&) = delete;
  SplashRetryRun& operator=(const SplashRetryRun&) = delete;

  // False without the system; true when a run runs or was started.
  bool TryStart() {
    std::shared_ptr<TSystem> system = FindSystem();
    if (!system) return false;
    Listen(system);
    using Framework::Retry::RetryStatus;
    if (_retry && (_retry->Status() == RetryStatus::NotStarted || _retry->Status() == RetryStatus::Running)) return true;
    CancelRetry();
    _retryCancellationTokenSource = std::make_unique<Framework::CancellationTokenSource>();
    _retry = Framework::Retry::RetryRunner::Start<TValue>(
        [this](Framework::Retry::RetryContext context, Framework::CancellationToken token) {
          return RunAttempt(context, token);
        },
        _retryPolicy, _retryCancellationTokenSource->Token());
    Observe(m_alive, _retry);
    return true;
  }

  // Cancels a run silently and stops listening.
  void Reset() {
    CancelRetry();
    RemoveListener();
  }
  void Dispose() { Reset(); }

  void CancelRetry() {
    if (_retry) {
      _retry->Cancel();
      _retry.reset();
    }
    if (_retryCancellationTokenSource) {
      _retryCancellationTokenSource->Cancel();
      _retryCancellationTokenSource.reset();
    }
    std::shared_ptr<Attempt> attempt;
    {
      std::lock_guard lock(m_attemptLock);
      attempt = std::exchange(m_attempt, nullptr);
    }
    if (attempt) attempt->tcs.TrySetCanceled();
  }

  void RemoveListener() { Listen(nullptr); }

 protected:
  using Outcome = Framework::Retry::RetryOutcome<TValue>;
  using AnswerPtr = std::shared_ptr<const TAnswer>;

  struct Attempt {
    // The answer, or null when the attempt ran out of time.
    Framework::TaskCompletionSource<AnswerPtr> tcs{Framework::TaskCreationOptions::RunContinuationsAsynchronously};
  };

  // `defaultFailure` is a composite format of the attempt count.
  SplashRetryRun(TListener& listener, const Platform::Object* logContext, const char* defaultFailure)
      : m_listener(listener),
        _logContext(logContext),
        m_defaultFailure(defaultFailure),
        _retryPolicy(std::make_shared<Framework::Retry::RetryPolicy>()),
        m_alive(std::make_shared<std::atomic<SplashRetryRun*>>(this)) {
    if (!logContext) throw Framework::ArgumentNullException("logContext");
    using Framework::Retry::RetryExecutionThread;
    _retryPolicy->SetMaxAttempts(kMaxAttempts);
    _retryPolicy->SetInitialDelay(kRetryDelay);
    _retryPolicy->SetMaxDelay(kRetryDelay);
    _retryPolicy->SetBackoffFactor(1.0);
    _retryPolicy->SetJitterRatio(0.0);
    _retryPolicy->SetOperationThread(RetryExecutionThread::MainThread);
    _retryPolicy->SetCompletionThread(RetryExecutionThread::MainThread);
  }
  // The derived destructor calls Reset while it is still the listener.
  virtual ~SplashRetryRun() { *m_alive = nullptr; }

  virtual std::shared_ptr<TSystem> FindSystem() const = 0;
  virtual Framework::Task<Outcome> RunAttempt(Framework::Retry::RetryContext context,
                                              Framework::CancellationToken token) = 0;
  virtual void ReportSuccess(const TValue& value) = 0;
  virtual void ReportFailure(const std::string& message) = 0;
  virtual const char* UnexpectedText() const = 0;

  void Listen(const std::shared_ptr<TSystem>& system) {
    if (system == _listened) return;
    if (_listened) _listened->RemoveListener(&m_listener);
    if (system) system->AddListener(&m_listener);
    _listened = system;
  }

  Outcome RetryOrFail(const Framework::Retry::RetryContext& context, const std::string& message) const {
    if (!context.IsLastAttempt()) return Outcome::Retry();
    std::string text = message.empty() ? Framework::FormatComposite(m_defaultFailure, kMaxAttempts) : message;
    return Outcome::FailFast(std::make_exception_ptr(Framework::Exception(text)));
  }
  static Outcome FailNow(const std::string& message) {
    return Outcome::FailFast(std::make_exception_ptr(Framework::Exception(message)));
  }

  std::shared_ptr<Attempt> BeginAttempt() {
    auto attempt = std::make_shared<Attempt>();
    std::lock_guard lock(m_attemptLock);
    m_attempt = attempt;
    return attempt;
  }
  void ForgetAttempt(const std::shared_ptr<Attempt>& attempt) {
    std::lock_guard lock(m_attemptLock);
    if (m_attempt == attempt) m_attempt.reset();
  }
  // The running attempt when `context` is its identity, else null.
  std::shared_ptr<Attempt> AttemptOf(const void* context) {
    std::lock_guard lock(m_attemptLock);
    return m_attempt && m_attempt.get() == context ? m_attempt : nullptr;
  }

  // Waits for the attempt's answer: null when `timeout` passed first; throws when the run
  // was cancelled (or this controller released meanwhile).
  Framework::Task<AnswerPtr> WaitForAnswer(std::shared_ptr<Attempt> attempt, Framework::CancellationToken token,
                                           std::chrono::milliseconds timeout) {
    auto alive = m_alive;
    auto registration = token.Register([attempt] { attempt->tcs.TrySetCanceled(); });
    // Withdrawn from the service it was scheduled on, whichever is current on resuming.
    Framework::TimerService& timers = Framework::TimerService::Current();
    const std::uint64_t timer = timers.Schedule(timeout, [attempt] { attempt->tcs.TrySetResult(nullptr); });
    AnswerPtr answer;
    std::exception_ptr cancelled;
    try {
      answer = co_await attempt->tcs.Task();
    } catch (...) {
      cancelled = std::current_exception();
    }
    timers.Cancel(timer);
    registration.Dispose();
    if (!*alive) throw Framework::TaskCanceledException(token);
    ForgetAttempt(attempt);
    if (cancelled) std::rethrow_exception(cancelled);
    co_return answer;
  }

  const Framework::LogContext& LogContextOf() const noexcept { return _logContext; }

 private:
  static Framework::Task<void> Observe(std::shared_ptr<std::atomic<SplashRetryRun*>> alive,
                                       std::shared_ptr<Framework::Retry::RetryController<TValue>> run) {
    std::exception_ptr failure;
    bool cancelled = false;
    TValue value{};
    try {
      value = co_await run->Task();
    } catch (const Framework::OperationCanceledException&) {
      cancelled = true;
    } catch (...) {
      failure = std::current_exception();
    }
    SplashRetryRun* self = *alive;
    // A cancelled run, or one another run replaced, reports nothing.
    if (!self || cancelled || self->_retry != run) co_return;
    try {
      self->Reset();
      if (failure)
        self->ReportFailure(Framework::ExceptionMessage(failure));
      else
        self->ReportSuccess(value);
    } catch (...) {
      Framework::Log::Error(self->_logContext, self->UnexpectedText(), Framework::ExceptionMessage(std::current_exception()));
    }
  }

  TListener& m_listener;
  Framework::LogContext _logContext;
  const char* m_defaultFailure;
  std::shared_ptr<Framework::Retry::RetryPolicy> _retryPolicy;
  std::shared_ptr<TSystem> _listened;
  std::shared_ptr<Framework::Retry::RetryController<TValue>> _retry;
  std::unique_ptr<Framework::CancellationTokenSource> _retryCancellationTokenSource;
  std::mutex m_attemptLock;
  std::shared_ptr<Attempt> m_attempt;
  std::shared_ptr<std::atomic<SplashRetryRun*>> m_alive;
};

}  // namespace Quillarc
