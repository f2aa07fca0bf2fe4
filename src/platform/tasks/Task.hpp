#pragma once
// Task<T>: the one asynchronous result type of the project, with the semantics of the C#
// task library that the services code was written against, expressed as C++20 coroutines.
//
// Writing an async function: return Task<T> (Task<> for no value) and use co_await or
// co_return. It starts at once on the caller's thread and runs synchronously up to its
// first real suspension; its frame lives until it finishes, whether or not anyone keeps
// the returned Task. An exception thrown inside faults the task; an
// OperationCanceledException cancels it.
//
//   Task<int> CountAsync(CancellationToken token) {
//     co_await Task<>::Delay(200, token);
//     co_return 3;
//   }
//
// Parameters are copied into the frame, so pass values, not references, to anything that
// suspends. The same holds for lambdas: a coroutine lambda's captures live in the lambda
// object, which must outlive the coroutine; pass what it needs as parameters instead
// (Task<>::Run keeps the lambda it is given alive until its coroutine ends). A coroutine
// suspended on a task that never completes is never freed.
//
// Awaiting on the main thread: `int n = co_await CountAsync(token);` remembers the
// awaiting thread's SynchronizationContext (the engine's MainThreadQueue on the main
// thread) and resumes there, in a later drain of the queue, however the awaited task
// finished. Where a continuation runs:
//   - awaited task already complete: no suspension at all, the code just goes on;
//   - a context was current at the await: posted to that context, always, even when the
//     task completes on the context's own thread;
//   - no context (pool threads), or ConfigureAwait(false): inline, on the thread that
//     completed the task, inside its completing call; except for tasks of a
//     TaskCompletionSource made with RunContinuationsAsynchronously, whose context-free
//     continuations go to the thread pool and never run inside the completing call.
//
// Fire and forget: call the async function and drop the Task (`SaveAsync(record);`).
// It runs to its end; a fault nobody observes is lost, so such functions catch what they
// can fail with.
//
// Blocking: Result() and Wait() block the calling thread. Calling them on the main thread
// for a task that needs the main thread to finish deadlocks, as it would in C#; tests use
// the main-thread helpers in tests/quillarc/framework/TestSupport.hpp instead.
//
// Completion sources live in TaskCompletionSource.hpp; the thread pool in ThreadPool.hpp.

#include <atomic>
#include <chrono>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/TaskState.hpp"
#include "platform/tasks/ThreadPool.hpp"

namespace Quillarc::Framework {

namespace Detail {

template <typename T>
struct TaskPromise;

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {
  using Value = T;
};

// Task::Run of a function returning Task<U> gives Task<U>, as C# unwraps async lambdas.
template <typename R>
struct RunValue {
  using Type = R;
};
template <typename U>
struct RunValue<Task<U>> {
  using Type = U;
};

template <typename U>
using WhenAllValue = std::conditional_t<std::is_void_v<U>, void, std::vector<U>>;

}  // namespace Detail

// What `co_await task`, `co_await task.ConfigureAwait(false)` and `co_await task.ResumeOn(ctx)` use.
template <typename T>
class TaskAwaiter {
 public:
  enum class Resume { AwaitingContext, Inline, Chosen };

  TaskAwaiter(std::shared_ptr<Detail::TaskState<T>> state, bool continueOnCapturedContext) noexcept
      : m_state(std::move(state)), m_resume(continueOnCapturedContext ? Resume::AwaitingContext : Resume::Inline) {}

  TaskAwaiter(std::shared_ptr<Detail::TaskState<T>> state, Platform::SynchronizationContext* chosen) noexcept
      : m_state(std::move(state)), m_resume(Resume::Chosen), m_chosen(chosen) {}

  bool await_ready() const noexcept { return m_state->IsCompleted(); }

  bool await_suspend(std::coroutine_handle<> continuation) {
    // Once the continuation is stored it may resume, and free this awaiter, on another
    // thread before we return: touch no member after AddContinuation.
    auto state = m_state;
    switch (m_resume) {
      case Resume::AwaitingContext:
        return state->AddContinuation({[continuation] { continuation.resume(); },
                                       Platform::SynchronizationContext::Current()});
      case Resume::Inline:
        return state->AddContinuation({[continuation] { continuation.resume(); }, nullptr});
      case Resume::Chosen:
        break;
    }
    if (m_chosen) return state->AddContinuation({[continuation] { continuation.resume(); }, m_chosen});
    return state->AddContinuation({[continuation] {
                                     if (ThreadPool::IsPoolThread())
                                       continuation.resume();
                                     else
                                       ThreadPool::QueueUserWorkItem([continuation] { continuation.resume(); });
                                   },
                                   nullptr});
  }

  T await_resume() const { return m_state->GetResult(); }

 private:
  std::shared_ptr<Detail::TaskState<T>> m_state;
  Resume m_resume;
  Platform::SynchronizationContext* m_chosen = nullptr;
};

namespace Detail {

// What Task<T> and Task<void> share. Copies are handles to one task.
template <typename T>
class TaskBase {
 public:
  TaskStatus Status() const { return State().Status(); }
  // Complete in any final state.
  bool IsCompleted() const { return State().IsCompleted(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

  // The fault of a faulted task; none while running, on success and on cancellation (as in C#).
  std::exception_ptr Exception() const { return IsFaulted() ? State().StoredException() : nullptr; }

  // Blocks until complete, then rethrows a fault or the cancellation exception.
  void Wait() const {
    State().Wait();
    State().ThrowIfNotSuccessful();
  }

  // False when the time ran out first; otherwise as Wait().
  template <typename Rep, typename Period>
  bool Wait(std::chrono::duration<Rep, Period> timeout) const {
    if (!State().WaitFor(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout))) return false;
    State().ThrowIfNotSuccessful();
    return true;
  }

  // false: resume without the awaiting thread's context (see the top of this file).
  TaskAwaiter<T> ConfigureAwait(bool continueOnCapturedContext) const {
    return TaskAwaiter<T>(CheckedState(), continueOnCapturedContext);
  }

  TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(CheckedState(), true); }

  // Resumes in the given context rather than the awaiting thread's: posted to it, or, when
  // it is none, on a pool thread. For loops that must come back where they were started
  // whichever thread finished the awaited work. A complete task does not suspend.
  TaskAwaiter<T> ResumeOn(Platform::SynchronizationContext* context) const {
    return TaskAwaiter<T>(CheckedState(), context);
  }

  // A default-constructed Task refers to no task.
  explicit operator bool() const noexcept { return m_state != nullptr; }

  friend bool operator==(const TaskBase& a, const TaskBase& b) noexcept { return a.m_state == b.m_state; }

  const std::shared_ptr<TaskState<T>>& StateHandle() const noexcept { return m_state; }

  // Runs `function` on the thread pool. When `token` is cancelled before it starts, it
  // never runs and the task is cancelled. A function returning Task<U> gives Task<U>. An
  // OperationCanceledException for `token` cancels the task; any other exception faults it.
  template <typename F>
  static Task<typename RunValue<std::invoke_result_t<F&>>::Type> Run(F function,
                                                                     CancellationToken token = {});

  // Completes after `millisecondsDelay` on the process's timer service (TimerService.hpp),
  // or is cancelled with TaskCanceledException as soon as `token` is. 0 is complete at
  // once, -1 waits forever (until cancelled), other negative values throw
  // ArgumentOutOfRangeException. Awaiters without a context resume on the thread the timer
  // fired on (a pool thread; inside ManualTimerService::Advance with the fake clock).
  static Task<void> Delay(std::int64_t millisecondsDelay, CancellationToken token = {});
  // Whole milliseconds, truncated as C# does.
  template <typename Rep, typename Period>
  static Task<void> Delay(std::chrono::duration<Rep, Period> delay, CancellationToken token = {});

  // Completes when every task has: faulted with the first fault (in the given order) when
  // any faulted, else cancelled when any was, else with the results in the given order.
  template <typename U>
  static Task<WhenAllValue<U>> WhenAll(std::vector<Task<U>> tasks);
  template <typename... Ts>
  static Task<void> WhenAll(const Task<Ts>&... tasks);

  // Completes with the first of the tasks to complete, in whatever state it ended.
  template <typename U>
  static Task<Task<U>> WhenAny(std::vector<Task<U>> tasks);
  template <typename U, typename... Us>
  static Task<Task<U>> WhenAny(const Task<U>& first, const Task<Us>&... rest);

 protected:
  TaskBase() = default;
  explicit TaskBase(std::shared_ptr<TaskState<T>> state) noexcept : m_state(std::move(state)) {}

  TaskState<T>& State() const { return *CheckedState(); }
  const std::shared_ptr<TaskState<T>>& CheckedState() const {
    if (!m_state) throw InvalidOperationException("The task handle refers to no task.");
    return m_state;
  }

  std::shared_ptr<TaskState<T>> m_state;
};

}  // namespace Detail

template <typename T>
class Task : public Detail::TaskBase<T> {
 public:
  using promise_type = Detail::TaskPromise<T>;
  using ValueType = T;

  Task() = default;
  explicit Task(std::shared_ptr<Detail::TaskState<T>> state) noexcept
      : Detail::TaskBase<T>(std::move(state)) {}

  // Blocks until complete; the value, or the task's own exception rethrown (not wrapped).
  T Result() const { return this->State().GetResult(); }

  static Task FromResult(T value) {
    auto state = std::make_shared<Detail::TaskState<T>>(false);
    state->TrySetResult(std::move(value));
    return Task(std::move(state));
  }

  static Task FromException(std::exception_ptr exception) {
    auto state = std::make_shared<Detail::TaskState<T>>(false);
    state->TrySetException(std::move(exception));
    return Task(std::move(state));
  }

  // `token` must be cancelled.
  static Task FromCanceled(CancellationToken token) {
    if (!token.IsCancellationRequested()) throw ArgumentOutOfRangeException("cancellationToken");
    auto state = std::make_shared<Detail::TaskState<T>>(false);
    state->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(std::move(token))));
    return Task(std::move(state));
  }
};

template <>
class Task<void> : public Detail::TaskBase<void> {
 public:
  using promise_type = Detail::TaskPromise<void>;
  using ValueType = void;

  Task() = default;
  explicit Task(std::shared_ptr<Detail::TaskState<void>> state) noexcept
      : Detail::TaskBase<void>(std::move(state)) {}

  // Blocks until complete; rethrows the task's own exception.
  void Result() const { State().GetResult(); }

  static Task CompletedTask() {
    static const std::shared_ptr<Detail::TaskState<void>> completed = [] {
      auto state = std::make_shared<Detail::TaskState<void>>(false);
      state->TrySetResult();
      return state;
    }();
    return Task(completed);
  }

  static Task FromException(std::exception_ptr exception) {
    auto state = std::make_shared<Detail::TaskState<void>>(false);
    state->TrySetException(std::move(exception));
    return Task(std::move(state));
  }

  static Task FromCanceled(CancellationToken token) {
    if (!token.IsCancellationRequested()) throw ArgumentOutOfRangeException("cancellationToken");
    auto state = std::make_shared<Detail::TaskState<void>>(false);
    state->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(std::move(token))));
    return Task(std::move(state));
  }
};

namespace Detail {
Task<void> StartDelay(std::int64_t milliseconds, const char* paramName, CancellationToken token);
}

template <typename T>
Task<void> Detail::TaskBase<T>::Delay(std::int64_t millisecondsDelay, CancellationToken token) {
  return StartDelay(millisecondsDelay, "millisecondsDelay", std::move(token));
}

template <typename T>
template <typename Rep, typename Period>
Task<void> Detail::TaskBase<T>::Delay(std::chrono::duration<Rep, Period> delay, CancellationToken token) {
  return StartDelay(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count(), "delay",
                    std::move(token));
}

// --- coroutine support --------------------------------------------------------------------

namespace Detail {

// The frame is freed before the task completes, so the function's locals are gone (locks
// released, destructors run) by the time any continuation sees the result.
struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
    Promise::Finish(handle);
  }
  void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>(false);
  std::exception_ptr exception;

  std::suspend_never initial_suspend() const noexcept { return {}; }
  TaskFinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
  std::optional<T> value;

  Task<T> get_return_object() { return Task<T>(this->state); }
  void return_value(T result) { value.emplace(std::move(result)); }

  static void Finish(std::coroutine_handle<TaskPromise> handle) noexcept {
    TaskPromise& promise = handle.promise();
    auto state = std::move(promise.state);
    auto exception = std::move(promise.exception);
    std::optional<T> result = std::move(promise.value);
    handle.destroy();
    if (exception)
      state->TrySetFromException(std::move(exception));
    else
      state->TrySetResult(std::move(*result));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object() { return Task<void>(this->state); }
  void return_void() const noexcept {}

  static void Finish(std::coroutine_handle<TaskPromise> handle) noexcept {
    TaskPromise& promise = handle.promise();
    auto state = std::move(promise.state);
    auto exception = std::move(promise.exception);
    handle.destroy();
    if (exception)
      state->TrySetFromException(std::move(exception));
    else
      state->TrySetResult();
  }
};

}  // namespace Detail

// --- Run, WhenAll, WhenAny ----------------------------------------------------------------

template <typename T>
template <typename F>
Task<typename Detail::RunValue<std::invoke_result_t<F&>>::Type> Detail::TaskBase<T>::Run(
    F function, CancellationToken token) {
  using R = std::invoke_result_t<F&>;
  using Out = typename RunValue<R>::Type;
  if (token.IsCancellationRequested()) return Task<Out>::FromCanceled(token);

  auto state = std::make_shared<TaskState<Out>>(false);
  auto shared = std::make_shared<F>(std::move(function));  // work items must be copyable
  bool queued = ThreadPool::QueueUserWorkItem([state, shared, token] {
    if (token.IsCancellationRequested()) {
      state->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(token)));
      return;
    }
    try {
      if constexpr (IsTask<R>::value) {
        R inner = (*shared)();
        if (!inner) throw InvalidOperationException("The function passed to Task::Run returned no task.");
        // A coroutine lambda's captures live in the function object: keep it until the
        // coroutine has finished. The inner state is alive while its completion runs.
        auto* innerState = inner.StateHandle().get();
        innerState->OnCompleted([state, innerState, shared] { state->TryCompleteFrom(*innerState); });
      } else if constexpr (std::is_void_v<R>) {
        (*shared)();
        state->TrySetResult();
      } else {
        state->TrySetResult((*shared)());
      }
    } catch (const OperationCanceledException& e) {
      if (token.IsCancellationRequested() && e.Token() == token)
        state->TrySetCanceled(std::current_exception());
      else
        state->TrySetException(std::current_exception());
    } catch (...) {
      state->TrySetException(std::current_exception());
    }
  });
  if (!queued)
    state->TrySetException(
        std::make_exception_ptr(InvalidOperationException("The thread pool has shut down.")));
  return Task<Out>(std::move(state));
}

namespace Detail {

template <typename U>
std::vector<std::shared_ptr<TaskState<U>>> CheckedStates(const std::vector<Task<U>>& tasks) {
  std::vector<std::shared_ptr<TaskState<U>>> states;
  states.reserve(tasks.size());
  for (const auto& task : tasks) {
    if (!task) throw ArgumentException("The tasks argument included a null value.", "tasks");
    states.push_back(task.StateHandle());
  }
  return states;
}

// Joins complete states without owning running ones: a state only points back at the join
// through its continuation, so a task that never completes frees its join with itself.
template <typename U>
Task<WhenAllValue<U>> JoinAll(const std::vector<std::shared_ptr<TaskState<U>>>& states) {
  using Out = WhenAllValue<U>;
  auto result = std::make_shared<TaskState<Out>>(false);
  if (states.empty()) {
    if constexpr (std::is_void_v<Out>)
      result->TrySetResult();
    else
      result->TrySetResult(Out{});
    return Task<Out>(result);
  }
  struct Join {
    std::vector<std::shared_ptr<TaskState<U>>> done;
    std::atomic<std::size_t> remaining;
    std::shared_ptr<TaskState<Out>> result;
  };
  auto join = std::make_shared<Join>();
  join->done.resize(states.size());
  join->remaining.store(states.size(), std::memory_order_relaxed);
  join->result = result;
  for (std::size_t i = 0; i < states.size(); ++i) {
    TaskState<U>* raw = states[i].get();
    raw->OnCompleted([join, i, raw] {
      join->done[i] = std::static_pointer_cast<TaskState<U>>(raw->shared_from_this());
      if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
      for (const auto& state : join->done)
        if (state->Status() == TaskStatus::Faulted) {
          join->result->TrySetException(state->StoredException());
          return;
        }
      for (const auto& state : join->done)
        if (state->Status() == TaskStatus::Canceled) {
          join->result->TrySetCanceled(std::make_exception_ptr(TaskCanceledException()));
          return;
        }
      if constexpr (std::is_void_v<Out>) {
        join->result->TrySetResult();
      } else {
        Out values;
        values.reserve(join->done.size());
        for (const auto& state : join->done) values.push_back(state->GetResult());
        join->result->TrySetResult(std::move(values));
      }
    });
  }
  return Task<Out>(result);
}

}  // namespace Detail

template <typename T>
template <typename U>
Task<Detail::WhenAllValue<U>> Detail::TaskBase<T>::WhenAll(std::vector<Task<U>> tasks) {
  return JoinAll<U>(CheckedStates(tasks));
}

template <typename T>
template <typename... Ts>
Task<void> Detail::TaskBase<T>::WhenAll(const Task<Ts>&... tasks) {
  // Only completion matters here, so every task is viewed through a Task<void> that
  // follows it.
  std::vector<Task<void>> followers;
  followers.reserve(sizeof...(Ts));
  auto follow = [&followers](const auto& task) {
    if (!task) throw ArgumentException("The tasks argument included a null value.", "tasks");
    auto follower = std::make_shared<TaskState<void>>(false);
    auto* source = task.StateHandle().get();
    source->OnCompleted([follower, source] { follower->TryCompleteFrom(*source); });
    followers.emplace_back(std::move(follower));
  };
  (follow(tasks), ...);
  return JoinAll<void>(CheckedStates(followers));
}

template <typename T>
template <typename U>
Task<Task<U>> Detail::TaskBase<T>::WhenAny(std::vector<Task<U>> tasks) {
  auto states = CheckedStates(tasks);
  if (states.empty()) throw ArgumentException("The tasks argument contains no tasks.", "tasks");
  auto result = std::make_shared<TaskState<Task<U>>>(false);
  for (const auto& state : states) {
    TaskState<U>* raw = state.get();
    raw->OnCompleted([result, raw] {
      result->TrySetResult(Task<U>(std::static_pointer_cast<TaskState<U>>(raw->shared_from_this())));
    });
    if (result->IsCompleted()) break;
  }
  return Task<Task<U>>(result);
}

template <typename T>
template <typename U, typename... Us>
Task<Task<U>> Detail::TaskBase<T>::WhenAny(const Task<U>& first, const Task<Us>&... rest) {
  static_assert((std::is_same_v<U, Us> && ...), "WhenAny takes tasks of one result type");
  return WhenAny(std::vector<Task<U>>{first, rest...});
}

}  // namespace Quillarc::Framework
