/*
 * Each timer has a deadline in a heap and a callback in a map, joined by id, and the map decides
 * whether it is still pending. Schedule fills both, Cancel erases only the map entry, and Loop
 * discards the stale heap entry when it reaches the top.
 */
#include "platform/tasks/RealTimerService.hpp"

#include <utility>

#include "platform/tasks/ThreadPool.hpp"

namespace Quillarc::Framework {

// The thread member is declared last, so the mutex, heap and map exist before Loop uses them.
RealTimerService::RealTimerService() : m_thread([this] { Loop(); }) {}

RealTimerService::~RealTimerService() { Stop(); }

void RealTimerService::Stop() {
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  // Declared before the lock, so the dropped callbacks are destroyed after the mutex is released.
  std::unordered_map<std::uint64_t, Callback> dropped;
  std::lock_guard lock(m_mutex);
  dropped.swap(m_callbacks);
}

std::uint64_t RealTimerService::Schedule(std::chrono::milliseconds delay, Callback callback) {
  Clock::time_point deadline = Clock::now() + std::max(delay, std::chrono::milliseconds::zero());
  std::uint64_t id;
  {
    std::lock_guard lock(m_mutex);
    id = ++m_nextId;
    if (m_stopping) return id;  // never fires
    m_callbacks.emplace(id, std::move(callback));
    m_heap.push({deadline, id});
  }
  // The new deadline may be earlier than the one Loop is sleeping towards, so it must wake and
  // look at the top again.
  m_wake.notify_one();
  return id;
}

bool RealTimerService::Cancel(std::uint64_t id) {
  Callback removed;  // destroyed outside the lock
  std::lock_guard lock(m_mutex);
  auto it = m_callbacks.find(id);
  if (it == m_callbacks.end()) return false;
  removed = std::move(it->second);
  m_callbacks.erase(it);
  return true;
}

void RealTimerService::Loop() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    if (m_heap.empty()) {
      m_wake.wait(lock);
      continue;
    }
    Due next = m_heap.top();
    auto it = m_callbacks.find(next.id);
    if (it == m_callbacks.end()) {  // cancelled
      m_heap.pop();
      continue;
    }
    if (Clock::now() < next.deadline) {
      m_wake.wait_until(lock, next.deadline);
      continue;
    }
    m_heap.pop();
    Callback callback = std::move(it->second);
    m_callbacks.erase(it);
    lock.unlock();
    ThreadPool::QueueUserWorkItem(std::move(callback));
    lock.lock();
  }
}

RealTimerService& RealTimerService::Instance() {
  // The pool comes first so that it is shut down after this service stops at exit.
  static RealTimerService* instance = (ThreadPool::ThreadCount(), new RealTimerService());
  // Stops the thread at exit but never deletes the instance, so late Schedule and Cancel calls
  // still reach a live object.
  static struct Stopper {
    ~Stopper() { instance->Stop(); }
  } stopper;
  return *instance;
}

}  // namespace Quillarc::Framework
