#pragma once
// A queue of actions for the main thread: any thread enqueues, and an active dispatcher
// component runs them, oldest first, each frame. Actions queued while the queue drains run
// in the same frame. The queue outlives any one dispatcher.
//
// Each device's engine has its own queue (the engine current when the action is queued), so
// one simulated device's dispatcher never runs another's work; the queue goes with its engine.

#include <cstddef>
#include <functional>

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class MainThreadDispatcher : public Platform::Behaviour {
 public:
  // Any thread; an empty action, or one queued outside any engine, is ignored.
  static void Enqueue(std::function<void()> action);
  // The current engine's queue.
  static std::size_t PendingCount();

 protected:
  void Update() override;
};

}  // namespace Quillarc
