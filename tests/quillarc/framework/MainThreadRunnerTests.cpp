/*
 * Checks where and when work handed to MainThreadRunner::Run executes, and what the returned task
 * reports. In the fixture tests the captured context is the fixture's queue: Run executes inline
 * on the test thread, but from a pool thread it posts, and the work waits until Queue().Drain() or
 * RunToCompletion runs it on the test thread. The captured context is static state, so the plain
 * TEST cases begin by resetting it. The closing tests cover how a context is captured, by a
 * registered hook or an engine boot, and how it is forgotten.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "platform/tasks/ThreadPool.hpp"

using namespace Quillarc::Framework;
using Quillarc::Framework::Testing::MainThreadTest;

using MainThreadRunnerTest = MainThreadTest;

TEST_F(MainThreadRunnerTest, OnTheMainThreadTheActionHasRunWhenRunReturns) {
  bool ran = false;
  Task<void> task = MainThreadRunner::Run([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  Task<int> value = MainThreadRunner::Run([] { return 4; });
  EXPECT_EQ(value.Result(), 4);
  // An empty queue shows that the inline path posts nothing, so the action cannot run a second
  // time at a later drain.
  EXPECT_EQ(Queue().Pending(), 0u);
}

TEST_F(MainThreadRunnerTest, FromAPoolThreadRunReturnsBeforeTheActionRuns) {
  std::atomic<bool> ran{false};
  std::thread::id ranOn;
  Task<void> inner;
  // Both flags start as true, so the checks below pass only if the pool lambda really stored false
  // in them.
  std::atomic<bool> ranBeforeReturn{true}, completeBeforeReturn{true};
  Task<void> posting = Task<>::Run([&] {
    inner = MainThreadRunner::Run([&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
    ranBeforeReturn = ran.load();  // nothing drains the main queue meanwhile
    completeBeforeReturn = inner.IsCompleted();
  });
  // Waits for the pool lambda alone. Waiting for inner here would hang, since this thread is the
  // one that has to drain the queue. The wait also makes it valid to read inner, which is not
  // atomic.
  posting.Wait();
  EXPECT_FALSE(ranBeforeReturn);
  EXPECT_FALSE(completeBeforeReturn);
  EXPECT_FALSE(ran);
  EXPECT_EQ(Queue().Drain(), 1u);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(inner.IsCompletedSuccessfully());
}

TEST(MainThreadRunner, BeforeCaptureWorkRunsInlineOnAnyThread) {
  MainThreadSynchronizationContext::ResetForTests();
  std::thread::id ranOn;
  Task<std::string> task = Task<>::Run([&] {
    // With no captured context Run executes on the calling pool thread, so Result() has its value
    // at once. Nothing in this test drains a queue, so a posted action would leave this call
    // stuck.
    return MainThreadRunner::Run<std::string>([&] {
             ranOn = std::this_thread::get_id();
             return std::string("inline");
           })
        .Result();
  });
  EXPECT_EQ(task.Result(), "inline");
  EXPECT_NE(ranOn, std::this_thread::get_id());
  // A default id belongs to no thread. Without this check the line above would also pass if the
  // action had never run.
  EXPECT_NE(ranOn, std::thread::id());
}

TEST_F(MainThreadRunnerTest, AThrowingFunctionFaultsThePostedTaskAndThrowsInline) {
  // The return type is spelled out because a lambda that only throws would otherwise deduce void.
  auto fails = []() -> bool { throw std::runtime_error("sign-in failed"); };
  // Inline, the exception leaves Run itself; no task is inspected here.
  EXPECT_THROW(MainThreadRunner::Run<bool>(fails), std::runtime_error);

  // The pool lambda returns a task, which the outer Run unwraps, so the fault of the posted action
  // reaches posted and is thrown again when RunToCompletion finishes.
  Task<bool> posted = Task<>::Run([&] { return MainThreadRunner::Run<bool>(fails); });
  EXPECT_THROW(RunToCompletion(posted), std::runtime_error);
  EXPECT_TRUE(posted.IsFaulted());
}

TEST_F(MainThreadRunnerTest, PostsFromOneThreadRunInPostingOrder) {
  std::vector<int> order;
  Task<void> posting = Task<>::Run([&] {
    // i is copied because the loop has moved on by the time an action runs. The returned tasks are
    // dropped, which does not cancel the posted work.
    for (int i = 0; i < 5; ++i) MainThreadRunner::Run([&order, i] { order.push_back(i); });
  });
  posting.Wait();
  Queue().Drain();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MainThreadRunnerTest, AContextOtherThanTheCapturedOneCountsAsElsewhere) {
  Platform::MainThreadQueue other;
  bool ran = false;
  Task<void> task;
  {
    // The thread stays the same and only its current context changes. Run still posts, so being on
    // the main thread is decided by the current context and not by the thread id.
    Platform::SynchronizationContextScope scope(&other);
    task = MainThreadRunner::Run([&] { ran = true; });
  }
  EXPECT_FALSE(ran);
  // The work went to the captured queue, not to the one that was current during the call.
  EXPECT_EQ(other.Pending(), 0u);
  RunToCompletion(task);
  EXPECT_TRUE(ran);
}

TEST_F(MainThreadRunnerTest, AwaitersOfThePostedTaskNeverRunInsideThePostedWork) {
  std::atomic<bool> insideWork{false};
  std::atomic<bool> awaiterSawWorkRunning{true};
  Task<void> chain = Task<>::Run([&]() -> Task<void> {
    co_await MainThreadRunner::Run([&] {
      insideWork = true;
      // The pause widens the window in which an awaiter resumed too early would still read
      // insideWork as true.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      insideWork = false;
    });
    awaiterSawWorkRunning = insideWork.load();
  });
  RunToCompletion(chain);
  EXPECT_FALSE(awaiterSawWorkRunning);
}

TEST(MainThreadSynchronizationContext, CaptureHookHandsCaptureToTheRegistrar) {
  MainThreadSynchronizationContext::ResetForTests();
  void (*registered)() = nullptr;
  // The registrar only stores the function pointer. Capture happens when the hook is called, and
  // it takes the context current at that moment, so the scope below must be in place first.
  RegisterMainThreadCaptureHook([&](void (*hook)()) { registered = hook; });
  ASSERT_NE(registered, nullptr);
  Platform::MainThreadQueue queue;
  Platform::SynchronizationContextScope scope(&queue);
  registered();
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), &queue);
  // Resets while queue is still alive, so that Main() does not keep pointing at a destroyed local.
  MainThreadSynchronizationContext::ResetForTests();
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), nullptr);
}

TEST(MainThreadSynchronizationContext, EngineBootCapturesItsQueueAndFramesRunPostedWork) {
  MainThreadSynchronizationContext::ResetForTests();
  {
    Platform::Engine engine;
    engine.Boot();
    ASSERT_NE(MainThreadSynchronizationContext::Main(), nullptr);
    EXPECT_EQ(MainThreadSynchronizationContext::Main(), Platform::SynchronizationContext::Current());

    std::thread::id ranOn;
    Task<void> posted;
    // Wait() covers the outer pool task only; posted stays incomplete until the engine runs a
    // frame.
    Task<>::Run([&] { posted = MainThreadRunner::Run([&] { ranOn = std::this_thread::get_id(); }); }).Wait();
    EXPECT_FALSE(posted.IsCompleted());
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(posted.IsCompletedSuccessfully());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
  }
  // The destroyed engine's queue is forgotten: later work runs inline, never on freed memory.
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), nullptr);
  bool ran = false;
  MainThreadRunner::Run([&] { ran = true; });
  EXPECT_TRUE(ran);
}
