#pragma once
// The state a cancellation source shares with its tokens and registrations. It outlives
// the source for as long as any token holds it, so a token stays usable after its source
// was disposed or destroyed, and cancelling races disposing without freed memory.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Quillarc::Framework::Detail {

class CancellationState : public std::enable_shared_from_this<CancellationState> {
 public:
  bool IsCancellationRequested() const noexcept { return m_cancelled.load(std::memory_order_acquire); }

  // Stores the callback and returns its id; on a cancelled state the callback runs at once,
  // on this thread, and 0 comes back; on a closed state nothing is stored and 0 comes back.
  std::uint64_t Register(std::function<void()> callback);

  // Removes a callback. When that callback is running on another thread right now, waits
  // until it has returned, so whatever it uses may be freed once this returns.
  void Unregister(std::uint64_t id);

  // Runs the callbacks once, newest first, on this thread. Every callback runs; the first
  // exception is rethrown afterwards. Does nothing when already cancelled or closed.
  void Cancel();

  // The source was disposed: nothing can cancel this state any more, so the callbacks are
  // released. A cancellation already under way keeps running its callbacks.
  void Close();

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_callbackReturned;
  std::atomic<bool> m_cancelled{false};
  bool m_closed = false;
  std::map<std::uint64_t, std::function<void()>> m_callbacks;
  std::uint64_t m_nextId = 0;
  std::uint64_t m_runningId = 0;
  std::thread::id m_cancellingThread;
};

}  // namespace Quillarc::Framework::Detail
