#pragma once
// The shared state behind Task<T>, its coroutine promise and TaskCompletionSource<T>:
// the final status, the value or exception, and the continuations waiting for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Quillarc::Framework {

template <typename T = void>
class Task;

// The .NET numbers, so logged statuses read the same. Plain enumerations: the task core sits
// below the engine and its name tables.
enum class TaskStatus : int { Running = 3, RanToCompletion = 5, Canceled = 6, Faulted = 7 };

enum class TaskCreationOptions : int { None = 0, RunContinuationsAsynchronously = 64 };

constexpr bool HasFlag(TaskCreationOptions value, TaskCreationOptions flag) {
  return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

namespace Detail {

struct Continuation {
  std::function<void()> run;
  // Where to post `run`; none runs it inline on the completing thread, or on the pool
  // when the state forces asynchronous continuations.
  Platform::SynchronizationContext* context = nullptr;
};

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
 public:
  explicit TaskStateBase(bool runContinuationsAsynchronously) noexcept
      : m_runContinuationsAsynchronously(runContinuationsAsynchronously) {}
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase() = default;

  TaskStatus Status() const noexcept { return m_status.load(std::memory_order_acquire); }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Running; }

  // The fault of a faulted task, the cancellation exception of a cancelled one, else none.
  std::exception_ptr StoredException() const noexcept { return IsCompleted() ? m_exception : nullptr; }

  // False when the task is already complete: then nothing was stored and the caller goes
  // on at once.
  bool AddContinuation(Continuation continuation);

  // Runs `callback` when the task completes (at once when it already has), with the same
  // placement as a continuation without a context.
  void OnCompleted(std::function<void()> callback);

  void Wait() const;
  bool WaitFor(std::chrono::nanoseconds timeout) const;

  // Rethrows the stored exception of a faulted or cancelled task. Call once complete.
  void ThrowIfNotSuccessful() const;

  bool TrySetException(std::exception_ptr exception);
  bool TrySetCanceled(std::exception_ptr cancellation);
  // An OperationCanceledException cancels, anything else faults: the rule of async functions.
  bool TrySetFromException(std::exception_ptr exception);

 protected:
  template <typename SetValue>
  bool TryComplete(TaskStatus status, std::exception_ptr exception, SetValue&& setValue) {
    // A waiter that sees the final status may drop the last outside reference at once.
    auto self = shared_from_this();
    std::vector<Continuation> continuations;
    {
      std::lock_guard lock(m_mutex);
      if (m_status.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
      setValue();
      m_exception = std::move(exception);
      continuations.swap(m_continuations);
      m_status.store(status, std::memory_order_release);  // last: lock-free readers see all of it
      m_completed.notify_all();
    }
    Dispatch(continuations);
    return true;
  }

 private:
  void Dispatch(std::vector<Continuation>& continuations);

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_completed;
  std::atomic<TaskStatus> m_status{TaskStatus::Running};
  std::exception_ptr m_exception;
  std::vector<Continuation> m_continuations;
  const bool m_runContinuationsAsynchronously;
};

template <typename T>
class TaskState final : public TaskStateBase {
 public:
  using TaskStateBase::TaskStateBase;

  template <typename U>
  bool TrySetResult(U&& value) {
    return TryComplete(TaskStatus::RanToCompletion, nullptr,
                       [&] { m_value.emplace(std::forward<U>(value)); });
  }

  // Blocks until complete; returns a copy of the value (every awaiter gets one) or rethrows.
  T GetResult() const {
    Wait();
    ThrowIfNotSuccessful();
    return *m_value;
  }

  bool TryCompleteFrom(const TaskState& other) {
    switch (other.Status()) {
      case TaskStatus::RanToCompletion:
        return TrySetResult(*other.m_value);
      case TaskStatus::Canceled:
        return TrySetCanceled(other.StoredException());
      case TaskStatus::Faulted:
        return TrySetException(other.StoredException());
      case TaskStatus::Running:
        break;
    }
    return false;
  }

 private:
  std::optional<T> m_value;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  using TaskStateBase::TaskStateBase;

  bool TrySetResult() {
    return TryComplete(TaskStatus::RanToCompletion, nullptr, [] {});
  }

  void GetResult() const {
    Wait();
    ThrowIfNotSuccessful();
  }

  bool TryCompleteFrom(const TaskStateBase& other) {
    switch (other.Status()) {
      case TaskStatus::RanToCompletion:
        return TrySetResult();
      case TaskStatus::Canceled:
        return TrySetCanceled(other.StoredException());
      case TaskStatus::Faulted:
        return TrySetException(other.StoredException());
      case TaskStatus::Running:
        break;
    }
    return false;
  }
};

}  // namespace Detail
}  // namespace Quillarc::Framework
