#pragma once
// One permit, waited for without blocking a thread: the waiters are let in one at a time, in
// the order they asked. Their continuations never run inside Release.

#include <deque>
#include <mutex>

#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc::Providers::HeroicLabs {

class AsyncMutex {
 public:
  Framework::Task<void> WaitAsync() {
    std::lock_guard lock(m_mutex);
    if (!m_held) {
      m_held = true;
      return Framework::Task<void>::CompletedTask();
    }
    Framework::TaskCompletionSource<void> waiter(
        Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    m_waiters.push_back(waiter);
    return waiter.Task();
  }

  void Release() {
    Framework::TaskCompletionSource<void> next;
    {
      std::lock_guard lock(m_mutex);
      if (m_waiters.empty()) {
        m_held = false;
        return;
      }
      next = m_waiters.front();
      m_waiters.pop_front();
    }
    next.TrySetResult();
  }

 private:
  std::mutex m_mutex;
  bool m_held = false;
  std::deque<Framework::TaskCompletionSource<void>> m_waiters;
};

}  // namespace Quillarc::Providers::HeroicLabs
