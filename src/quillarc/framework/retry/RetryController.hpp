#pragma once
// The caller's handle on one retry run: its status, the attempt in progress, the result or
// the error that ended it, a task that finishes with the run, and Cancel. Readable and
// cancellable from any thread.
//
// When the run has ended:
//   Completed  task completed with the result; Result() the result
//   Failed     task faulted with LastError()
//   Exhausted  task faulted with LastError()
//   Cancelled  task cancelled
// Unlike an operation's task, this one can fault or be cancelled.

#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/retry/RetryStatus.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc::Framework::Retry {

class RetryRunner;

template <typename T>
class RetryController final {
 public:
  RetryController(const RetryController&) = delete;
  RetryController& operator=(const RetryController&) = delete;

  RetryStatus Status() const {
    std::lock_guard lock(m_sync);
    return m_status;
  }
  // The attempt in progress or last made; 0 when cancelled before the first.
  std::int32_t Attempt() const {
    std::lock_guard lock(m_sync);
    return m_attempt;
  }
  // The default of T unless Completed.
  T Result() const {
    std::lock_guard lock(m_sync);
    return m_result;
  }
  // The error of a Failed or Exhausted run.
  std::exception_ptr LastError() const {
    std::lock_guard lock(m_sync);
    return m_lastError;
  }

  Quillarc::Framework::Task<T> Task() const { return m_tcs.Task(); }

  // Asks a run that has not ended to stop at its next check: before the next attempt,
  // during a wait, or inside an attempt that watches the token. Does nothing once ended.
  void Cancel() {
    {
      std::lock_guard lock(m_sync);
      if (IsFinal(m_status)) return;
    }
    try {
      m_cts.Cancel();
    } catch (const ObjectDisposedException&) {
      // The run ended and disposed its source in the meantime.
    }
  }

 private:
  friend class RetryRunner;

  explicit RetryController(std::optional<CancellationTokenSource> cts)
      : m_tcs(TaskCreationOptions::RunContinuationsAsynchronously), m_cts(RequireSource(std::move(cts))) {}

  static CancellationTokenSource RequireSource(std::optional<CancellationTokenSource> cts) {
    if (!cts) throw ArgumentNullException("cts");
    return std::move(*cts);
  }

  void SetRunning() {
    std::lock_guard lock(m_sync);
    if (m_status == RetryStatus::NotStarted) m_status = RetryStatus::Running;
  }

  void SetAttempt(std::int32_t attempt) {
    std::lock_guard lock(m_sync);
    m_attempt = attempt;
  }

  // The final setters write under the lock, then finish the task outside it; only the
  // first finishing of the task counts.
  void SetCompleted(T result) {
    {
      std::lock_guard lock(m_sync);
      m_status = RetryStatus::Completed;
      m_result = result;
    }
    m_tcs.TrySetResult(std::move(result));
  }

  void SetFailed(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(Exception("Retry operation failed."));
    {
      std::lock_guard lock(m_sync);
      m_lastError = error;
      m_status = RetryStatus::Failed;
    }
    m_tcs.TrySetException(std::move(error));
  }

  void SetExhausted(std::exception_ptr error) {
    if (!error) error = std::make_exception_ptr(InvalidOperationException("Retry attempts exhausted."));
    {
      std::lock_guard lock(m_sync);
      m_lastError = error;
      m_status = RetryStatus::Exhausted;
    }
    m_tcs.TrySetException(std::move(error));
  }

  void SetCancelled() {
    {
      std::lock_guard lock(m_sync);
      m_status = RetryStatus::Cancelled;
    }
    m_tcs.TrySetCanceled();
  }

  mutable std::mutex m_sync;  // first: it guards what follows
  TaskCompletionSource<T> m_tcs;
  CancellationTokenSource m_cts;
  RetryStatus m_status = RetryStatus::NotStarted;
  std::int32_t m_attempt = 0;
  std::exception_ptr m_lastError;
  T m_result{};
};

}  // namespace Quillarc::Framework::Retry
