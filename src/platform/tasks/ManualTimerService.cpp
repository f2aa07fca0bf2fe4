/*
 * Keeps pending timers in a sorted map under one mutex, and Advance takes them from the front.
 * Callbacks run with the mutex released, so they can call Schedule, Cancel or Now themselves.
 */
#include "platform/tasks/ManualTimerService.hpp"

#include <algorithm>

#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Framework {

std::uint64_t ManualTimerService::Schedule(std::chrono::milliseconds delay, Callback callback) {
  std::lock_guard lock(m_mutex);
  std::uint64_t id = ++m_nextId;
  // At time 100 a delay of 50 gives the key (150, id). A negative delay counts as zero and still
  // waits for the next Advance, even Advance(0).
  m_pending.emplace(std::make_pair(m_now + std::max(delay, std::chrono::milliseconds::zero()), id),
                    std::move(callback));
  return id;
}

// Returns false once a timer has fired, even from inside its own callback, because Advance erases
// the entry first.
bool ManualTimerService::Cancel(std::uint64_t id) {
  Callback removed;  // destroyed outside the lock
  std::lock_guard lock(m_mutex);
  for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
    if (it->first.second == id) {
      removed = std::move(it->second);
      m_pending.erase(it);
      return true;
    }
  return false;
}

void ManualTimerService::Advance(std::chrono::milliseconds duration) {
  if (duration < std::chrono::milliseconds::zero())
    throw ArgumentOutOfRangeException("duration", "The clock only moves forward.");
  std::unique_lock lock(m_mutex);
  const std::chrono::milliseconds end = m_now + duration;
  while (!m_pending.empty() && m_pending.begin()->first.first <= end) {
    auto first = m_pending.begin();
    m_now = first->first.first;
    Callback callback = std::move(first->second);
    m_pending.erase(first);
    lock.unlock();
    callback();
    // Destroys the captures before relocking, since their destructors may call this service.
    callback = nullptr;
    lock.lock();
  }
  m_now = end;
}

std::chrono::milliseconds ManualTimerService::Now() const {
  std::lock_guard lock(m_mutex);
  return m_now;
}

std::size_t ManualTimerService::PendingCount() const {
  std::lock_guard lock(m_mutex);
  return m_pending.size();
}

}  // namespace Quillarc::Framework
