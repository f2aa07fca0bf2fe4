/*
 * Checks cancellation from both ends: a source cancels or is disposed, while tokens taken from it
 * report the request and run registered callbacks. Copies of a source share one state, which is
 * why threads are given copies and a cancel through one handle shows on the tokens of another. A
 * callback stays registered only as long as its registration object lives, so the tests hold
 * registrations in named variables even where nothing reads them. The first tests fix the order,
 * exceptions and disposal rules; the later ones cover waiting across threads and state that must
 * outlive its handles.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

using namespace Quillarc::Framework;

TEST(CancellationToken, NoneCanNeverBeCancelled) {
  CancellationToken none = CancellationToken::None();
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  bool ran = false;
  // A token with no source accepts a registration but has nothing that could ever run it.
  auto registration = none.Register([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(none == CancellationToken());
}

TEST(CancellationToken, CallbacksRunOnceOnTheCancellingThreadNewestFirst) {
  CancellationTokenSource cts;
  std::vector<int> order;
  std::thread::id ranOn;
  auto first = cts.Token().Register([&] { order.push_back(1); });
  auto second = cts.Token().Register([&] {
    order.push_back(2);
    ranOn = std::this_thread::get_id();
  });
  auto third = cts.Token().Register([&] { order.push_back(3); });
  // The thread cancels through its own copy of the handle. Joining it before the checks puts its
  // writes to the vector and the thread id ahead of the reads, so neither needs a lock.
  std::thread([cts]() mutable { cts.Cancel(); }).join();
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  // A second Cancel is allowed and runs nothing again, so the count stays at 3.
  cts.Cancel();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_TRUE(cts.IsCancellationRequested());
  EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationToken, RegisteringOnACancelledTokenRunsAtOnce) {
  CancellationTokenSource cts;
  cts.Cancel();
  bool ran = false;
  // The callback runs inside Register itself, on the calling thread, so the flag is already set on
  // the next line.
  auto registration = cts.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(CancellationToken, DisposedOrDroppedRegistrationsAreNotCalled) {
  CancellationTokenSource cts;
  int calls = 0;
  auto disposed = cts.Token().Register([&] { ++calls; });
  disposed.Dispose();
  {
    auto dropped = cts.Token().Register([&] { ++calls; });
  }
  // Adds 10 where the others add 1, so the total tells them apart: 10 means the moved registration
  // ran exactly once, 11 that a disposed or dropped one ran too, 20 that the move doubled it.
  auto moved = cts.Token().Register([&] { calls += 10; });
  CancellationTokenRegistration kept = std::move(moved);
  cts.Cancel();
  EXPECT_EQ(calls, 10);
}

TEST(CancellationToken, ACallbackMayDisposeItsOwnAndLaterRegistrations) {
  CancellationTokenSource cts;
  int olderCalls = 0;
  // Declared empty first so the callback below can refer to both registrations, its own included,
  // before that one has been assigned.
  std::optional<CancellationTokenRegistration> older;
  std::optional<CancellationTokenRegistration> self;
  // Registered first, so newest-first order leaves it still waiting when the other callback
  // disposes it.
  older = cts.Token().Register([&] { ++olderCalls; });
  self = cts.Token().Register([&] {
    self->Dispose();   // itself, while running: must not wait for itself
    older->Dispose();  // one not yet run: it no longer runs
  });
  cts.Cancel();
  EXPECT_EQ(olderCalls, 0);
}

TEST(CancellationToken, EveryCallbackRunsAndTheFirstExceptionComesOutOfCancel) {
  CancellationTokenSource cts;
  int calls = 0;
  // The order is c, b, a: b throws first, a still runs, and its logic_error is discarded. Since
  // logic_error is not a runtime_error, the check below fails if the wrong one comes out.
  auto a = cts.Token().Register([&] {
    ++calls;
    throw std::logic_error("older");
  });
  auto b = cts.Token().Register([&] {
    ++calls;
    throw std::runtime_error("newer");
  });
  auto c = cts.Token().Register([&] { ++calls; });
  EXPECT_THROW(cts.Cancel(), std::runtime_error);  // the newest ran first
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST(CancellationToken, DisposeWaitsForItsCallbackRunningOnAnotherThread) {
  CancellationTokenSource cts;
  std::atomic<bool> entered{false}, release{false}, finished{false};
  auto registration = std::make_unique<CancellationTokenRegistration>(cts.Token().Register([&] {
    entered = true;
    while (!release) std::this_thread::yield();
    finished = true;
  }));
  std::thread canceller([cts]() mutable { cts.Cancel(); });
  while (!entered) std::this_thread::yield();
  std::thread releaser([&] {
    // The pause gives Dispose time to start while the callback is still held. A Dispose that
    // returned without waiting would then find finished still false.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    release = true;
  });
  registration->Dispose();
  EXPECT_TRUE(finished);  // the callback's state may be freed now
  canceller.join();
  releaser.join();
}

TEST(CancellationTokenSource, DisposeStopsCancelButTokensStayValid) {
  CancellationToken token;
  bool ran = false;
  CancellationTokenRegistration registration;
  {
    CancellationTokenSource cts;
    token = cts.Token();
    registration = token.Register([&] { ran = true; });
    cts.Dispose();
    // Disposing twice is harmless; only using the source afterwards throws.
    cts.Dispose();
    EXPECT_THROW(cts.Cancel(), ObjectDisposedException);
    EXPECT_THROW(cts.Token(), ObjectDisposedException);
  }
  EXPECT_TRUE(token.CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());
  // Registering after the disposal is accepted, but no cancel can follow, so neither this callback
  // nor the earlier one runs.
  auto late = token.Register([&] { ran = true; });
  registration.Dispose();
  EXPECT_FALSE(ran);
}

TEST(CancellationTokenSource, TheLastHandleGoingDisposesAndTheTokenOutlivesIt) {
  CancellationToken token;
  {
    CancellationTokenSource cts;
    CancellationTokenSource copy = cts;
    copy.Cancel();
    // Cancelled through the copy and read through the original, which shows that the two share one
    // state. Both handles are gone at the closing brace.
    token = cts.Token();
  }
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTokenSource, ACallbackThatDropsTheLastHandleDoesNotPullTheStateAway) {
  // The callback destroys the only handle while Cancel is still walking the callbacks; no
  // token exists. Under the address sanitizer a freed state would be caught here.
  auto cts = std::make_unique<CancellationTokenSource>();
  std::vector<int> order;
  auto first = cts->Token().Register([&] { order.push_back(1); });
  // Being newest, this one runs first and drops the handle with the older callback still to come;
  // the order {2, 1} shows that the walk carried on to its end.
  auto second = cts->Token().Register([&] {
    order.push_back(2);
    cts.reset();
  });
  cts->Cancel();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(cts, nullptr);
}

TEST(CancellationTokenSource, CancelRacingDisposeNeverTouchesFreedState) {
  // Many rounds of Cancel and Dispose on two threads, with a third registering and
  // unregistering; run under the address and thread sanitizers.
  for (int round = 0; round < 300; ++round) {
    auto cts = std::make_shared<CancellationTokenSource>();
    CancellationToken token = cts->Token();
    std::atomic<int> calls{0};
    std::vector<CancellationTokenRegistration> registrations;
    for (int i = 0; i < 4; ++i) registrations.push_back(token.Register([&] { ++calls; }));
    std::atomic<bool> go{false};
    // The copy is made here, on the main thread, so the reset below cannot race with it. From then
    // on the two threads' copies are the only source handles.
    std::thread canceller([&, source = *cts]() mutable {
      while (!go) std::this_thread::yield();
      try {
        // If Dispose got in first, Cancel throws ObjectDisposedException, which is a valid outcome
        // of the race and not a failure.
        source.Cancel();
      } catch (const ObjectDisposedException&) {
      }
    });
    std::thread disposer([&, source = *cts]() mutable {
      while (!go) std::this_thread::yield();
      source.Dispose();
    });
    std::thread registrar([&] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < 4; ++i) {
        // Dropped at the end of each pass, so registering and unregistering both race with Cancel.
        // On a token already cancelled the callback runs at once.
        auto r = token.Register([&] { ++calls; });
      }
      registrations.clear();
    });
    cts.reset();
    go = true;
    canceller.join();
    disposer.join();
    registrar.join();
    // Four early and four late callbacks, at most once each, make 8 the ceiling; if Dispose wins,
    // none run and the count is 0.
    EXPECT_LE(calls.load(), 8);
    // Whichever won, the token agrees with itself and stays usable.
    if (token.IsCancellationRequested()) {
      EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    }
  }
}
