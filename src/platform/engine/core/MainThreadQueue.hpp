#pragma once
// The main thread's synchronisation context: work posted from any thread runs on the
// main thread, in posting order, when the engine drains the queue once per frame.

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform {

class MainThreadQueue final : public SynchronizationContext {
 public:
  using ErrorReporter = std::function<void(std::exception_ptr)>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  void Post(std::function<void()> work) override;

  // Runs the work that was queued when the drain began; work posted meanwhile waits for
  // the next drain. A throwing item is reported and the rest still run. Returns the
  // number of items run. Call on the main thread only.
  std::size_t Drain();

  std::size_t Pending() const;

  // Where exceptions of posted work go; by default they are written to standard error.
  void SetErrorReporter(ErrorReporter reporter);

 private:
  // Posts hold the lock for one push_back; under contention a sleeping mutex costs far more
  // than the work it guards, so posters spin briefly instead.
  class SpinLock {
   public:
    void lock() noexcept;
    void unlock() noexcept { m_locked.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> m_locked{false};
  };

  mutable SpinLock m_queueLock;
  mutable std::mutex m_mutex;  // guards the reporter
  std::vector<std::function<void()>> m_queue;
  std::vector<std::function<void()>> m_running;  // kept to reuse its capacity
  ErrorReporter m_reporter;
};

}  // namespace Platform
