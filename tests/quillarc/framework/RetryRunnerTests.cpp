/*
 * Runs RetryRunner from Start to its end and checks what the returned controller reports: status,
 * attempt number, result, last error and task. The fixture makes the test's thread the main thread
 * with a fake clock, so a backoff wait passes when a test advances that clock. A typical test sets
 * up m_policy, starts a run whose attempts log their context into m_seen, pumps the queue until
 * the run's task completes, then compares both. The two tests at the end do without the fixture:
 * one calls ComputeDelay directly, the other lets real timers and threads compete.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "platform/tasks/ThreadPool.hpp"

using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Retry;
using namespace std::chrono_literals;

namespace {

// A copy of the values one attempt's RetryContext reported, kept so that they can be checked after
// the run has ended.
struct Seen {
  int attempt;
  int maxAttempts;
  bool isLast;
  TimeSpan lastDelay;
};

// Rethrowing is how the text is reached, since an exception_ptr cannot be read directly. The
// pointer must not be null, and an error not derived from std::exception passes on to the caller.
std::string Message(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Catching by const reference also matches classes derived from E, so Is<Exception> holds for more
// specific errors too.
template <typename E>
bool Is(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
}

class RetryRunnerTest : public Testing::MainThreadTest {
 protected:
  // Shared with the run rather than copied, so a test can change it while a run is waiting.
  std::shared_ptr<RetryPolicy> m_policy = std::make_shared<RetryPolicy>();
  // Holds one entry per attempt in order, so index 0 is attempt 1. It has no lock: use it for runs
  // whose attempts execute on the test's thread.
  std::vector<Seen> m_seen;

  // An attempt that records its context and answers with `answer(context)`.
  template <typename F>
  RetryOperation<int> Recording(F answer) {
    // The operation keeps a pointer to the fixture, so the run must end before the test does.
    return [this, answer](RetryContext context, CancellationToken) {
      m_seen.push_back(
          {context.Attempt(), context.MaxAttempts(), context.IsLastAttempt(), context.LastDelay()});
      // The task is already complete when returned, so the attempt itself never suspends; any
      // waiting in such a run comes from the delay between attempts.
      return Task<RetryOutcome<int>>::FromResult(answer(context));
    };
  }

  RetryOperation<int> AlwaysRetry() {
    return Recording([](const RetryContext&) { return RetryOutcome<int>::Retry(); });
  }

  // Pumps until the run ends, moving the clock by `step` when a drain found nothing to do. With 10
  // ms steps, the default first wait of 200 ms takes 20 of them.
  template <typename T>
  bool Settle(const std::shared_ptr<RetryController<T>>& run, std::chrono::milliseconds step = 10ms) {
    return PumpAdvancing([&] { return run->Task().IsCompleted(); }, step);
  }
};

}  // namespace

TEST_F(RetryRunnerTest, StartChecksItsArgumentsBeforeAnythingRuns) {
  try {
    // Both arguments are null, so the expected name also fixes the order of the checks: the
    // operation comes before the policy.
    RetryRunner::Start<int>(nullptr, nullptr);
    FAIL() << "no error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "operation");
  }
  try {
    RetryRunner::Start<int>(AlwaysRetry(), nullptr);
    FAIL() << "no error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "policy");
  }
  // The setter accepts 0 without an error; the range is checked by Start.
  m_policy->SetMaxAttempts(0);
  try {
    RetryRunner::Start<int>(AlwaysRetry(), m_policy);
    FAIL() << "no error";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "MaxAttempts");
    EXPECT_STREQ(e.what(), "MaxAttempts must be greater than or equal to 1.");
  }
  // AlwaysRetry would have logged an entry had any of the refused calls reached its first attempt.
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(RetryRunnerTest, AlreadyCancelledCallerTokenEndsTheRunBeforeTheFirstAttempt) {
  CancellationTokenSource caller;
  caller.Cancel();
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy, caller.Token());
  EXPECT_EQ(run->Status(), RetryStatus::Cancelled);
  // Attempt numbers start at 1, so 0 means that no attempt has begun.
  EXPECT_EQ(run->Attempt(), 0);
  EXPECT_TRUE(run->Task().IsCanceled());
  EXPECT_TRUE(m_seen.empty());
}

TEST_F(RetryRunnerTest, ImmediateCompletionIsFinalWhenStartReturns) {
  auto run = RetryRunner::Start<int>(
      Recording([](const RetryContext&) { return RetryOutcome<int>::Completed(7); }), m_policy);
  // Nothing is pumped between Start and these checks. An attempt whose task is already complete
  // has to run, and end the run, inside the Start call.
  EXPECT_EQ(run->Status(), RetryStatus::Completed);
  EXPECT_EQ(run->Result(), 7);
  EXPECT_EQ(run->Attempt(), 1);
  EXPECT_FALSE(run->LastError());
  EXPECT_TRUE(run->Task().IsCompletedSuccessfully());
  EXPECT_EQ(run->Task().Result(), 7);
}

TEST_F(RetryRunnerTest, DefaultPolicyTriesThreeTimesThenIsExhausted) {
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  // Start has run attempt 1 and returned while the first wait is pending.
  EXPECT_EQ(run->Status(), RetryStatus::Running);
  ASSERT_EQ(m_seen.size(), 1u);

  // The boundary is tested from both sides: at 199 ms nothing may happen, and 1 ms later attempt 2
  // must run. The drain after each advance runs whatever the timer posted to the main queue.
  Timers().Advance(199ms);
  Queue().Drain();
  EXPECT_EQ(m_seen.size(), 1u) << "the first wait is exactly 200 ms";
  Timers().Advance(1ms);
  Queue().Drain();
  ASSERT_EQ(m_seen.size(), 2u);
  // Steps of 1 ms are used because the second wait is jittered and its length is not known
  // beforehand.
  ASSERT_TRUE(Settle(run, 1ms));

  ASSERT_EQ(m_seen.size(), 3u);
  EXPECT_EQ(m_seen[0].attempt, 1);
  EXPECT_EQ(m_seen[0].lastDelay, TimeSpan::zero());
  EXPECT_EQ(m_seen[1].attempt, 2);
  EXPECT_EQ(m_seen[1].lastDelay, TimeSpan(200ms));
  EXPECT_EQ(m_seen[2].attempt, 3);
  // The second wait is 200 ms * 2 = 400 ms, and a jitter ratio of 0.2 spreads it by 80 ms either
  // way, which gives 320 to 480 ms.
  TimeSpan second = m_seen[2].lastDelay;
  EXPECT_GE(second, TimeSpan(320ms));
  EXPECT_LE(second, TimeSpan(480ms));
  // One millisecond is 10,000 ticks, so a remainder would show a wait that was not rounded.
  EXPECT_EQ(second.count() % TimeSpan(1ms).count(), 0) << "whole milliseconds";
  for (const auto& s : m_seen) EXPECT_EQ(s.maxAttempts, 3);
  EXPECT_FALSE(m_seen[0].isLast);
  EXPECT_FALSE(m_seen[1].isLast);
  EXPECT_TRUE(m_seen[2].isLast);

  EXPECT_EQ(run->Status(), RetryStatus::Exhausted);
  EXPECT_EQ(run->Attempt(), 3);
  EXPECT_TRUE(run->Task().IsFaulted());
  EXPECT_TRUE(Is<InvalidOperationException>(run->Task().Exception()));
  EXPECT_EQ(Message(run->LastError()), "Retry attempts exhausted.");
  // A run that did not complete has no value of its own, so Result gives the default int instead
  // of throwing.
  EXPECT_EQ(run->Result(), 0);
}

TEST_F(RetryRunnerTest, SingleAttemptRetryIsExhaustedWithoutWaiting) {
  m_policy->SetMaxAttempts(1);
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  EXPECT_EQ(run->Status(), RetryStatus::Exhausted);
  // No timer was scheduled: after the last allowed attempt the run ends at once, with no final
  // wait.
  EXPECT_EQ(Timers().PendingCount(), 0u);
  EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(RetryRunnerTest, AnAttemptThatThrowsFailsTheRunAtOnce) {
  // Five attempts are allowed, so stopping after one cannot be mistaken for having run out of
  // them.
  m_policy->SetMaxAttempts(5);
  auto error = std::make_exception_ptr(std::logic_error("bad request"));
  int calls = 0;
  auto faulted = RetryRunner::Start<int>(
      [&](RetryContext, CancellationToken) {
        ++calls;
        return Task<RetryOutcome<int>>::FromException(error);
      },
      m_policy);
  EXPECT_EQ(faulted->Status(), RetryStatus::Failed);
  // Two exception_ptr values are equal when they refer to the same exception object, so a copied
  // or wrapped error would fail here.
  EXPECT_EQ(faulted->LastError(), error) << "that very error";
  EXPECT_EQ(faulted->Task().Exception(), error);

  // The same rule for an operation that throws before it has a task to return. The lambda names
  // its return type because a body that only throws would otherwise be deduced as void.
  auto thrown = RetryRunner::Start<int>(
      [&](RetryContext, CancellationToken) -> Task<RetryOutcome<int>> {
        ++calls;
        throw std::runtime_error("thrown before any wait");
      },
      m_policy);
  EXPECT_EQ(thrown->Status(), RetryStatus::Failed);
  EXPECT_EQ(Message(thrown->LastError()), "thrown before any wait");
  // One call from each of the two runs; a retry in either would raise the count.
  EXPECT_EQ(calls, 2) << "never retried";
}

TEST_F(RetryRunnerTest, AnAttemptRaisingACancellationErrorCancelsTheRun) {
  auto run = RetryRunner::Start<int>(
      [](RetryContext, CancellationToken) {
        return Task<RetryOutcome<int>>::FromException(std::make_exception_ptr(OperationCanceledException()));
      },
      m_policy);
  EXPECT_EQ(run->Status(), RetryStatus::Cancelled);
  EXPECT_TRUE(run->Task().IsCanceled());
  // Cancellation is not kept as an error, even though it reached the run as an exception.
  EXPECT_FALSE(run->LastError());
}

TEST_F(RetryRunnerTest, FailFastWithAndWithoutAnError) {
  auto plain = RetryRunner::Start<int>(
      Recording([](const RetryContext&) { return RetryOutcome<int>::FailFast(); }), m_policy);
  EXPECT_EQ(plain->Status(), RetryStatus::Failed);
  // FailFast without an error still leaves one behind, so a failed run can be inspected in the
  // same way in both cases.
  EXPECT_TRUE(Is<Exception>(plain->LastError()));
  EXPECT_EQ(Message(plain->LastError()), "Retry operation failed.");

  auto mine = std::make_exception_ptr(std::runtime_error("Unknown Enrichment."));
  auto own = RetryRunner::Start<int>(
      Recording([&](const RetryContext&) { return RetryOutcome<int>::FailFast(mine); }), m_policy);
  EXPECT_EQ(own->LastError(), mine);
  EXPECT_EQ(own->Task().Exception(), mine);
}

TEST_F(RetryRunnerTest, LastAttemptTurnedIntoFailFastEndsFailedWithItsMessage) {
  m_policy->SetMaxAttempts(2);
  auto run = RetryRunner::Start<int>(
      Recording([](const RetryContext& context) {
        // With two attempts allowed, attempt 1 asks for a retry and attempt 2 sees IsLastAttempt.
        // Its own error then replaces the general "Retry attempts exhausted." and the status is
        // Failed rather than Exhausted.
        if (context.IsLastAttempt())
          return RetryOutcome<int>::FailFast(std::make_exception_ptr(std::runtime_error("server busy")));
        return RetryOutcome<int>::Retry();
      }),
      m_policy);
  ASSERT_TRUE(Settle(run));
  EXPECT_EQ(run->Status(), RetryStatus::Failed);
  EXPECT_EQ(Message(run->LastError()), "server busy");
  EXPECT_EQ(m_seen.size(), 2u);
}

TEST_F(RetryRunnerTest, CancelDuringALongWaitEndsTheRunWithoutWaitingItOut) {
  m_policy->SetInitialDelay(20s);
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  EXPECT_EQ(run->Status(), RetryStatus::Running);
  run->Cancel();
  // This form of pumping does not move the fake clock, so the run can finish only if Cancel itself
  // breaks off the 20 s wait. The clock still reading 0 ms confirms it.
  ASSERT_TRUE(PumpUntil([&] { return run->Task().IsCompleted(); }));
  EXPECT_EQ(run->Status(), RetryStatus::Cancelled);
  EXPECT_TRUE(run->Task().IsCanceled());
  EXPECT_EQ(Timers().Now(), 0ms);
  EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(RetryRunnerTest, CallerTokenCancelsTheRunButTheRunNeverCancelsTheCaller) {
  m_policy->SetInitialDelay(5s);
  CancellationTokenSource caller;
  // Both runs use the same caller token. The first is cancelled through its controller and must
  // leave the source untouched, or the second would be cancelled before its first attempt.
  auto first = RetryRunner::Start<int>(AlwaysRetry(), m_policy, caller.Token());
  first->Cancel();
  ASSERT_TRUE(PumpUntil([&] { return first->Task().IsCompleted(); }));
  EXPECT_FALSE(caller.IsCancellationRequested());

  auto second = RetryRunner::Start<int>(AlwaysRetry(), m_policy, caller.Token());
  caller.Cancel();
  ASSERT_TRUE(PumpUntil([&] { return second->Task().IsCompleted(); }));
  EXPECT_EQ(second->Status(), RetryStatus::Cancelled);
}

TEST_F(RetryRunnerTest, CancelAfterTheEndChangesNothing) {
  auto run = RetryRunner::Start<int>(
      Recording([](const RetryContext&) { return RetryOutcome<int>::Completed(3); }), m_policy);
  EXPECT_NO_THROW(run->Cancel());
  EXPECT_EQ(run->Status(), RetryStatus::Completed);
  EXPECT_EQ(run->Result(), 3);
  EXPECT_TRUE(run->Task().IsCompletedSuccessfully());
}

TEST_F(RetryRunnerTest, AnAttemptCompletingAfterCancelStillCompletesTheRun) {
  // The operation captures a copy of this source, yet setting the result on the original completes
  // the copy's task, because copies share one state. It keeps attempt 1 open until the test
  // answers.
  TaskCompletionSource<RetryOutcome<int>> answer;
  auto run =
      RetryRunner::Start<int>([answer](RetryContext, CancellationToken) { return answer.Task(); }, m_policy);
  // Cancel comes while the attempt is still open. The run waits for the attempt's answer, and a
  // Completed outcome outweighs the earlier request.
  run->Cancel();
  answer.SetResult(RetryOutcome<int>::Completed(9));
  ASSERT_TRUE(PumpUntil([&] { return run->Task().IsCompleted(); }));
  EXPECT_EQ(run->Status(), RetryStatus::Completed);
  EXPECT_EQ(run->Result(), 9);
}

TEST_F(RetryRunnerTest, ZeroDelaysAreNotWaitedButShowAsTheNextLastDelay) {
  // The cap does not apply to the first wait, which stays at 200 ms. The second, 400 ms before
  // capping, becomes 0.
  m_policy->SetMaxDelay(TimeSpan::zero());
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  Timers().Advance(200ms);
  // The clock stands still during this pumping, so a timer for the zero delay would leave the run
  // unfinished.
  ASSERT_TRUE(PumpUntil([&] { return run->Task().IsCompleted(); }));
  EXPECT_EQ(Timers().Now(), 200ms) << "only the first wait took time";
  ASSERT_EQ(m_seen.size(), 3u);
  EXPECT_EQ(m_seen[1].lastDelay, TimeSpan(200ms));
  EXPECT_EQ(m_seen[2].lastDelay, TimeSpan::zero());
  EXPECT_EQ(run->Status(), RetryStatus::Exhausted);
}

TEST_F(RetryRunnerTest, LoweringMaxAttemptsDuringARunExhaustsIt) {
  m_policy->SetMaxAttempts(5);
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  // Attempt 1 has run under a limit of 5 and the run is waiting. The limit is read again after
  // that, and since attempt 2 would exceed 1, the run ends without making it.
  m_policy->SetMaxAttempts(1);
  ASSERT_TRUE(Settle(run));
  EXPECT_EQ(run->Status(), RetryStatus::Exhausted);
  EXPECT_EQ(Message(run->LastError()), "Retry attempts exhausted.");
  EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(RetryRunnerTest, UnknownOperationThreadFailsTheFirstAttempt) {
  // The cast makes a value that matches none of the named threads. Start does not throw for it;
  // the error ends up in the controller.
  m_policy->SetOperationThread(static_cast<RetryExecutionThread>(9));
  auto run = RetryRunner::Start<int>(AlwaysRetry(), m_policy);
  EXPECT_EQ(run->Status(), RetryStatus::Failed);
  EXPECT_TRUE(m_seen.empty());
  try {
    std::rethrow_exception(run->LastError());
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "executionThread");
    EXPECT_STREQ(e.what(), "Unknown execution thread.");
  } catch (...) {
    ADD_FAILURE() << "another kind of error";
  }
}

TEST_F(RetryRunnerTest, UnknownCompletionThreadEndsTheRunFailedInsteadOfRunningForever) {
  m_policy->SetCompletionThread(static_cast<RetryExecutionThread>(9));
  auto run = RetryRunner::Start<int>(
      Recording([](const RetryContext&) { return RetryOutcome<int>::Completed(1); }), m_policy);
  // The attempt itself succeeded, but its result could not be delivered. The run has to end as
  // Failed and drop the value 1, or anyone awaiting its task would wait without end.
  EXPECT_EQ(run->Status(), RetryStatus::Failed);
  ASSERT_TRUE(run->Task().IsFaulted());
  EXPECT_TRUE(Is<ArgumentOutOfRangeException>(run->LastError()));
  EXPECT_EQ(run->Result(), 0);
}

TEST_F(RetryRunnerTest, PoolAttemptsAndMainThreadDelivery) {
  m_policy->SetOperationThread(RetryExecutionThread::ThreadPool);
  m_policy->SetCompletionThread(RetryExecutionThread::MainThread);
  // Atomic because the attempt writes it on a pool thread while the test's thread owns it.
  std::atomic<bool> onPool{false};
  auto run = RetryRunner::Start<bool>(
      [&](RetryContext, CancellationToken) {
        onPool = ThreadPool::IsPoolThread();
        return Task<RetryOutcome<bool>>::FromResult(RetryOutcome<bool>::Completed(true));
      },
      m_policy);
  ASSERT_TRUE(PumpUntil([&] { return run->Task().IsCompleted(); }));
  EXPECT_TRUE(onPool.load());
  EXPECT_EQ(run->Status(), RetryStatus::Completed);
  EXPECT_TRUE(run->Result());
}

TEST_F(RetryRunnerTest, MainThreadAttemptsOfARunStartedOnAPoolThread) {
  m_policy->SetOperationThread(RetryExecutionThread::MainThread);
  m_policy->SetCompletionThread(RetryExecutionThread::ThreadPool);
  m_policy->SetMaxAttempts(2);
  auto mainId = std::this_thread::get_id();
  std::vector<bool> onMain;
  std::shared_ptr<RetryController<int>> run;
  // Start is called from a pool thread so that "current thread" and "main thread" differ for this
  // run.
  Task<void> started = Task<>::Run([&] {
    run = RetryRunner::Start<int>(
        [&](RetryContext context, CancellationToken) {
          // No lock is needed, since both attempts run on the main thread, which is also the
          // thread that reads the vector.
          onMain.push_back(std::this_thread::get_id() == mainId);
          return Task<RetryOutcome<int>>::FromResult(context.IsLastAttempt() ? RetryOutcome<int>::Completed(2)
                                                                             : RetryOutcome<int>::Retry());
        },
        m_policy);
  });
  // Blocking the main thread is possible here because Start returns without waiting for the first
  // attempt. That attempt stays in the main queue until the pumping below runs it.
  started.Wait();
  ASSERT_TRUE(PumpAdvancing([&] { return run->Task().IsCompleted(); }, 10ms));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
  EXPECT_EQ(run->Result(), 2);
}

TEST_F(RetryRunnerTest, LoopStartedOnAPoolThreadStaysOffTheMainThreadWhenTheMainThreadEndsItsWait) {
  // The fake clock fires the wait on the main thread; the next attempt still runs on a pool
  // thread, where the run was started.
  m_policy->SetMaxAttempts(2);
  auto mainId = std::this_thread::get_id();
  std::vector<bool> onMain;
  // Attempts append on pool threads while the test reads on its own, so access to onMain goes
  // through this lock.
  std::mutex seen;
  std::shared_ptr<RetryController<int>> run;
  // Waiting for the task ensures that `run` is assigned before the test's thread uses it.
  Task<>::Run([&] {
    run = RetryRunner::Start<int>(
        [&](RetryContext context, CancellationToken) {
          std::lock_guard lock(seen);
          onMain.push_back(std::this_thread::get_id() == mainId);
          return Task<RetryOutcome<int>>::FromResult(context.IsLastAttempt() ? RetryOutcome<int>::Completed(7)
                                                                             : RetryOutcome<int>::Retry());
        },
        m_policy);
  }).Wait();
  ASSERT_TRUE(PumpAdvancing([&] { return run->Task().IsCompleted(); }, 10ms));
  std::lock_guard lock(seen);
  EXPECT_EQ(onMain, (std::vector<bool>{false, false}));
  EXPECT_EQ(run->Result(), 7);
  // An empty queue shows that no part of the loop was left behind on the main thread.
  EXPECT_EQ(Queue().Pending(), 0u);
}

TEST_F(RetryRunnerTest, EngagementStylePolicyRetriesFiveTimesThenIsExhausted) {
  m_policy->SetMaxAttempts(5);
  m_policy->SetInitialDelay(500ms);
  m_policy->SetMaxDelay(20s);
  m_policy->SetOperationThread(RetryExecutionThread::MainThread);
  m_policy->SetCompletionThread(RetryExecutionThread::MainThread);
  auto run = RetryRunner::Start<bool>(
      [&](RetryContext context, CancellationToken) {
        // Recording builds operations that return int, so this bool run logs its context itself.
        m_seen.push_back(
            {context.Attempt(), context.MaxAttempts(), context.IsLastAttempt(), context.LastDelay()});
        return Task<RetryOutcome<bool>>::FromResult(RetryOutcome<bool>::Retry());
      },
      m_policy);
  ASSERT_TRUE(PumpAdvancing([&] { return run->Task().IsCompleted(); }, 50ms));
  EXPECT_EQ(run->Status(), RetryStatus::Exhausted);
  ASSERT_EQ(m_seen.size(), 5u);
  EXPECT_EQ(m_seen[1].lastDelay, TimeSpan(500ms));
  // Indexed like m_seen: entry i is the unjittered wait before attempt i + 1, 500 ms doubled each
  // time. For i = 4 that is 4000 ms, accepted from 3200 to 4800. Entry 1 is checked exactly above,
  // as the first wait has no jitter.
  const double expected[] = {0, 500, 1000, 2000, 4000};
  for (int i = 2; i < 5; ++i) {
    double ms = TotalMilliseconds(m_seen[i].lastDelay);
    EXPECT_GE(ms, expected[i] * 0.8);
    EXPECT_LE(ms, expected[i] * 1.2);
  }
}

TEST(RetryRunner, WaitsGrowAndCapWithJitter) {
  struct Case {
    const char* name;
    TimeSpan initial, max;
    double factor, jitter;
    int attempt;
    double low, high;  // milliseconds, inclusive
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // After the first wait, the term is initial * factor^(attempt - 1), capped at max and then
  // jittered. Attempt 7 from 500 ms gives 500 * 64 = 32,000 ms, capped to 20,000 and spread to
  // 16,000 to 24,000, so a jittered wait may exceed max. A jitter ratio of 1.5 on 1000 ms would
  // reach from -500 to 2500, and the negative part becomes 0.
  const Case cases[] = {
      {"first wait is exact", 200ms, 30s, 2, 0.2, 1, 200, 200},
      {"first wait is neither capped nor jittered", 60s, 30s, 2, 0.2, 1, 60000, 60000},
      {"later waits of a large start are capped", 60s, 30s, 2, 0.2, 2, 24000, 36000},
      {"second default wait", 200ms, 30s, 2, 0.2, 2, 320, 480},
      {"no jitter gives the exact term", 200ms, 30s, 2, 0, 3, 800, 800},
      {"no jitter, capped", 500ms, 20s, 2, 0, 8, 20000, 20000},
      {"factor 0 counts as 1", 200ms, 30s, 0, 0.2, 4, 160, 240},
      {"factor NaN counts as 1", 200ms, 30s, nan, 0, 4, 200, 200},
      {"MaxDelay 0 caps to nothing", 200ms, TimeSpan::zero(), 2, 0.2, 2, 0, 0},
      {"jitter 1.5 bottoms out at 0", 1000ms, 30s, 1, 1.5, 2, 0, 2500},
      {"jitter NaN means none", 1000ms, 30s, 1, nan, 2, 1000, 1000},
      {"16 s term within 20 %", 500ms, 20s, 2, 0.2, 6, 12800, 19200},
      {"32 s term capped to 20 s", 500ms, 20s, 2, 0.2, 7, 16000, 24000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RetryPolicy policy;
    policy.SetInitialDelay(c.initial);
    policy.SetMaxDelay(c.max);
    policy.SetBackoffFactor(c.factor);
    policy.SetJitterRatio(c.jitter);
    // Jitter is random, so one draw proves little; 200 draws make a value outside the range likely
    // to show.
    for (int draw = 0; draw < 200; ++draw) {
      TimeSpan delay = RetryRunner::ComputeDelay(policy, c.attempt);
      double ms = TotalMilliseconds(delay);
      ASSERT_GE(ms, c.low);
      ASSERT_LE(ms, c.high);
      // The first wait is left out because it keeps the fraction it was given, as the 200.5 ms
      // case below shows.
      if (c.attempt > 1) {
        ASSERT_EQ(ms, std::floor(ms)) << "whole milliseconds";
      }
    }
  }
  RetryPolicy fractional;
  fractional.SetInitialDelay(TimeSpan(2'005'000));  // 200.5 ms
  EXPECT_EQ(RetryRunner::ComputeDelay(fractional, 1), TimeSpan(2'005'000)) << "first wait is not rounded";
  // Without jitter and with factor 1 the second wait is again 200.5 ms, which leaves rounding as
  // the only change.
  fractional.SetJitterRatio(0);
  fractional.SetBackoffFactor(1);
  EXPECT_EQ(RetryRunner::ComputeDelay(fractional, 2), TimeSpan(201ms)) << "a half rounds up";
}

TEST(RetryRunner, ControllerIsReadAndCancelledFromOtherThreadsWhileItRuns) {
  MainThreadSynchronizationContext::ResetForTests();  // the run waits on the real timers and resumes on the
                                                      // pool
  for (int round = 0; round < 20; ++round) {
    auto policy = std::make_shared<RetryPolicy>();
    // A thousand attempts with 1 ms waits keep the run going long enough for Cancel to arrive
    // before it is exhausted.
    policy->SetMaxAttempts(1000);
    policy->SetInitialDelay(1ms);
    policy->SetMaxDelay(1ms);
    auto run = RetryRunner::Start<int>(
        [](RetryContext, CancellationToken) {
          return Task<RetryOutcome<int>>::FromResult(RetryOutcome<int>::Retry());
        },
        policy);
    // The values read are ignored. What counts is that reading while the run and the canceller
    // change the controller does no harm.
    std::thread reader([&] {
      for (int i = 0; i < 200; ++i) {
        (void)run->Status();
        (void)run->Attempt();
        (void)run->LastError();
      }
    });
    std::thread canceller([&] { run->Cancel(); });
    reader.join();
    canceller.join();
    // Polling up to a deadline turns a run that never ends into a failed test instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!run->Task().IsCompleted() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(100us);
    ASSERT_TRUE(run->Task().IsCanceled());
    EXPECT_EQ(run->Status(), RetryStatus::Cancelled);
  }
}
