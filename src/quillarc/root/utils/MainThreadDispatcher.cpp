#include "quillarc/root/utils/MainThreadDispatcher.hpp"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"

namespace Quillarc {

namespace {

struct Queue {
  std::mutex lock;
  std::deque<std::function<void()>> actions;
};

// Queues by engine, reached from any thread; a booted engine's queue is dropped when it shuts
// down, so an engine made later at the same address starts empty (only booted engines run
// dispatchers).
struct Queues {
  std::mutex lock;
  std::map<const Platform::Engine*, std::shared_ptr<Queue>> byEngine;

  std::shared_ptr<Queue> Of(const Platform::Engine* engine, bool make) {
    std::lock_guard guard(lock);
    auto found = byEngine.find(engine);
    if (found != byEngine.end()) return found->second;
    if (!make) return nullptr;
    return byEngine.emplace(engine, std::make_shared<Queue>()).first->second;
  }
};

Queues& AllQueues() {
  static Queues queues;
  return queues;
}

void DropCurrentEnginesQueue() {
  Queues& queues = AllQueues();
  std::lock_guard guard(queues.lock);
  queues.byEngine.erase(Platform::Engine::Current());
}

[[maybe_unused]] const bool s_dropsQueues = (Platform::Engine::RegisterTeardownHook(&DropCurrentEnginesQueue), true);

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  const Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) {
    Platform::Console::LogWarning("[MainThreadDispatcher] an action queued outside any engine is dropped");
    return;
  }
  std::shared_ptr<Queue> queue = AllQueues().Of(engine, true);
  std::lock_guard lock(queue->lock);
  queue->actions.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::PendingCount() {
  std::shared_ptr<Queue> queue = AllQueues().Of(Platform::Engine::Current(), false);
  if (!queue) return 0;
  std::lock_guard lock(queue->lock);
  return queue->actions.size();
}

void MainThreadDispatcher::Update() {
  std::shared_ptr<Queue> queue = AllQueues().Of(Platform::Engine::Current(), false);
  if (!queue) return;
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(queue->lock);
      if (queue->actions.empty()) return;
      action = std::move(queue->actions.front());
      queue->actions.pop_front();
    }
    // Without the lock: an action may enqueue another.
    action();
  }
}

}  // namespace Quillarc
