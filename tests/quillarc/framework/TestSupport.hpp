#pragma once
// Test helpers for code built on the task core: a fixture that makes the test's thread the
// main thread (a MainThreadQueue installed as its context and captured) with a fake clock
// as the process's timer service, pumping of that queue, and running a task to its end on
// the main thread without blocking it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework::Testing {

// Drains `queue` until `done()` holds, checking before every drain; at most maxIterations
// drains. After a drain that ran nothing, `timers` (when given) is advanced by `step`;
// without timers, a short real wait lets pool threads progress. Returns whether `done()`
// held. Call on the queue's thread.
inline bool PumpUntil(Platform::MainThreadQueue& queue, const std::function<bool()>& done,
                      int maxIterations = 20000, ManualTimerService* timers = nullptr,
                      std::chrono::milliseconds step = std::chrono::milliseconds(1)) {
  for (int i = 0; i < maxIterations; ++i) {
    if (done()) return true;
    if (queue.Drain() != 0) continue;
    if (timers && timers->PendingCount() > 0)
      timers->Advance(step);
    else
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// Pumps until `task` completes, then returns its result (or rethrows). Throws
// TimeoutException when it did not complete within maxIterations drains.
template <typename T>
T RunToCompletion(Platform::MainThreadQueue& queue, const Task<T>& task, int maxIterations = 20000,
                  ManualTimerService* timers = nullptr,
                  std::chrono::milliseconds step = std::chrono::milliseconds(1)) {
  if (!PumpUntil(
          queue, [&] { return task.IsCompleted(); }, maxIterations, timers, step))
    throw TimeoutException("the task did not complete while the main queue was pumped");
  return task.Result();
}

// The test's thread is the main thread: its context is a fresh MainThreadQueue, captured as
// the main context, and a ManualTimerService is the process's timer service, so delays
// only pass when the test advances Timers() (or pumps with advancing). Both are undone
// when the test ends. Finish or cancel what a test started: a coroutine still suspended
// at its end is never freed, and the leak checker reports it.
class MainThreadTest : public ::testing::Test {
 protected:
  MainThreadTest() : m_scope(&m_queue), m_timerScope(m_timers) {
    MainThreadSynchronizationContext::ResetForTests();
    MainThreadSynchronizationContext::Capture();
  }

  ~MainThreadTest() override {
    m_queue.Drain();  // let continuations already posted finish their frames
    MainThreadSynchronizationContext::ResetForTests();
  }

  Platform::MainThreadQueue& Queue() { return m_queue; }

  ManualTimerService& Timers() { return m_timers; }

  bool PumpUntil(const std::function<bool()>& done, int maxIterations = 20000) {
    return Testing::PumpUntil(m_queue, done, maxIterations);
  }

  // Pumps and, whenever the queue is idle, moves the fake clock on by `step`.
  bool PumpAdvancing(const std::function<bool()>& done, std::chrono::milliseconds step,
                     int maxIterations = 20000) {
    return Testing::PumpUntil(m_queue, done, maxIterations, &m_timers, step);
  }

  template <typename T>
  T RunToCompletion(const Task<T>& task, int maxIterations = 20000) {
    return Testing::RunToCompletion(m_queue, task, maxIterations);
  }

  template <typename T>
  T RunToCompletionAdvancing(const Task<T>& task, std::chrono::milliseconds step, int maxIterations = 20000) {
    return Testing::RunToCompletion(m_queue, task, maxIterations, &m_timers, step);
  }

 private:
  Platform::MainThreadQueue m_queue;
  Platform::SynchronizationContextScope m_scope;
  ManualTimerService m_timers;
  TimerServiceScope m_timerScope;
};

}  // namespace Quillarc::Framework::Testing
