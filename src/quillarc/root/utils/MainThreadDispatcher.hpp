#pragma once
// A queue of actions for the main thread: any thread enqueues, and an active dispatcher
// component runs them, oldest first, each frame. Actions queued while the queue drains run
// in the same frame. The queue outlives any one dispatcher.

#include <deque>
#include <functional>
#include <mutex>

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class MainThreadDispatcher : public Platform::Behaviour {
 public:
  // Any thread; an empty action is ignored.
  static void Enqueue(std::function<void()> action);
  static std::size_t PendingCount();

 protected:
  void Update() override;

 private:
  struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
  };
  static Queue& m_actions();
};

}  // namespace Quillarc
