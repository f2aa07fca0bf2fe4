#pragma once
// The process's worker threads: FIFO work items, at least two threads (one per hardware
// thread by default). Pool threads have no synchronisation context, so continuations
// awaited there resume wherever the awaited task finished.
//
// The pool does not grow: a worker blocked on a task that needs the pool to finish holds
// its thread, so work that waits belongs in an async function, not in Result().
//
// An exception escaping a work item is written to standard error and the worker goes on.
// At process exit the workers finish every item already queued (and the items those
// items queue) before they are joined, so an item that blocks for ever also blocks exit. Work queued after
// the workers were joined is not run; that is reported on standard error and QueueUserWorkItem returns false.

#include <chrono>
#include <cstddef>
#include <functional>

namespace Quillarc::Framework {

class ThreadPool {
 public:
  // False only when the pool has already shut down (process exit) or the work is empty.
  static bool QueueUserWorkItem(std::function<void()> work);

  static std::size_t ThreadCount();

  // Waits until no work is queued or running: true then, false at the deadline. Not from a
  // pool thread, which would wait for itself.
  static bool WaitIdle(std::chrono::steady_clock::time_point deadline);

  // True on one of the pool's worker threads.
  static bool IsPoolThread() noexcept;
};

}  // namespace Quillarc::Framework
