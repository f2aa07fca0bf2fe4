/*
 * Collects work from other threads and runs it, in the order posted, on the thread that calls
 * Drain. An exception in one item is reported and the rest still run.
 */
#include "platform/engine/MainThreadQueue.hpp"

#include <cstdio>
#include <exception>
#include <utility>

namespace Platform {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(m_mutex);
  m_queue.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(m_mutex);
    // The swap lets work run without the lock, so it can call Post without deadlock; what it posts
    // waits for the next Drain.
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
        // Copied so that the reporter, too, is called outside the lock.
        reporter = m_reporter;
      }
      if (reporter) {
        reporter(std::current_exception());
      } else {
        try {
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
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

void MainThreadQueue::SetErrorReporter(ErrorReporter reporter) {
  std::lock_guard lock(m_mutex);
  m_reporter = std::move(reporter);
}

}  // namespace Platform
