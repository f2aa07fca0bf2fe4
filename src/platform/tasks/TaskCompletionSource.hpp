#pragma once
// A task completed by hand. Copies share one task, like the C# reference. With
// TaskCreationOptions::RunContinuationsAsynchronously no continuation of the task ever runs
// inside the Set/TrySet call: awaiters with a context are posted to it, the others go to
// the thread pool.

#include <exception>
#include <memory>
#include <utility>

#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Framework {

namespace Detail {
inline constexpr const char* kAlreadyCompleted =
    "An attempt was made to transition a task to a final state when it had already completed.";
}

template <typename T = void>
class TaskCompletionSource {
 public:
  explicit TaskCompletionSource(TaskCreationOptions options = TaskCreationOptions::None)
      : m_state(std::make_shared<Detail::TaskState<T>>(
            HasFlag(options, TaskCreationOptions::RunContinuationsAsynchronously))) {}

  ::Quillarc::Framework::Task<T> Task() const { return ::Quillarc::Framework::Task<T>(m_state); }

  bool TrySetResult(T value) { return m_state->TrySetResult(std::move(value)); }
  void SetResult(T value) {
    if (!TrySetResult(std::move(value))) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

  // Faults the task, whatever the exception's kind (use SetCanceled to cancel).
  bool TrySetException(std::exception_ptr exception) {
    return m_state->TrySetException(std::move(exception));
  }
  void SetException(std::exception_ptr exception) {
    if (!TrySetException(std::move(exception))) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

  // Awaiting the task then throws TaskCanceledException carrying `token`.
  bool TrySetCanceled(CancellationToken token = {}) {
    return m_state->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(std::move(token))));
  }
  void SetCanceled(CancellationToken token = {}) {
    if (!TrySetCanceled(std::move(token))) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

 private:
  std::shared_ptr<Detail::TaskState<T>> m_state;
};

template <>
class TaskCompletionSource<void> {
 public:
  explicit TaskCompletionSource(TaskCreationOptions options = TaskCreationOptions::None)
      : m_state(std::make_shared<Detail::TaskState<void>>(
            HasFlag(options, TaskCreationOptions::RunContinuationsAsynchronously))) {}

  ::Quillarc::Framework::Task<void> Task() const { return ::Quillarc::Framework::Task<void>(m_state); }

  bool TrySetResult() { return m_state->TrySetResult(); }
  void SetResult() {
    if (!TrySetResult()) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

  bool TrySetException(std::exception_ptr exception) {
    return m_state->TrySetException(std::move(exception));
  }
  void SetException(std::exception_ptr exception) {
    if (!TrySetException(std::move(exception))) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

  bool TrySetCanceled(CancellationToken token = {}) {
    return m_state->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(std::move(token))));
  }
  void SetCanceled(CancellationToken token = {}) {
    if (!TrySetCanceled(std::move(token))) throw InvalidOperationException(Detail::kAlreadyCompleted);
  }

 private:
  std::shared_ptr<Detail::TaskState<void>> m_state;
};

}  // namespace Quillarc::Framework
