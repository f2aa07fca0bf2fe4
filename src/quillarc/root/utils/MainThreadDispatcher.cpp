#include "quillarc/root/utils/MainThreadDispatcher.hpp"

#include <utility>

namespace Quillarc {

MainThreadDispatcher::Queue& MainThreadDispatcher::m_actions() {
  static Queue queue;
  return queue;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  Queue& queue = m_actions();
  std::lock_guard lock(queue.lock);
  queue.actions.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::PendingCount() {
  Queue& queue = m_actions();
  std::lock_guard lock(queue.lock);
  return queue.actions.size();
}

void MainThreadDispatcher::Update() {
  Queue& queue = m_actions();
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(queue.lock);
      if (queue.actions.empty()) return;
      action = std::move(queue.actions.front());
      queue.actions.pop_front();
    }
    // Without the lock: an action may enqueue another.
    action();
  }
}

}  // namespace Quillarc
