/*
 * Holds the untyped half of a task: waiting, registering continuations, and ending with a fault or
 * a cancellation. A continuation is either stored while the task is Running or refused. The one
 * TryComplete that wins takes the stored list and hands it to Dispatch after releasing the mutex,
 * so a continuation may call back into the state.
 */
#include "platform/tasks/TaskState.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/ThreadPool.hpp"

namespace Quillarc::Framework::Detail {

bool TaskStateBase::AddContinuation(Continuation continuation) {
  std::lock_guard lock(m_mutex);
  // Checked under the mutex that TryComplete holds while it takes the list, so no continuation is
  // added after that and lost.
  if (m_status.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
  m_continuations.push_back(std::move(continuation));
  return true;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
  // Passed as a copy, because a refusal leaves `callback` to be run here, on the calling thread.
  if (AddContinuation({callback, nullptr})) return;
  callback();
}

void TaskStateBase::Wait() const {
  if (IsCompleted()) return;
  std::unique_lock lock(m_mutex);
  m_completed.wait(lock, [&] { return m_status.load(std::memory_order_relaxed) != TaskStatus::Running; });
}

bool TaskStateBase::WaitFor(std::chrono::nanoseconds timeout) const {
  if (IsCompleted()) return true;
  std::unique_lock lock(m_mutex);
  return m_completed.wait_for(
      lock, timeout, [&] { return m_status.load(std::memory_order_relaxed) != TaskStatus::Running; });
}

void TaskStateBase::ThrowIfNotSuccessful() const {
  // The acquire load in Status makes m_exception readable here without the mutex.
  TaskStatus status = Status();
  if (status == TaskStatus::Faulted || status == TaskStatus::Canceled) std::rethrow_exception(m_exception);
  if (status == TaskStatus::Running) throw InvalidOperationException("The task has not completed.");
}

bool TaskStateBase::TrySetException(std::exception_ptr exception) {
  // Rethrowing a null pointer later would be undefined, so null is refused even on a completed
  // task.
  if (!exception) throw ArgumentNullException("exception");
  return TryComplete(TaskStatus::Faulted, std::move(exception), [] {});
}

bool TaskStateBase::TrySetCanceled(std::exception_ptr cancellation) {
  if (!cancellation) cancellation = std::make_exception_ptr(TaskCanceledException());
  return TryComplete(TaskStatus::Canceled, std::move(cancellation), [] {});
}

bool TaskStateBase::TrySetFromException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const OperationCanceledException&) {
    return TrySetCanceled(std::move(exception));
  } catch (...) {
    return TrySetException(std::move(exception));
  }
}

void TaskStateBase::Dispatch(std::vector<Continuation>& continuations) {
  if (continuations.empty()) return;
  // Keeps the state (and so the result the continuation reads) alive until every
  // continuation ran, wherever it runs.
  auto self = shared_from_this();
  for (auto& continuation : continuations) {
    if (continuation.context) {
      continuation.context->Post([self, run = std::move(continuation.run)] { run(); });
    } else if (m_runContinuationsAsynchronously) {
      ThreadPool::QueueUserWorkItem([self, run = std::move(continuation.run)] { run(); });
    } else {
      continuation.run();
    }
  }
}

}  // namespace Quillarc::Framework::Detail
