/*
 * Checks timers, delays, timed cancellation and linked cancellation sources. Tests on FakeClock
 * install a ManualTimerService, so time moves only when a test calls Advance, and due callbacks
 * run inside that call on the calling thread; this lets a test check the exact millisecond at
 * which something happens. Delay and CancelAfter take their timers from the installed service, and
 * PendingCount shows whether a timer was withdrawn. The linked-source tests need no clock, and the
 * last ones run RealTimerService against real time with generous wait limits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/RealTimerService.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "platform/tasks/ThreadPool.hpp"
#include "platform/tasks/TimerService.hpp"

using namespace Quillarc::Framework;
using namespace std::chrono_literals;
using Quillarc::Framework::Testing::MainThreadTest;

namespace {

// Every test here runs on the fake clock unless it says otherwise.
class FakeClock : public ::testing::Test {
 protected:
  // Must be declared before scope, which refers to it: members are destroyed in reverse order, so
  // the scope ends while the service still exists.
  ManualTimerService timers;
  TimerServiceScope scope{timers};
};

Task<std::string> WaitThenSay(std::int64_t ms, CancellationToken token,
                              std::shared_ptr<std::thread::id> resumedOn) {
  try {
    // Both outcomes note the resuming thread before returning, so a test can compare it with its
    // own thread once the result is there.
    co_await Task<>::Delay(ms, token);
  } catch (const TaskCanceledException&) {
    *resumedOn = std::this_thread::get_id();
    co_return "cancelled";
  }
  *resumedOn = std::this_thread::get_id();
  co_return "waited";
}

}  // namespace

// --- the fake clock -------------------------------------------------------------------------

TEST_F(FakeClock, AdvanceFiresDueTimersInDeadlineOrderOnTheCallingThread) {
  std::vector<std::string> fired;
  std::vector<std::chrono::milliseconds> firedAt;
  std::thread::id firedOn;
  auto record = [&](std::string name) {
    return [&, name] {
      fired.push_back(name);
      // The clock is read inside the callback, which shows that it stands at each timer's own
      // deadline and not at the end of the whole step.
      firedAt.push_back(timers.Now());
      firedOn = std::this_thread::get_id();
    };
  };
  timers.Schedule(30ms, record("c"));
  timers.Schedule(10ms, record("a"));
  timers.Schedule(10ms, record("b"));  // same deadline: after "a"
  std::uint64_t cancelled = timers.Schedule(20ms, record("never"));
  // Runs at 10 ms and schedules 5 ms more, so the new timer is due at 15 ms, within the same
  // Advance, and fires before "c" at 30 ms.
  timers.Schedule(10ms, [&] { timers.Schedule(5ms, record("chained")); });  // due at 15 ms
  timers.Schedule(40ms, record("later"));
  EXPECT_TRUE(timers.Cancel(cancelled));
  // The id was withdrawn by the first call, so the second finds nothing and returns false.
  EXPECT_FALSE(timers.Cancel(cancelled));

  timers.Advance(30ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "chained", "c"}));
  EXPECT_EQ(firedAt, (std::vector<std::chrono::milliseconds>{10ms, 10ms, 15ms, 30ms}));
  EXPECT_EQ(firedOn, std::this_thread::get_id());
  EXPECT_EQ(timers.Now(), 30ms);
  // What remains is "later", due at 40 ms while the clock stands at 30.
  EXPECT_EQ(timers.PendingCount(), 1u);
  EXPECT_THROW(timers.Advance(-1ms), ArgumentOutOfRangeException);
}

// --- Delay ------------------------------------------------------------------------------------

TEST_F(FakeClock, DelayCompletesWhenItsTimeHasPassed) {
  Task<void> delay = Task<>::Delay(100);
  timers.Advance(99ms);
  EXPECT_FALSE(delay.IsCompleted());
  timers.Advance(1ms);
  EXPECT_TRUE(delay.IsCompletedSuccessfully());

  // The clock already reads 100 ms here. The delay counts from now, so it ends at 2100 ms, which
  // is 1999 + 1 ms further on.
  Task<void> chrono = Task<>::Delay(2s);
  timers.Advance(1999ms);
  EXPECT_FALSE(chrono.IsCompleted());
  timers.Advance(1ms);
  EXPECT_TRUE(chrono.IsCompletedSuccessfully());
}

TEST_F(FakeClock, DelayArgumentsFollowTheDotNetRules) {
  EXPECT_TRUE(Task<>::Delay(0).IsCompletedSuccessfully());
  EXPECT_TRUE(Task<>::Delay(0ms).IsCompletedSuccessfully());
  EXPECT_TRUE(Task<>::Delay(500us).IsCompletedSuccessfully());  // truncated to 0 ms
  // Delays that come to 0 ms finish at once and do not schedule a timer at all.
  EXPECT_EQ(timers.PendingCount(), 0u);

  // Pairs each bad call with the parameter name it must report, because the integer and the
  // duration overloads name their argument differently.
  struct Bad {
    std::function<void()> call;
    const char* param;
  };
  const Bad bad[] = {
      {[] { (void)Task<>::Delay(-2); }, "millisecondsDelay"},
      {[] { (void)Task<>::Delay(-5s); }, "delay"},
  };
  for (const auto& b : bad) {
    try {
      b.call();
      ADD_FAILURE() << "expected an argument error for " << b.param;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), b.param);
    }
  }

  CancellationTokenSource forever;
  // -1 means no time limit, while -2 above is an error. Even a year on the clock does not end this
  // delay; only its token does.
  Task<void> infinite = Task<>::Delay(-1, forever.Token());
  timers.Advance(std::chrono::hours(24 * 365));
  EXPECT_FALSE(infinite.IsCompleted());
  forever.Cancel();
  EXPECT_TRUE(infinite.IsCanceled());
}

TEST_F(FakeClock, CancellingMidWaitEndsTheDelayAtOnceAndWithdrawsItsTimer) {
  CancellationTokenSource cts;
  auto resumedOn = std::make_shared<std::thread::id>();
  Task<std::string> waiting = WaitThenSay(20000, cts.Token(), resumedOn);
  timers.Advance(5000ms);
  EXPECT_FALSE(waiting.IsCompleted());
  // Without a context the coroutine resumes inside Cancel on this helper thread, and the join
  // orders its write to resumedOn before the read below.
  std::thread([cts]() mutable { cts.Cancel(); }).join();
  EXPECT_EQ(waiting.Result(), "cancelled");
  EXPECT_NE(*resumedOn, std::this_thread::get_id());  // no context: resumed by the cancelling thread
  // The clock stands at 5000 of 20000 ms, so a count of zero means the timer was withdrawn, not
  // fired.
  EXPECT_EQ(timers.PendingCount(), 0u);

  CancellationTokenSource already;
  already.Cancel();
  Task<void> never = Task<>::Delay(10, already.Token());
  EXPECT_TRUE(never.IsCanceled());
  try {
    never.Wait();
  } catch (const TaskCanceledException& e) {
    EXPECT_EQ(e.Token(), already.Token());
  }
}

TEST_F(FakeClock, ADelayThatFiredLeavesNothingRegisteredOnItsToken) {
  CancellationTokenSource cts;
  Task<void> delay = Task<>::Delay(10, cts.Token());
  timers.Advance(10ms);
  ASSERT_TRUE(delay.IsCompletedSuccessfully());
  cts.Cancel();  // must not reach the finished delay
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
}

TEST_F(MainThreadTest, AwaitingADelayOnTheMainThreadResumesThereAfterTheClockMoved) {
  auto resumedOn = std::make_shared<std::thread::id>();
  Task<std::string> waiting = WaitThenSay(250, CancellationToken::None(), resumedOn);
  // The timer fires on this thread and completes the delay, but the awaiting coroutine captured
  // the context and is only posted to its queue.
  Timers().Advance(250ms);
  EXPECT_FALSE(waiting.IsCompleted());  // the continuation waits for the main queue
  EXPECT_EQ(Queue().Drain(), 1u);
  EXPECT_EQ(waiting.Result(), "waited");
  EXPECT_EQ(*resumedOn, std::this_thread::get_id());

  Task<std::string> pumped = WaitThenSay(1000, CancellationToken::None(), resumedOn);
  EXPECT_EQ(RunToCompletionAdvancing(pumped, 100ms), "waited");
  // The clock was at 250 ms and the second wait took ten steps of 100 ms, so it stopped advancing
  // as soon as the task was done.
  EXPECT_EQ(Timers().Now(), 1250ms);
}

// --- CancelAfter ------------------------------------------------------------------------------

TEST_F(FakeClock, CancelAfterCancelsOnTheClockAndALaterCallReplacesTheTimer) {
  CancellationTokenSource cts;
  cts.CancelAfter(50ms);
  cts.CancelAfter(200);  // replaces the first
  // Passing 50 ms without a cancellation shows that the first timer is gone; the second is due at
  // 200 ms.
  timers.Advance(199ms);
  EXPECT_FALSE(cts.IsCancellationRequested());
  timers.Advance(1ms);
  EXPECT_TRUE(cts.IsCancellationRequested());
  EXPECT_EQ(timers.PendingCount(), 0u);

  CancellationTokenSource stopped;
  stopped.CancelAfter(10ms);
  // -1 withdraws the pending timer without setting another, so the source stays uncancelled
  // however far the clock moves.
  stopped.CancelAfter(-1);
  timers.Advance(1000ms);
  EXPECT_FALSE(stopped.IsCancellationRequested());
  EXPECT_THROW(stopped.CancelAfter(-2), ArgumentOutOfRangeException);
}

TEST_F(FakeClock, DisposingOrDroppingTheSourceWithdrawsItsTimer) {
  CancellationToken token;
  {
    CancellationTokenSource dropped;
    dropped.CancelAfter(10ms);
    // The token outlives its source, so the test can still ask afterwards whether the dropped
    // timer cancelled anything.
    token = dropped.Token();
  }
  CancellationTokenSource disposed;
  disposed.CancelAfter(10ms);
  disposed.Dispose();
  // Covers both sources: one gave up its timer by going out of scope, the other through Dispose.
  EXPECT_EQ(timers.PendingCount(), 0u);
  timers.Advance(10ms);
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_THROW(disposed.CancelAfter(10ms), ObjectDisposedException);
}

// --- linked sources ----------------------------------------------------------------------------

TEST(LinkedTokenSource, AnyLinkedTokenCancelsItButItNeverCancelsThem) {
  CancellationTokenSource first, second;
  // A None() token in the list can never fire; it is accepted and does not disturb the links to
  // the other two.
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(
      first.Token(), CancellationToken::None(), second.Token());
  bool ran = false;
  auto registration = linked.Token().Register([&] { ran = true; });
  second.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_TRUE(ran);
  EXPECT_FALSE(first.IsCancellationRequested());

  CancellationTokenSource parent;
  CancellationTokenSource child = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
  child.Cancel();
  EXPECT_FALSE(parent.IsCancellationRequested());
}

TEST(LinkedTokenSource, AnAlreadyCancelledTokenCancelsItAtOnce) {
  CancellationTokenSource parent;
  parent.Cancel();
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
  EXPECT_TRUE(linked.IsCancellationRequested());

  CancellationTokenSource alone =
      CancellationTokenSource::CreateLinkedTokenSource({CancellationToken::None()});
  // With nothing to follow, the linked source is still an ordinary one that can be cancelled by
  // hand.
  EXPECT_TRUE(alone.Token().CanBeCanceled());
  alone.Cancel();
  EXPECT_TRUE(alone.IsCancellationRequested());
}

TEST(LinkedTokenSource, ADisposedLinkedSourceNoLongerFollowsItsParents) {
  CancellationTokenSource parent;
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
  CancellationToken token = linked.Token();
  bool ran = false;
  auto registration = token.Register([&] { ran = true; });
  linked.Dispose();
  EXPECT_NO_THROW(parent.Cancel());
  // Disposal cut the link before the parent was cancelled, so a token taken earlier stays
  // uncancelled and its callback does not run.
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_FALSE(ran);
}

TEST(LinkedTokenSource, ParentCancelRacingChildDisposeIsSafe) {
  // Run under the thread and address sanitizers: cancelling a parent while its linked
  // child is disposed (or dropped) on another thread.
  for (int round = 0; round < 300; ++round) {
    CancellationTokenSource parent;
    auto child = std::make_unique<CancellationTokenSource>(
        CancellationTokenSource::CreateLinkedTokenSource(parent.Token()));
    // Taken before the threads start, because the child may be destroyed during the race and its
    // token is needed for the final check.
    CancellationToken childToken = child->Token();
    std::atomic<int> calls{0};
    auto registration = childToken.Register([&] { ++calls; });
    // Holds both threads back until they exist, so that the cancel and the dispose overlap as
    // closely as possible.
    std::atomic<bool> go{false};
    std::thread canceller([&] {
      while (!go) std::this_thread::yield();
      parent.Cancel();
    });
    std::thread disposer([&] {
      while (!go) std::this_thread::yield();
      // Odd rounds dispose the child explicitly, even rounds destroy it, so both ways of ending it
      // meet the parent's Cancel.
      if (round % 2)
        child->Dispose();
      else
        child.reset();
    });
    go = true;
    canceller.join();
    disposer.join();
    // Either side may win. If the cancel got through, the callback ran exactly once; if the
    // disposal came first, it did not run. A count that disagrees with the token would be an
    // error.
    EXPECT_EQ(calls.load(), childToken.IsCancellationRequested() ? 1 : 0);
  }
}

// --- the real timer service -----------------------------------------------------------------

TEST(RealTimerService, FiresOnThePoolAndCancelledTimersNeverFire) {
  RealTimerService timers;
  TaskCompletionSource<bool> fired;
  std::atomic<bool> cancelledRan{false};
  std::uint64_t cancelled = timers.Schedule(1ms, [&] { cancelledRan = true; });
  EXPECT_TRUE(timers.Cancel(cancelled));
  // Due later than the withdrawn timer, so when this one reports, the other would already have
  // come due.
  timers.Schedule(2ms, [fired]() mutable { fired.SetResult(ThreadPool::IsPoolThread()); });
  EXPECT_TRUE(fired.Task().Result());
  EXPECT_FALSE(cancelledRan);
}

TEST(RealTimerService, IsTheDefaultForDelayAndCancelAfter) {
  Task<void> delay = Task<>::Delay(2);
  // The 10 s is only a ceiling so that a lost timer fails the test and does not hang it; the delay
  // itself is 2 ms.
  EXPECT_TRUE(delay.Wait(10s));
  CancellationTokenSource cts;
  TaskCompletionSource<void> cancelled;
  auto registration = cts.Token().Register([cancelled]() mutable { cancelled.SetResult(); });
  cts.CancelAfter(2ms);
  EXPECT_TRUE(cancelled.Task().Wait(10s));

  CancellationTokenSource midWait;
  // An hour cannot pass during the test, so the task can end only through the token, and it must
  // have ended by the time Cancel returns.
  Task<void> long_ = Task<>::Delay(std::chrono::hours(1), midWait.Token());
  midWait.Cancel();
  EXPECT_TRUE(long_.IsCanceled());
}
