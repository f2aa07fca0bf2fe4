/*
 * Pins down how Task behaves as a coroutine type: when a body starts, which thread resumes it, and
 * how results, exceptions and cancellation reach the awaiter. Small coroutines at the top record
 * their progress in shared objects, and most tests hold them at a TaskCompletionSource gate,
 * complete it, and look at what ran. Tests on MainThreadTest have a synchronization context, so
 * continuations wait in its queue until it is drained; plain tests have none, and continuations
 * run inline in the completing call unless asked otherwise. The later tests cover Task<>::Run, the
 * thread pool under it, and the WhenAll and WhenAny joins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "platform/tasks/ThreadPool.hpp"

using namespace Quillarc::Framework;
using Quillarc::Framework::Testing::MainThreadTest;

namespace {

// Held through a shared_ptr by both the test and the coroutine. Only step is atomic; the other
// fields are plain, so a test reads them after a join, a drain or the task's result has ordered
// the write before the read.
struct Trace {
  std::atomic<int> step{0};
  std::thread::id resumedOn;
  bool resumedInsideCompletion = false;
};

// Records where it resumed after awaiting `task`.
Task<int> AwaitAndRecord(Task<int> task, std::shared_ptr<Trace> trace) {
  trace->step = 1;
  // A suspended body leaves step at 1, so a test can tell "waiting" from "resumed" without
  // touching the task.
  int value = co_await task;
  trace->resumedOn = std::this_thread::get_id();
  trace->step = 2;
  co_return value + 1;
}

Task<int> AwaitWithoutContext(Task<int> task, std::shared_ptr<Trace> trace) {
  trace->step = 1;
  int value = co_await task.ConfigureAwait(false);
  trace->resumedOn = std::this_thread::get_id();
  trace->step = 2;
  co_return value;
}

// Parameters are taken by value because a coroutine copies them into its frame; a reference to a
// caller's temporary could dangle once the body suspends.
Task<void> Throws(Task<void> gate, std::string message) {
  co_await gate;
  throw std::runtime_error(message);
}

Task<std::string> CatchesFrom(Task<void> inner) {
  try {
    co_await inner;
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "nothing";
}

Task<void> CancelsWith(CancellationToken token) {
  // There is no await before this, so the check runs during the call itself. The co_return below
  // makes the function a coroutine, which is why the exception lands in the task instead of
  // reaching the caller.
  token.ThrowIfCancellationRequested();
  co_return;
}

// Sets a flag from a local's destructor, so a test sees when the frame was freed.
struct FrameProbe {
  std::shared_ptr<std::atomic<bool>> freed;
  ~FrameProbe() { *freed = true; }
};

Task<void> FireAndForget(Task<int> gate, std::shared_ptr<std::atomic<int>> out,
                         std::shared_ptr<std::atomic<bool>> freed) {
  // A local of the body, so its destructor sets the flag when the body ends, after the value has
  // been stored.
  FrameProbe probe{freed};
  *out = co_await gate;
}

Task<bool> SeesOwnLocalsFreed(Task<void> inner, std::shared_ptr<std::atomic<bool>> freed) {
  co_await inner;
  // Reads the flag right after resuming, which captures whether the inner function's locals were
  // already destroyed at that moment.
  co_return freed->load();
}

Task<void> HoldsProbeThen(Task<void> gate, std::shared_ptr<std::atomic<bool>> freed) {
  FrameProbe probe{freed};
  co_await gate;
}

}  // namespace

// --- starting and completing ---------------------------------------------------------------

TEST(Task, AsyncFunctionStartsEagerlyAndRunsUpToItsFirstRealSuspension) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(gate.Task(), trace);
  EXPECT_EQ(trace->step, 1);  // ran synchronously up to the await
  EXPECT_FALSE(task.IsCompleted());
  gate.SetResult(41);
  EXPECT_EQ(trace->step, 2);
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(MainThreadTest, AwaitingACompletedTaskDoesNotSuspendEvenWithAContext) {
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(Task<int>::FromResult(9), trace);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 10);
  // Nothing was posted: the await found a finished task and carried on in the same call, although
  // a context was there to post to.
  EXPECT_EQ(Queue().Pending(), 0u);
  EXPECT_EQ(trace->resumedOn, std::this_thread::get_id());
}

TEST(Task, FactoriesGiveCompletedTasksInEachFinalState) {
  CancellationTokenSource cts;
  cts.Cancel();
  struct Case {
    const char* name;
    Task<int> task;
    TaskStatus status;
  };
  std::vector<Case> cases = {
      {"FromResult", Task<int>::FromResult(3), TaskStatus::RanToCompletion},
      {"FromException", Task<int>::FromException(std::make_exception_ptr(std::logic_error("x"))),
       TaskStatus::Faulted},
      {"FromCanceled", Task<int>::FromCanceled(cts.Token()), TaskStatus::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.task.IsCompleted());
    EXPECT_EQ(c.task.Status(), c.status);
    EXPECT_EQ(c.task.IsCompletedSuccessfully(), c.status == TaskStatus::RanToCompletion);
    EXPECT_EQ(c.task.IsFaulted(), c.status == TaskStatus::Faulted);
    EXPECT_EQ(c.task.IsCanceled(), c.status == TaskStatus::Canceled);
    // A cancelled task counts as having no exception, even though asking for its result throws.
    EXPECT_EQ(c.task.Exception() != nullptr, c.status == TaskStatus::Faulted);
  }
  EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
  // None() is a token that has not been cancelled, so it cannot justify a cancelled task and is
  // refused as an argument.
  EXPECT_THROW(Task<int>::FromCanceled(CancellationToken::None()), ArgumentOutOfRangeException);
  try {
    // Index 2 is the FromCanceled entry, so the order of the table above matters here.
    cases[2].task.Result();
    FAIL() << "a cancelled task's result throws";
  } catch (const TaskCanceledException& e) {
    EXPECT_EQ(e.Token(), cts.Token());
  }
}

TEST(Task, AnEmptyHandleIsRefusedInsteadOfFollowed) {
  Task<int> none;
  EXPECT_FALSE(none);
  EXPECT_THROW(none.IsCompleted(), InvalidOperationException);
  // An empty handle inside a list is reported as a bad argument of the join, not as an invalid
  // operation on the handle.
  EXPECT_THROW(Task<>::WhenAll(std::vector<Task<int>>{none}), ArgumentException);
}

TEST(Task, ResultBlocksUntilAnotherThreadCompletesTheTask) {
  TaskCompletionSource<std::string> source;
  Task<std::string> task = source.Task();
  // A timed wait returns false when the time runs out and leaves the task pending, so it can be
  // waited on again below.
  EXPECT_FALSE(task.Wait(std::chrono::milliseconds(1)));
  // The lambda completes its own copy of the source, which refers to the same task; mutable is
  // needed because captured copies are const otherwise.
  std::thread completer([source]() mutable { source.SetResult("done"); });
  EXPECT_EQ(task.Result(), "done");
  EXPECT_TRUE(task.Wait(std::chrono::milliseconds(0)));
  // Destroying a std::thread that is still joinable terminates the process, so the join is
  // required even though the result has already arrived.
  completer.join();
}

TEST(Task, EveryAwaiterOfOneTaskGetsTheValue) {
  TaskCompletionSource<int> gate;
  auto first = std::make_shared<Trace>();
  auto second = std::make_shared<Trace>();
  Task<int> a = AwaitAndRecord(gate.Task(), first);
  Task<int> b = AwaitAndRecord(gate.Task(), second);
  gate.SetResult(1);
  EXPECT_EQ(a.Result(), 2);
  EXPECT_EQ(b.Result(), 2);
}

// --- where continuations run -----------------------------------------------------------------

TEST_F(MainThreadTest, ContinuationIsPostedToTheAwaitingThreadsContext) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(gate.Task(), trace);
  // The join makes sure SetResult has returned before step is checked, so a value of 1 means the
  // continuation was queued and not merely late.
  std::thread([gate]() mutable { gate.SetResult(1); }).join();
  EXPECT_EQ(trace->step, 1);  // completed elsewhere, but waits for the main thread's drain
  EXPECT_EQ(Queue().Pending(), 1u);
  Queue().Drain();
  EXPECT_EQ(trace->step, 2);
  EXPECT_EQ(trace->resumedOn, std::this_thread::get_id());
  EXPECT_EQ(task.Result(), 2);
}

TEST_F(MainThreadTest, ContinuationIsPostedEvenWhenCompletedOnTheContextsOwnThread) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(gate.Task(), trace);
  gate.SetResult(1);
  // Still 1 although the completing thread owns the context: the resumption goes through the queue
  // here too, so SetResult does not re-enter the awaiting code.
  EXPECT_EQ(trace->step, 1);
  Queue().Drain();
  EXPECT_EQ(task.Result(), 2);
}

TEST(Task, WithoutAContextTheContinuationRunsInlineOnTheCompletingThread) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(gate.Task(), trace);
  std::thread::id completer;
  // The locals captured by reference are written on the new thread and read after the join below,
  // which both keeps them alive and orders the accesses.
  std::thread([&, gate]() mutable {
    completer = std::this_thread::get_id();
    gate.SetResult(1);
    trace->resumedInsideCompletion = trace->step == 2;  // resumed before SetResult returned
  }).join();
  EXPECT_TRUE(trace->resumedInsideCompletion);
  EXPECT_EQ(trace->resumedOn, completer);
  EXPECT_EQ(task.Result(), 2);
}

TEST_F(MainThreadTest, ConfigureAwaitFalseSkipsTheContext) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitWithoutContext(gate.Task(), trace);
  std::thread::id completer;
  std::thread([&, gate]() mutable {
    completer = std::this_thread::get_id();
    gate.SetResult(5);
  }).join();
  // The fixture does install a context, so an empty queue shows that ConfigureAwait(false)
  // bypassed it.
  EXPECT_EQ(Queue().Pending(), 0u);
  EXPECT_EQ(trace->step, 2);
  EXPECT_EQ(trace->resumedOn, completer);
  EXPECT_EQ(task.Result(), 5);
}

TEST(Task, RunContinuationsAsynchronouslyWithoutAContextResumesOnThePool) {
  TaskCompletionSource<int> gate(TaskCreationOptions::RunContinuationsAsynchronously);
  auto trace = std::make_shared<Trace>();
  auto onPool = std::make_shared<std::atomic<bool>>(false);
  // The lambda captures nothing and gets everything as parameters. The closure is a temporary that
  // dies at the end of this statement while the coroutine is still suspended; parameters live on
  // in the frame, captures would not.
  Task<int> task = [](Task<int> inner, std::shared_ptr<Trace> t,
                      std::shared_ptr<std::atomic<bool>> pool) -> Task<int> {
    int value = co_await inner;
    *pool = ThreadPool::IsPoolThread();
    t->resumedOn = std::this_thread::get_id();
    co_return value;
  }(gate.Task(), trace, onPool);
  gate.SetResult(7);
  // Blocks until the pool thread has finished the body, so the flag and the thread id below are
  // already written.
  EXPECT_EQ(task.Result(), 7);
  EXPECT_TRUE(*onPool);
  EXPECT_NE(trace->resumedOn, std::this_thread::get_id());
}

TEST(Task, RunContinuationsAsynchronouslyNeverRunsInsideTheCompletingCall) {
  // The continuation blocks until SetResult has returned; run inline, it would never see that.
  TaskCompletionSource<int> gate(TaskCreationOptions::RunContinuationsAsynchronously);
  auto returned = std::make_shared<std::atomic<bool>>(false);
  Task<bool> task = [](Task<int> inner, std::shared_ptr<std::atomic<bool>> done) -> Task<bool> {
    co_await inner.ConfigureAwait(false);
    // The loop is bounded at 2000 sleeps of at least 1 ms, so an inline resumption would end in a
    // false result after a few seconds and not hang the test.
    for (int i = 0; i < 2000 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    co_return done->load();
  }(gate.Task(), returned);
  // The flag is set after this call returns. If the continuation ran inside the call, it would use
  // up its whole loop while the flag was still false.
  gate.SetResult(1);
  *returned = true;
  EXPECT_TRUE(task.Result());
}

TEST_F(MainThreadTest, RunContinuationsAsynchronouslyWithAContextIsPostedToIt) {
  TaskCompletionSource<int> gate(TaskCreationOptions::RunContinuationsAsynchronously);
  auto trace = std::make_shared<Trace>();
  Task<int> task = AwaitAndRecord(gate.Task(), trace);
  gate.SetResult(1);
  // The option does not send the continuation to the pool when a context was captured; it waits in
  // the queue until RunToCompletion lets it run on this thread.
  EXPECT_EQ(trace->step, 1);
  EXPECT_EQ(RunToCompletion(task), 2);
  EXPECT_EQ(trace->resumedOn, std::this_thread::get_id());
}

// --- frames, exceptions and cancellation -------------------------------------------------------

TEST(Task, FireAndForgetFrameLivesUntilItFinishes) {
  TaskCompletionSource<int> gate;
  auto out = std::make_shared<std::atomic<int>>(0);
  auto freed = std::make_shared<std::atomic<bool>>(false);
  FireAndForget(gate.Task(), out, freed);  // the Task is dropped at once
  EXPECT_FALSE(*freed);
  gate.SetResult(12);
  EXPECT_EQ(*out, 12);
  // No Task handle was kept, so the suspended frame had to stay alive without one until the gate
  // completed, and then let go of its locals.
  EXPECT_TRUE(*freed);
}

TEST(Task, AFinishedFunctionsLocalsAreGoneBeforeItsAwaitersResume) {
  TaskCompletionSource<void> gate;
  auto freed = std::make_shared<std::atomic<bool>>(false);
  // The gate holds HoldsProbeThen with its probe alive. Completing it ends that body, and the
  // observer resumes only afterwards, so it must read true.
  Task<bool> observer = SeesOwnLocalsFreed(HoldsProbeThen(gate.Task(), freed), freed);
  gate.SetResult();
  EXPECT_TRUE(observer.Result());
}

TEST(Task, ExceptionFaultsTheTaskAndReachesTheAwaiterUnwrapped) {
  TaskCompletionSource<void> gate;
  Task<void> thrower = Throws(gate.Task(), "bad");
  // Two coroutines are chained on one gate: completing it resumes the thrower, whose fault then
  // resumes the catcher, all inside SetResult because there is no context.
  Task<std::string> catcher = CatchesFrom(thrower);
  gate.SetResult();
  EXPECT_TRUE(thrower.IsFaulted());
  EXPECT_EQ(catcher.Result(), "caught bad");
  // Reading the result rethrows the stored exception without using it up: Exception() below still
  // returns it.
  EXPECT_THROW(thrower.Result(), std::runtime_error);
  ASSERT_NE(thrower.Exception(), nullptr);
  try {
    std::rethrow_exception(thrower.Exception());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad");
  }
}

TEST(Task, ExceptionBeforeTheFirstSuspensionStillGoesIntoTheTask) {
  // The gate is already complete, so the throw happens during this very call; the test fails if
  // the exception escapes to the caller.
  Task<void> task = Throws(Task<>::CompletedTask(), "early");
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Wait(), std::runtime_error);
}

TEST(Task, OperationCanceledExceptionCancelsTheTaskAndKeepsItsToken) {
  CancellationTokenSource cts;
  cts.Cancel();
  Task<void> task = CancelsWith(cts.Token());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(task.Exception(), nullptr);
  try {
    task.Result();
    FAIL() << "expected the cancellation to be rethrown";
  } catch (const OperationCanceledException& e) {
    // The token travels with the exception, so a handler can tell which source asked for the
    // cancellation.
    EXPECT_EQ(e.Token(), cts.Token());
  }
}

TEST(Task, CancellationTravelsThroughAwaitingFunctions) {
  TaskCompletionSource<int> gate;
  auto trace = std::make_shared<Trace>();
  // AwaitAndRecord has no handler, so the cancellation thrown at its co_await leaves the body and
  // marks the outer task Canceled, not Faulted.
  Task<int> outer = AwaitAndRecord(gate.Task(), trace);
  gate.SetCanceled();
  EXPECT_TRUE(outer.IsCanceled());
  EXPECT_THROW(outer.Result(), TaskCanceledException);
}

// --- the pool -------------------------------------------------------------------------------

TEST(TaskRun, RunsOnAPoolThreadThatHasNoContext) {
  Platform::MainThreadQueue queue;
  // Gives the calling thread a context, so that finding none inside the work item means something.
  // The scope is declared after the queue and therefore ends before the queue is destroyed.
  Platform::SynchronizationContextScope scope(&queue);
  Task<bool> task = Task<>::Run(
      [] { return ThreadPool::IsPoolThread() && Platform::SynchronizationContext::Current() == nullptr; });
  EXPECT_TRUE(task.Result());
  EXPECT_GE(ThreadPool::ThreadCount(), 2u);
}

TEST(TaskRun, AnAlreadyCancelledTokenCancelsWithoutRunning) {
  CancellationTokenSource cts;
  cts.Cancel();
  std::atomic<bool> ran{false};
  Task<void> task = Task<>::Run([&] { ran = true; }, cts.Token());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(ran);
}

TEST(TaskRun, ATokenCancelledWhileTheItemWaitsInTheQueueStopsItFromRunning) {
  // Every worker is held, so the item is still queued when the token is cancelled.
  std::atomic<bool> release{false};
  std::atomic<std::size_t> held{0};
  std::vector<Task<void>> blockers;
  for (std::size_t i = 0; i < ThreadPool::ThreadCount(); ++i)
    blockers.push_back(Task<>::Run([&] {
      // Counts the workers that are really occupied. Queuing enough blockers is not sufficient, so
      // the test spins until held equals the thread count before it goes on.
      ++held;
      while (!release) std::this_thread::yield();
    }));
  while (held < ThreadPool::ThreadCount()) std::this_thread::yield();

  CancellationTokenSource cts;
  std::atomic<bool> ran{false};
  Task<int> queued = Task<>::Run(
      [&] {
        ran = true;
        return 1;
      },
      cts.Token());
  // Must come before release: once a worker is free it could start the item, and the cancellation
  // would be too late to stop it.
  cts.Cancel();
  release = true;
  EXPECT_THROW(queued.Result(), TaskCanceledException);
  EXPECT_TRUE(queued.IsCanceled());
  EXPECT_FALSE(ran);
  // The blockers refer to release and held by reference, so all of them must finish before these
  // locals go out of scope.
  Task<>::WhenAll(blockers).Wait();
}

TEST(TaskRun, OnlyACancellationOfItsOwnTokenCancels) {
  CancellationTokenSource own;
  Task<void> cancelled = Task<>::Run(
      [own]() mutable {
        // Cancels from inside the running item, so the task cannot have been cancelled before it
        // started; it ends Canceled because the exception carries the token given to Run.
        own.Cancel();
        own.Token().ThrowIfCancellationRequested();
      },
      own.Token());
  EXPECT_THROW(cancelled.Wait(), OperationCanceledException);
  EXPECT_TRUE(cancelled.IsCanceled());

  // No token was passed to Run, so a cancellation exception is treated like any other error. Wait
  // throws the same type in both cases; only the status differs.
  Task<void> faulted = Task<>::Run([] { throw OperationCanceledException(); });
  EXPECT_THROW(faulted.Wait(), OperationCanceledException);
  EXPECT_TRUE(faulted.IsFaulted());

  Task<int> failing = Task<>::Run([]() -> int { throw std::runtime_error("no"); });
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST(TaskRun, AnAsyncFunctionIsUnwrapped) {
  TaskCompletionSource<int> gate;
  Task<int> task = Task<>::Run([gate] { return AwaitAndRecord(gate.Task(), std::make_shared<Trace>()); });
  // The lambda has long returned its inner task, yet the outer one is pending: Run follows the
  // inner task and yields its int.
  EXPECT_FALSE(task.Wait(std::chrono::milliseconds(5)));
  TaskCompletionSource<int>(gate).SetResult(1);
  EXPECT_EQ(task.Result(), 2);
}

TEST(TaskRun, ACoroutineLambdasCapturesLiveUntilItFinishes) {
  // Task::Run(async () => ...) is the common form; the captures sit in the lambda object,
  // which Run must keep after the work item returned at the first suspension.
  TaskCompletionSource<int> gate;
  auto label = std::make_shared<std::string>("late");
  Task<std::string> task = Task<>::Run([gate, label]() -> Task<std::string> {
    int n = co_await gate.Task();
    co_return *label + std::to_string(n);
  });
  // Drops the test's own reference, so after the resumption the string is reachable only through
  // the lambda's capture.
  label.reset();
  EXPECT_FALSE(task.Wait(std::chrono::milliseconds(5)));
  TaskCompletionSource<int>(gate).SetResult(1);
  EXPECT_EQ(task.Result(), "late1");
}

TEST(ThreadPool, RunsEveryQueuedItemAndCleansAContextLeftBehind) {
  Platform::MainThreadQueue queue;
  constexpr int kItems = 200;
  std::atomic<int> ran{0}, sawContext{0};
  TaskCompletionSource<void> done;
  for (int i = 0; i < kItems; ++i)
    ASSERT_TRUE(ThreadPool::QueueUserWorkItem([&, done]() mutable {
      if (Platform::SynchronizationContext::Current() != nullptr) ++sawContext;
      // Leaves a context on the worker on purpose; a later item on the same thread would count it
      // in sawContext if the pool did not clear it.
      Platform::SynchronizationContext::SetCurrent(&queue);  // a careless item
      // Each increment gives a distinct value, so exactly one item sees 200 and completes the
      // source. It is also the last use of the captured locals, which makes it valid to leave the
      // test once done has completed.
      if (++ran == kItems) done.SetResult();
    }));
  done.Task().Wait();
  EXPECT_EQ(sawContext, 0);
}

// --- WhenAll and WhenAny ----------------------------------------------------------------------

TEST(WhenAll, CollectsResultsInTheGivenOrderAfterAllFinished) {
  TaskCompletionSource<int> a, b, c;
  Task<std::vector<int>> all = Task<>::WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
  c.SetResult(3);
  a.SetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.SetResult(2);
  // The tasks finished in the order 3, 1, 2, but the values follow the argument order.
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Task<>::WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST(WhenAll, FaultBeatsCancellationAndWaitsForEveryTask) {
  struct Case {
    const char* name;
    bool faultFirst, cancelSecond;
    TaskStatus expected;
  };
  const Case cases[] = {
      {"fault and cancel", true, true, TaskStatus::Faulted},
      {"cancel only", false, true, TaskStatus::Canceled},
      {"fault only", true, false, TaskStatus::Faulted},
      {"neither", false, false, TaskStatus::RanToCompletion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<void> first, second, third;
    Task<void> all = Task<>::WhenAll(first.Task(), second.Task(), third.Task());
    if (c.faultFirst)
      first.SetException(std::make_exception_ptr(std::runtime_error("first")));
    else
      first.SetResult();
    if (c.cancelSecond)
      second.SetCanceled();
    else
      second.SetResult();
    // Still pending even when the first task has faulted: the join reports its status after the
    // third task ends, not at the first failure.
    EXPECT_FALSE(all.IsCompleted());
    third.SetResult();
    EXPECT_EQ(all.Status(), c.expected);
  }
}

TEST(WhenAll, TasksOfDifferentTypesJoinAsOne) {
  TaskCompletionSource<int> number;
  TaskCompletionSource<std::string> text;
  // The value types differ, so the joined task carries no results and only says that everything
  // has finished.
  Task<void> all = Task<>::WhenAll(number.Task(), text.Task(), Task<>::CompletedTask());
  number.SetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  text.SetResult("x");
  EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST(WhenAny, GivesTheFirstTaskToFinishInWhateverStateItEnded) {
  TaskCompletionSource<int> slow, fast;
  Task<Task<int>> any = Task<>::WhenAny(slow.Task(), fast.Task());
  EXPECT_FALSE(any.IsCompleted());
  fast.SetException(std::make_exception_ptr(std::runtime_error("fast failed")));
  // The outer task succeeds although its winner faulted; the failure is seen on the inner task
  // that Result() returns.
  ASSERT_TRUE(any.IsCompletedSuccessfully());
  EXPECT_TRUE(any.Result() == fast.Task());
  EXPECT_TRUE(any.Result().IsFaulted());
  slow.SetResult(1);
  EXPECT_TRUE(any.Result() == fast.Task());
  // An empty list has no task that could ever finish first, so it is refused, whereas WhenAll
  // accepts one.
  EXPECT_THROW(Task<>::WhenAny(std::vector<Task<int>>{}), ArgumentException);
}

TEST(WhenAny, LosersThatNeverFinishDoNotKeepTheWinnerAlive) {
  // Under the leak checker: a pending loser must not hold the join in a reference cycle.
  auto never = std::make_unique<TaskCompletionSource<int>>();
  Task<Task<int>> any = Task<>::WhenAny(never->Task(), Task<int>::FromResult(4));
  EXPECT_EQ(any.Result().Result(), 4);
  // Destroys the loser's source while the join result is still held, so the loser can no longer
  // complete and release anything that way.
  never.reset();
}
