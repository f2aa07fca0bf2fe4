#pragma once
// Test helpers for code built on the task core: a fixture that makes the test's thread the
// main thread (a MainThreadQueue installed as its context and captured), pumping of that
// queue, and running a task to its end on the main thread without blocking it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/SynchronizationContext.hpp"
#include "quillarc/framework/Exceptions.hpp"
#include "quillarc/framework/MainThreadSynchronizationContext.hpp"
#include "quillarc/framework/Task.hpp"

namespace Quillarc::Framework::Testing {

// Drains `queue` until `done()` holds, checking before every drain; at most maxIterations
// drains. A drain that ran nothing is followed by a short real wait so pool threads can
// progress. Returns whether `done()` held. Call on the queue's thread.
inline bool PumpUntil(Platform::MainThreadQueue& queue, const std::function<bool()>& done,
                      int maxIterations = 20000) {
  for (int i = 0; i < maxIterations; ++i) {
    if (done()) return true;
    if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// Pumps until `task` completes, then returns its result (or rethrows). Throws
// TimeoutException when it did not complete within maxIterations drains.
template <typename T>
T RunToCompletion(Platform::MainThreadQueue& queue, const Task<T>& task, int maxIterations = 20000) {
  if (!PumpUntil(queue, [&] { return task.IsCompleted(); }, maxIterations))
    throw TimeoutException("the task did not complete while the main queue was pumped");
  return task.Result();
}

// The test's thread is the main thread: its context is a fresh MainThreadQueue, captured as
// the main context. The capture is forgotten again when the test ends.
class MainThreadTest : public ::testing::Test {
 protected:
  MainThreadTest() : m_scope(&m_queue) {
    MainThreadSynchronizationContext::ResetForTests();
    MainThreadSynchronizationContext::Capture();
  }

  ~MainThreadTest() override {
    m_queue.Drain();  // let continuations already posted finish their frames
    MainThreadSynchronizationContext::ResetForTests();
  }

  Platform::MainThreadQueue& Queue() { return m_queue; }

  bool PumpUntil(const std::function<bool()>& done, int maxIterations = 20000) {
    return Testing::PumpUntil(m_queue, done, maxIterations);
  }

  template <typename T>
  T RunToCompletion(const Task<T>& task, int maxIterations = 20000) {
    return Testing::RunToCompletion(m_queue, task, maxIterations);
  }

 private:
  Platform::MainThreadQueue m_queue;
  Platform::SynchronizationContextScope m_scope;
};

}  // namespace Quillarc::Framework::Testing
