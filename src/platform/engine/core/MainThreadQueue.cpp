/*
 * Passes work between threads through two vectors: Post appends to one under the spin lock, and
 * Drain swaps it for the empty other and runs the items with that lock released, so an item may
 * itself call Post.
 */
#include "platform/engine/core/MainThreadQueue.hpp"

#include <cstdio>
#include <thread>
#include <exception>
#include <utility>

namespace Platform {

void MainThreadQueue::SpinLock::lock() noexcept {
  int spins = 0;
  for (;;) {
    if (!m_locked.exchange(true, std::memory_order_acquire)) return;
    // Waits on plain reads and retries the exchange only once the lock looks free, sparing the
    // cache line needless writes.
    while (m_locked.load(std::memory_order_relaxed)) {
      if (++spins > 64) std::this_thread::yield();  // the holder may have been preempted
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(m_queueLock);
  m_queue.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(m_queueLock);
    m_running.swap(m_queue);
  }
  std::size_t count = m_running.size();
  for (auto& work : m_running) {
    try {
      work();
    } catch (...) {
      ErrorReporter reporter;
      {
        std::lock_guard lock(m_mutex);
        // Copied so that the reporter runs unlocked and may call SetErrorReporter.
        reporter = m_reporter;
      }
      if (reporter) {
        reporter(std::current_exception());
      } else {
        try {
          // Rethrows the exception the outer handler still holds, to reach its message.
          throw;
        } catch (const std::exception& e) {
          std::fprintf(stderr, "unhandled exception in posted work: %s\n", e.what());
        } catch (...) {
          std::fprintf(stderr, "unhandled exception in posted work\n");
        }
      }
    }
  }
  m_running.clear();
  return count;
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(m_queueLock);
  return m_queue.size();
}

void MainThreadQueue::SetErrorReporter(ErrorReporter reporter) {
  std::lock_guard lock(m_mutex);
  m_reporter = std::move(reporter);
}

}  // namespace Platform
