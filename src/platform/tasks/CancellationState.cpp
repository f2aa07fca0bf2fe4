/*
 * Keeps callbacks under growing ids and runs them when cancellation comes. The mutex guards the
 * map and the flags but is released around callbacks, so these may register or unregister in turn.
 * Cancel publishes the id it is running, and Unregister waits on that id when the callback is no
 * longer in the map.
 */
#include "platform/tasks/CancellationState.hpp"

#include <exception>
#include <utility>

namespace Quillarc::Framework::Detail {

std::uint64_t CancellationState::Register(std::function<void()> callback) {
  if (!callback) return 0;
  {
    std::lock_guard lock(m_mutex);
    if (!m_cancelled.load(std::memory_order_relaxed)) {
      if (m_closed) return 0;
      std::uint64_t id = ++m_nextId;
      m_callbacks.emplace(id, std::move(callback));
      return id;
    }
  }
  // Runs with the mutex released, as the callback may come back into this state.
  callback();
  return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
  if (id == 0) return;
  std::function<void()> removed;  // destroyed after the lock is released: it may unregister others
  std::unique_lock lock(m_mutex);
  auto it = m_callbacks.find(id);
  if (it != m_callbacks.end()) {
    removed = std::move(it->second);
    m_callbacks.erase(it);
    lock.unlock();
    return;
  }
  // A callback that disposes its own registration must not wait for itself.
  if (m_cancellingThread == std::this_thread::get_id()) return;
  m_callbackReturned.wait(lock, [&] { return m_runningId != id; });
}

void CancellationState::Cancel() {
  auto self = shared_from_this();  // a callback may drop the last outside reference
  std::unique_lock lock(m_mutex);
  if (m_cancelled.load(std::memory_order_relaxed) || m_closed) return;
  m_cancellingThread = std::this_thread::get_id();
  m_cancelled.store(true, std::memory_order_release);
  std::exception_ptr first;
  while (!m_callbacks.empty()) {
    // Looked up afresh each round, because Unregister may have erased entries while the lock was
    // released.
    auto newest = std::prev(m_callbacks.end());
    std::function<void()> callback = std::move(newest->second);
    m_runningId = newest->first;
    m_callbacks.erase(newest);
    lock.unlock();
    try {
      callback();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    // Destroys what the callback captured before m_runningId is reset, so a waiting Unregister
    // returns after that too.
    callback = nullptr;
    lock.lock();
    m_runningId = 0;
    m_callbackReturned.notify_all();
  }
  m_cancellingThread = {};
  lock.unlock();
  if (first) std::rethrow_exception(first);
}

void CancellationState::Close() {
  // Declared outside the locked block so the callbacks are destroyed without the mutex; their
  // destructors may call Unregister.
  std::map<std::uint64_t, std::function<void()>> released;
  {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    if (m_cancelled.load(std::memory_order_relaxed)) return;
    released.swap(m_callbacks);
  }
}

}  // namespace Quillarc::Framework::Detail
