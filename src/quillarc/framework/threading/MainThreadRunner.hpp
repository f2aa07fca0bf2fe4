#pragma once
// Runs work on the main thread captured at start-up. On the main thread itself, or before
// any capture, the work runs at once on the calling thread and an exception from it reaches
// the caller of Run; the task returned is already complete. From any other thread the work
// is posted (in posting order) and Run returns at once; the task completes after the work
// ran in a later drain of the main queue, faulted with the work's exception if it threw.
// The test compares synchronisation contexts, not threads. Continuations of the returned
// task never run inside the posted work.

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tasks/SynchronizationContext.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc::Framework {

namespace Detail {
struct DeduceResult {};
}  // namespace Detail

class MainThreadRunner {
 public:
  // Run(action) gives Task<>, Run(func) gives Task<result>, Run<T>(func) gives Task<T>.
  template <typename T = Detail::DeduceResult, typename F>
  static auto Run(F&& work) {
    using Deduced = std::invoke_result_t<std::decay_t<F>&>;
    using R = std::conditional_t<std::is_same_v<T, Detail::DeduceResult>, Deduced, T>;
    return RunAs<R>(std::function<R()>(std::forward<F>(work)));
  }

  // Whether Run would run work at once on this thread rather than post it.
  static bool RunsAtOnce() {
    Platform::SynchronizationContext* main = MainThreadSynchronizationContext::Main();
    return main == nullptr || main == Platform::SynchronizationContext::Current();
  }

 private:
  template <typename R>
  static Task<R> RunAs(std::function<R()> work) {
    if (RunsAtOnce()) {
      if constexpr (std::is_void_v<R>) {
        work();
        return Task<>::CompletedTask();
      } else {
        return Task<R>::FromResult(work());
      }
    }
    TaskCompletionSource<R> source(TaskCreationOptions::RunContinuationsAsynchronously);
    MainThreadSynchronizationContext::Main()->Post([source, work = std::move(work)]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          work();
          source.TrySetResult();
        } else {
          source.TrySetResult(work());
        }
      } catch (...) {
        source.TrySetException(std::current_exception());
      }
    });
    return source.Task();
  }
};

}  // namespace Quillarc::Framework
