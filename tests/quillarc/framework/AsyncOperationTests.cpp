/*
 * Checks the life of an asynchronous operation from Start to the moment its subscribers and
 * awaiters hear of it. Start runs the work, the work's record or a translated exception becomes
 * the result, and completion is then posted to the main thread's queue, or runs inline when no
 * main thread is captured. Most tests script the work through ScriptedOperation, hold it open with
 * a TaskCompletionSource and drain the queue by hand, which lets them look at the state between
 * two steps. Later parts cover cancellation, lifetime and the variants with and without a value.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.hpp"
#include "TestSupport.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValue.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValue.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"

using namespace Quillarc::Framework;
using QuillarcTests::LogCapture;

namespace {

// A feature whose zero value is a real failure code.
enum class ProfileError : std::int32_t { Error = 0, Cancelled = 1, Network = 2 };

using ProfileResult = OperationResultWithValue<ProfileError, int>;
using ResultPtr = std::shared_ptr<const ProfileResult>;

ResultPtr Success(int value) { return std::make_shared<const ProfileResult>(value); }
ResultPtr Failure(ProfileError error, std::string message) {
  return std::make_shared<const ProfileResult>(error, std::move(message));
}

// An operation whose work and exception translation each test scripts.
class ScriptedOperation : public AsyncOperationWithValueCancellable<int, ProfileError> {
 public:
  using Work = std::function<Task<ResultPtr>(ScriptedOperation&)>;
  // The work gets the operation itself as its argument, so a script can reach the token without
  // capturing a pointer to its own owner.
  explicit ScriptedOperation(Work work) : m_work(std::move(work)) {}

  // When set, it replaces the default translation below, and may itself throw or return null.
  std::function<ResultPtr(std::exception_ptr)> onException;
  bool resumeOnMainThread = true;
  // Atomic because one test calls Start from four threads at once; a count above 1 would mean the
  // work ran twice.
  std::atomic<int> executions{0};
  std::thread::id executeThread, exceptionThread;

  // Opens the inherited accessor to the tests. Inside the class the bare name finds that method
  // rather than the type, hence the return type spelled in full.
  Quillarc::Framework::CancellationToken Token() const { return CancellationToken(); }

 protected:
  bool ResumeOnMainThread() const override { return resumeOnMainThread; }

  // Notes the thread first, so that it is recorded even when the scripted translation throws. By
  // default a cancellation becomes Cancelled and any other std::exception becomes Network with its
  // text as the message; anything else thrown leaves this method again.
  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    exceptionThread = std::this_thread::get_id();
    if (onException) return onException(exception);
    try {
      std::rethrow_exception(exception);
    } catch (const OperationCanceledException&) {
      return Failure(ProfileError::Cancelled, "cancelled");
    } catch (const std::exception& e) {
      return Failure(ProfileError::Network, e.what());
    }
  }

  // Not a coroutine: the script is called directly, so one that throws before returning a task
  // throws straight out of here instead of giving a faulted task.
  Task<ResultPtr> ExecuteAsync() override {
    ++executions;
    executeThread = std::this_thread::get_id();
    return m_work(*this);
  }

 private:
  Work m_work;
};

// Work that is already finished when it is handed over, so Start has nothing to wait for.
ScriptedOperation::Work Returns(ResultPtr result) {
  return [result](ScriptedOperation&) { return Task<ResultPtr>::FromResult(result); };
}

// The source is taken by value so that the coroutine frame holds its own handle; a copy still
// refers to the same pending result that the test sets.
Task<ResultPtr> AwaitSource(TaskCompletionSource<int> source) {
  int value = co_await source.Task();
  co_return Success(value);
}

// Throws only after a wait, so the exception arrives through the task and not out of ExecuteAsync,
// unlike work that throws at once.
Task<ResultPtr> AwaitSourceThenThrow(TaskCompletionSource<int> source) {
  co_await source.Task();
  throw std::runtime_error("lost the connection");
}

// Waits for the source or for the token, whichever comes first.
Task<ResultPtr> AwaitSourceOrToken(TaskCompletionSource<int> source,
                                   Quillarc::Framework::CancellationToken token) {
  // The registration is held in a local so that it stays in the frame for as long as the wait
  // lasts. The callback uses the Try form because a result may have got there first, and is
  // mutable because it changes its captured copy.
  auto registration = token.Register([source]() mutable { source.TrySetCanceled(); });
  int value = co_await source.Task();
  co_return Success(value);
}

class AsyncOperationTest : public Testing::MainThreadTest {
 protected:
  LogCapture m_capture;
  std::vector<std::string> m_log;

  // The name is logged when the operation completes, so m_log shows both who was called and in
  // what order.
  void Subscribe(ScriptedOperation& op, std::string name) {
    op.OnCompleted().Add([this, name](const auto&) { m_log.push_back(name); });
  }
};

// Holds the operation by value across the wait. The two pointers are written after resumption, so
// what they point to must outlive the returned task.
Task<void> AwaitAndRecord(std::shared_ptr<ScriptedOperation> op, std::vector<std::string>* log,
                          std::thread::id* resumedOn) {
  ResultPtr result = co_await op;
  *resumedOn = std::this_thread::get_id();
  log->push_back("awaiter " + std::to_string(result->Value()));
}

}  // namespace

// Separates finished from completed: the result and status are there as soon as Start returns,
// while the task, keepWaiting and the subscribers change only with the drain.
TEST_F(AsyncOperationTest, WorkThatCompletesAtOnceStillCompletesInALaterDrain) {
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(5)));
  Subscribe(*op, "subscriber");
  EXPECT_EQ(op->Status(), AsyncOperationStatus::InProgress);
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_EQ(op->Error(), ProfileError::Error) << "the zero value before there is a result";
  EXPECT_TRUE(op->keepWaiting());

  op->Start();
  EXPECT_EQ(op->executeThread, std::this_thread::get_id());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Success) << "finished";
  ASSERT_NE(op->Result(), nullptr);
  EXPECT_EQ(op->Result()->Value(), 5);
  EXPECT_TRUE(op->keepWaiting()) << "not yet completed";
  EXPECT_FALSE(op->GetTask().IsCompleted());
  EXPECT_TRUE(m_log.empty());
  // The single pending entry is the completion itself.
  EXPECT_EQ(Queue().Pending(), 1u);

  Queue().Drain();
  EXPECT_TRUE(op->GetTask().IsCompleted());
  EXPECT_FALSE(op->keepWaiting());
  EXPECT_EQ(op->GetTask().Result(), op->Result());
  EXPECT_EQ(m_log, (std::vector<std::string>{"subscriber"}));
}

// With no main thread to post to, the subscribers run inside Start and nothing is queued.
TEST_F(AsyncOperationTest, WithoutACapturedMainThreadCompletionIsInline) {
  MainThreadSynchronizationContext::ResetForTests();
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(1)));
  Subscribe(*op, "subscriber");
  op->Start();
  EXPECT_EQ(m_log, (std::vector<std::string>{"subscriber"}));
  EXPECT_TRUE(op->GetTask().IsCompleted());
  EXPECT_EQ(Queue().Pending(), 0u);
}

// The awaiter is attached while the work is still pending, yet it resumes after both subscribers,
// so code following a co_await can rely on their effects.
TEST_F(AsyncOperationTest, MainThreadAwaitersResumeAfterEverySubscriber) {
  TaskCompletionSource<int> source;
  auto op = std::make_shared<ScriptedOperation>([source](ScriptedOperation&) { return AwaitSource(source); });
  Subscribe(*op, "first");
  Subscribe(*op, "second");
  op->Start();
  std::thread::id resumedOn;
  Task<void> awaiting = AwaitAndRecord(op, &m_log, &resumedOn);
  source.SetResult(8);
  RunToCompletion(awaiting);
  EXPECT_EQ(m_log, (std::vector<std::string>{"first", "second", "awaiter 8"}));
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

// Both the completion and the exception translation must come back to the main thread, although
// the work ended on the pool.
TEST_F(AsyncOperationTest, WorkFinishingOnAPoolThreadIsTakenBackOnTheMainThread) {
  auto succeed = std::make_shared<ScriptedOperation>(
      [](ScriptedOperation&) { return Task<ResultPtr>::Run([] { return Success(3); }); });
  auto fail = std::make_shared<ScriptedOperation>([](ScriptedOperation&) {
    return Task<ResultPtr>::Run([]() -> ResultPtr { throw std::runtime_error("socket closed"); });
  });
  std::thread::id completedOn;
  succeed->OnCompleted().Add([&](const auto&) { completedOn = std::this_thread::get_id(); });
  succeed->Start();
  fail->Start();
  // The pool threads finish at an unknown time and their follow-up waits in the queue, so the
  // queue is pumped until both tasks are done rather than drained once.
  ASSERT_TRUE(PumpUntil([&] { return succeed->GetTask().IsCompleted() && fail->GetTask().IsCompleted(); }));
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  EXPECT_EQ(fail->exceptionThread, std::this_thread::get_id());
  EXPECT_EQ(fail->Status(), AsyncOperationStatus::Failure);
  EXPECT_EQ(fail->Error(), ProfileError::Network);
  EXPECT_EQ(fail->Result()->ErrorMessage(), std::optional<std::string>("socket closed"));
}

TEST_F(AsyncOperationTest, OptingOutOfTheMainThreadFinishesWhereTheWorkEnded) {
  // The work fails on another thread only after Start has suspended on it; had it already
  // finished, the run would rightly go on inline on the main thread.
  TaskCompletionSource<ResultPtr> work;
  auto op = std::make_shared<ScriptedOperation>([&work](ScriptedOperation&) { return work.Task(); });
  op->resumeOnMainThread = false;
  std::atomic<int> subscriberThread{0};  // 1 main, 2 another
  auto mainId = std::this_thread::get_id();
  op->OnCompleted().Add(
      [&](const auto&) { subscriberThread = std::this_thread::get_id() == mainId ? 1 : 2; });
  op->Start();
  // Setting the exception resumes the operation on this worker, so translation and subscribers
  // have run by the time join returns. That also makes the plain exceptionThread field readable
  // afterwards.
  std::thread worker([&work] { work.SetException(std::make_exception_ptr(std::runtime_error("socket closed"))); });
  worker.join();
  // No drain: the subscribers ran on the thread that finished the work.
  EXPECT_EQ(subscriberThread.load(), 2);
  EXPECT_TRUE(op->GetTask().IsCompleted());
  EXPECT_NE(op->exceptionThread, mainId);
  EXPECT_EQ(Queue().Pending(), 0u);
}

// A second Start is ignored both while the completion is pending and after it has been delivered.
TEST_F(AsyncOperationTest, StartRunsTheWorkOnceAndCompletesOnce) {
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(1)));
  Subscribe(*op, "subscriber");
  op->Start();
  op->Start();
  Queue().Drain();
  op->Start();
  Queue().Drain();
  EXPECT_EQ(op->executions, 1);
  EXPECT_EQ(m_log.size(), 1u);

  auto raced = std::make_shared<ScriptedOperation>(Returns(Success(2)));
  Subscribe(*raced, "raced");
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // The threads spin until all of them have been created, so that their Start calls overlap as
      // closely as possible.
      while (!go) {
      }
      raced->Start();
    });
  go = true;
  for (auto& th : threads) th.join();
  // Whichever thread won, the completion was posted to the main thread's queue, so one drain here
  // delivers it.
  Queue().Drain();
  EXPECT_EQ(raced->executions, 1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"subscriber", "raced"}));
}

// The lambda has no co_await and so is no coroutine: the exception comes out of the call itself.
// It still has to end as a failure record, and Start must not let it through.
TEST_F(AsyncOperationTest, WorkThrowingBeforeItsFirstWaitStillCompletes) {
  auto op = std::make_shared<ScriptedOperation>(
      [](ScriptedOperation&) -> Task<ResultPtr> { throw std::runtime_error("no session"); });
  EXPECT_NO_THROW(op->Start());
  Queue().Drain();
  ASSERT_TRUE(op->GetTask().IsCompleted());
  // The failure is carried by the record; the task ends normally, so awaiting it gives a result
  // instead of throwing.
  EXPECT_FALSE(op->GetTask().IsFaulted());
  EXPECT_EQ(op->Error(), ProfileError::Network);
  EXPECT_EQ(op->Result()->ErrorMessage(), std::optional<std::string>("no session"));
}

// The translated record decides the status, not the fact that the work threw: a translation may
// turn an exception into a success.
TEST_F(AsyncOperationTest, ExceptionRecordThatReportsSuccessFinishesAsSuccess) {
  TaskCompletionSource<int> source;
  auto op = std::make_shared<ScriptedOperation>(
      [source](ScriptedOperation&) { return AwaitSourceThenThrow(source); });
  op->onException = [](std::exception_ptr) { return Success(42); };
  op->Start();
  source.SetResult(0);
  ASSERT_TRUE(PumpUntil([&] { return op->GetTask().IsCompleted(); }));
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Success);
  EXPECT_EQ(op->Result()->Value(), 42);
}

// Subscribers added after completion are not called in retrospect, so late code has to await the
// operation or look at its result.
TEST_F(AsyncOperationTest, LateSubscriberIsNeverCalledButAwaitingReturnsAtOnce) {
  auto op = AsyncOperationRunExtensions::Run(std::make_shared<ScriptedOperation>(Returns(Success(4))));
  Queue().Drain();
  Subscribe(*op, "late");
  Queue().Drain();
  EXPECT_TRUE(m_log.empty());
  std::thread::id resumedOn;
  Task<void> awaiting = AwaitAndRecord(op, &m_log, &resumedOn);
  EXPECT_TRUE(awaiting.IsCompleted()) << "no suspension on a completed operation";
  EXPECT_EQ(m_log, (std::vector<std::string>{"awaiter 4"}));
}

// The middle subscriber throws. Its exception goes to the log with type and text, the one after it
// still runs, and neither the drain nor the task sees the failure.
TEST_F(AsyncOperationTest, ThrowingSubscriberIsLoggedAndTheOthersStillRun) {
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(1)));
  Subscribe(*op, "first");
  op->OnCompleted().Add([](const auto&) { throw std::runtime_error("subscriber broke"); });
  Subscribe(*op, "third");
  op->Start();
  EXPECT_NO_THROW(Queue().Drain());
  EXPECT_EQ(m_log, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(op->GetTask().IsCompletedSuccessfully());
  EXPECT_EQ(
      m_capture.Count(
          "[QLA][ScriptedOperation]: OnCompleted subscriber failed: std::runtime_error: subscriber broke"),
      1u);
}

// A null record is replaced by a failure, so code that reads Result after completion finds a
// record there. The error is the enum's zero value, and the message tells this case apart from a
// real one.
TEST_F(AsyncOperationTest, WorkWithoutAResultStillCompletesWithAFailure) {
  auto op = std::make_shared<ScriptedOperation>(Returns(nullptr));
  op->Start();
  Queue().Drain();
  ASSERT_TRUE(op->GetTask().IsCompleted());
  ASSERT_NE(op->Result(), nullptr);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failure);
  EXPECT_FALSE(op->Result()->IsSuccess());
  EXPECT_EQ(op->Result()->Error(), ProfileError::Error);
  EXPECT_EQ(op->Result()->ErrorMessage(), std::optional<std::string>("operation produced no result"));
  EXPECT_EQ(m_capture.Count("[QLA][ScriptedOperation]: ExecuteAsync produced no result"), 1u);
}

// When the translation itself fails, a stand-by failure is built from the work's exception: the
// message is "lost the connection" in both cases, and the translator's own "no mapping" appears
// only in the log.
TEST_F(AsyncOperationTest, BrokenExceptionTranslationStillCompletesWithAFailure) {
  struct Case {
    const char* name;
    std::function<ResultPtr(std::exception_ptr)> translate;
    const char* logged;
  };
  const Case cases[] = {
      {"throws", [](std::exception_ptr) -> ResultPtr { throw std::logic_error("no mapping"); },
       "CreateResultOnException failed: std::logic_error: no mapping"},
      {"gives none", [](std::exception_ptr) -> ResultPtr { return nullptr; },
       "CreateResultOnException produced no result for std::runtime_error: lost the connection"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    auto op = std::make_shared<ScriptedOperation>(
        [source](ScriptedOperation&) { return AwaitSourceThenThrow(source); });
    op->onException = c.translate;
    op->Start();
    source.SetResult(0);
    ASSERT_TRUE(PumpUntil([&] { return op->GetTask().IsCompleted(); }));
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failure);
    EXPECT_EQ(op->Result()->Error(), ProfileError::Error);
    EXPECT_EQ(op->Result()->ErrorMessage(), std::optional<std::string>("lost the connection"));
    // The expected text is only part of the logged line, and differs between the cases, so the
    // count is 1 each time although the capture is shared.
    EXPECT_EQ(m_capture.Count(c.logged), 1u);
  }
}

// The test's only pointer to the operation goes away at the closing brace while the work is
// pending. The subscriber still runs once, so the running operation must hold a reference to
// itself.
TEST_F(AsyncOperationTest, RunningOperationKeepsItselfAlive) {
  TaskCompletionSource<int> source;
  int completions = 0;
  Task<ResultPtr> task;
  {
    auto op =
        std::make_shared<ScriptedOperation>([source](ScriptedOperation&) { return AwaitSource(source); });
    op->OnCompleted().Add([&](const auto&) { ++completions; });
    task = AsyncOperationRunExtensions::Run(op)->GetTask();
  }
  source.SetResult(6);
  EXPECT_EQ(RunToCompletion(task)->Value(), 6);
  EXPECT_EQ(completions, 1);
}

// Held by unique_ptr, the operation cannot extend its own life. Its result existed before it was
// destroyed, so the queued completion can still finish the task with 7, but finds no subscribers
// to call.
TEST_F(AsyncOperationTest, AnUnsharedOperationDestroyedBeforeItsPostedCompletionIsDroppedSafely) {
  auto op = std::make_unique<ScriptedOperation>(Returns(Success(7)));
  Subscribe(*op, "subscriber");
  op->Start();
  Task<ResultPtr> task = op->GetTask();
  ASSERT_EQ(Queue().Pending(), 1u) << "the completion waits for the next drain";
  op.reset();
  Queue().Drain();
  EXPECT_TRUE(m_log.empty()) << "the subscribers went with the operation";
  ASSERT_TRUE(task.IsCompleted()) << "an awaiter holding the task is not left waiting";
  EXPECT_EQ(task.Result()->Value(), 7);
}

// Here the operation goes before its work has ended, so no result was stored and the task stays
// open for good. Anyone awaiting such a task would wait forever; shared ownership avoids that.
TEST_F(AsyncOperationTest, AnUnsharedOperationDestroyedWhileItsWorkWaitsIsNotTouchedWhenTheWorkEnds) {
  TaskCompletionSource<int> source;
  auto op = std::make_unique<ScriptedOperation>([source](ScriptedOperation&) { return AwaitSource(source); });
  Subscribe(*op, "subscriber");
  op->Start();
  Task<ResultPtr> task = op->GetTask();
  op.reset();
  source.SetResult(6);
  // Several drains, because running one queued step may queue another.
  for (int i = 0; i < 5; ++i) Queue().Drain();
  EXPECT_TRUE(m_log.empty());
  EXPECT_FALSE(task.IsCompleted()) << "there never was a result to give";
}

// Run starts the operation and returns the derived pointer type, so a call can create, start and
// keep an operation in one expression.
TEST_F(AsyncOperationTest, RunHandsBackTheSameObjectAsItsOwnClass) {
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(1)));
  auto same = AsyncOperationRunExtensions::Run(op);
  static_assert(std::is_same_v<decltype(same), std::shared_ptr<ScriptedOperation>>);
  EXPECT_EQ(same, op);
  EXPECT_EQ(op->executions, 1);
}

// An early Cancel does not stop Start from running the work. The work sees a token that is already
// cancelled and has to choose its own failure.
TEST_F(AsyncOperationTest, CancelBeforeStartGivesTheWorkACancelledToken) {
  bool cancelledAtStart = false;
  auto op = std::make_shared<ScriptedOperation>([&](ScriptedOperation& self) {
    cancelledAtStart = self.Token().IsCancellationRequested();
    return Task<ResultPtr>::FromResult(Failure(ProfileError::Cancelled, "cancelled"));
  });
  op->Cancel();
  EXPECT_TRUE(op->IsCancelRequested());
  op->Start();
  Queue().Drain();
  EXPECT_TRUE(cancelledAtStart);
  EXPECT_EQ(op->Error(), ProfileError::Cancelled);
}

// Cancel fires the token callback, which cancels the source; the wait then throws, and
// CreateResultOnException turns that into the Cancelled failure.
TEST_F(AsyncOperationTest, CancelDuringTheWorkEndsItWithTheFeaturesFailure) {
  TaskCompletionSource<int> source;
  auto op = std::make_shared<ScriptedOperation>(
      [source](ScriptedOperation& self) { return AwaitSourceOrToken(source, self.Token()); });
  op->Start();
  Queue().Drain();
  EXPECT_TRUE(op->keepWaiting()) << "cancellation alone does not end the operation";
  op->Cancel();
  ASSERT_TRUE(PumpUntil([&] { return op->GetTask().IsCompleted(); }));
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failure);
  EXPECT_EQ(op->Error(), ProfileError::Cancelled);
}

// The subscriber is added before Start and still finds the token dead, so the disposal comes ahead
// of it. A later Cancel is only recorded: it neither revives the token nor changes the status.
TEST_F(AsyncOperationTest, SourceIsDisposedOnCompletionBeforeTheUsersSubscribers) {
  auto op = std::make_shared<ScriptedOperation>(Returns(Success(1)));
  EXPECT_TRUE(op->Token().CanBeCanceled());
  bool tokenLiveInSubscriber = true;
  // Captures op by reference; a shared_ptr copy stored in the operation's own subscriber list
  // would be a reference cycle.
  op->OnCompleted().Add([&](const auto&) { tokenLiveInSubscriber = op->Token().CanBeCanceled(); });
  op->Start();
  Queue().Drain();
  EXPECT_FALSE(tokenLiveInSubscriber);
  op->Cancel();
  EXPECT_TRUE(op->IsCancelRequested());
  EXPECT_FALSE(op->Token().CanBeCanceled());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Success);
}

TEST_F(AsyncOperationTest, FailingTokenCallbackDoesNotEscapeCancel) {
  TaskCompletionSource<int> source;
  CancellationTokenRegistration registration;
  auto op = std::make_shared<ScriptedOperation>([&, source](ScriptedOperation& self) {
    // Kept outside the lambda so that the callback is still registered when Cancel is called.
    registration = self.Token().Register([] { throw std::runtime_error("callback broke"); });
    return AwaitSource(source);
  });
  op->Start();
  EXPECT_NO_THROW(op->Cancel());
  // This work does not watch the token, so it needs its result to finish.
  source.SetResult(1);
  ASSERT_TRUE(PumpUntil([&] { return op->GetTask().IsCompleted(); }));
}

// Cancel and Token run against completion, which disposes the cancellation source on whichever
// thread ends the work. Either side may settle the source first, so the status is not checked,
// only that the operation completes and its token is dead.
TEST(AsyncOperationCancellable, CancelRacingCompletionOnAnotherThread) {
  MainThreadSynchronizationContext::ResetForTests();  // completion and disposal run on the completing thread
  for (int round = 0; round < 200; ++round) {
    TaskCompletionSource<int> source;
    auto op = std::make_shared<ScriptedOperation>(
        [source](ScriptedOperation& self) { return AwaitSourceOrToken(source, self.Token()); });
    op->Start();
    std::atomic<bool> go{false};
    std::thread canceller([&] {
      while (!go) {
      }
      for (int i = 0; i < 20; ++i) {
        op->Cancel();
        (void)op->Token();
      }
    });
    std::thread completer([&] {
      while (!go) {
      }
      // The Try form, since the canceller may already have settled the source.
      source.TrySetResult(round);
    });
    go = true;
    canceller.join();
    completer.join();
    // The time limit turns a lost completion into a failed test instead of a hang.
    ASSERT_TRUE(op->GetTask().Wait(std::chrono::seconds(10)));
    EXPECT_FALSE(op->Token().CanBeCanceled());
  }
}

namespace {

// Zero means no error here, in contrast to ProfileError, whose zero value is a failure.
enum class InboxError : std::int32_t { None = 0, Denied = 1 };

// The plain variant without a value: a default-constructed record counts as success.
class MarkReadOperation : public AsyncOperationNoValue<InboxError> {
 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const OperationResult<InboxError>>(InboxError::Denied, std::nullopt);
  }
  Task<ResultPtr> ExecuteAsync() override {
    return Task<ResultPtr>::FromResult(std::make_shared<const OperationResult<InboxError>>());
  }
};

class CountOperation : public AsyncOperationWithValue<std::string, InboxError> {
 protected:
  // Returning null is enough because the work below does not fail by exception.
  ResultPtr CreateResultOnException(std::exception_ptr) override { return nullptr; }
  Task<ResultPtr> ExecuteAsync() override {
    return Task<ResultPtr>::FromResult(
        std::make_shared<const OperationResultWithValue<InboxError, std::string>>("3"));
  }
};

// Reports its failure by returning a record, with no exception involved.
class ClearOperation : public AsyncOperationNoValueCancellable<InboxError> {
 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override { return nullptr; }
  Task<ResultPtr> ExecuteAsync() override {
    return Task<ResultPtr>::FromResult(
        std::make_shared<const OperationResult<InboxError>>(InboxError::Denied, "no"));
  }
};

// Awaits two operations through their shared_ptr and the third through a reference, so both forms
// are covered. The parameters are held by value, which keeps all three alive across the waits.
Task<std::string> AwaitAll(std::shared_ptr<MarkReadOperation> a, std::shared_ptr<CountOperation> b,
                           std::shared_ptr<ClearOperation> c) {
  auto ra = co_await a;
  auto rb = co_await b;
  auto rc = co_await *c;
  co_return std::string(ra->IsSuccess() ? "ok" : "fail") + "," + rb->Value() + "," +
      (rc->IsSuccess() ? "ok" : "fail");
}

}  // namespace

// ClearOperation returns Denied, hence the "fail" at the end; that failure does not interrupt the
// awaiting coroutine.
TEST_F(AsyncOperationTest, TheFourShapesAwaitTheirOwnRecords) {
  auto a = AsyncOperationRunExtensions::Run(std::make_shared<MarkReadOperation>());
  auto b = AsyncOperationRunExtensions::Run(std::make_shared<CountOperation>());
  auto c = AsyncOperationRunExtensions::Run(std::make_shared<ClearOperation>());
  static_assert(std::is_same_v<CountOperation::ResultPtr,
                               std::shared_ptr<const OperationResultWithValue<InboxError, std::string>>>);
  EXPECT_EQ(RunToCompletion(AwaitAll(a, b, c)), "ok,3,fail");
  EXPECT_EQ(c->Status(), AsyncOperationStatus::Failure);
  EXPECT_EQ(c->Error(), InboxError::Denied);
}
