/*
 * Checks that a gate holds at most one count of a semaphore and gives it back exactly once,
 * whether by Dispose, by leaving scope, by a move or by reuse. The tests read the semaphore's
 * count after each step, since a double release would show there as a count that is too high.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "quillarc/framework/threading/AutoReleaseGate.hpp"

using namespace Quillarc::Framework::Multithreading;

TEST(AutoReleaseGate, SecondGateOnAFullSemaphoreOwnsNothing) {
  CountingSemaphore semaphore(1);
  AutoReleaseGate first;
  ASSERT_TRUE(AutoReleaseGate::TryAcquire(semaphore, first));
  EXPECT_TRUE(first.IsAcquired());
  EXPECT_EQ(semaphore.CurrentCount(), 0);

  AutoReleaseGate second;
  EXPECT_FALSE(AutoReleaseGate::TryAcquire(semaphore, second));
  EXPECT_FALSE(second.IsAcquired());
  // A failed acquire leaves nothing to release; if this raised the count to 1, a third party could
  // enter while the first gate still holds it.
  second.Dispose();
  EXPECT_EQ(semaphore.CurrentCount(), 0);

  first.Dispose();
  EXPECT_EQ(semaphore.CurrentCount(), 1);
  first.Dispose();
  EXPECT_EQ(semaphore.CurrentCount(), 1) << "a gate releases once";
}

TEST(AutoReleaseGate, DefaultGateDisposesNothing) {
  AutoReleaseGate gate;
  EXPECT_FALSE(gate.IsAcquired());
  gate.Dispose();
}

TEST(AutoReleaseGate, ReleasesWhenTheScopeIsLeftOnEveryPath) {
  CountingSemaphore semaphore(1);
  auto guarded = [&](bool fail) {
    AutoReleaseGate gate;
    if (!AutoReleaseGate::TryAcquire(semaphore, gate)) return false;
    // Unwinding destroys the gate, so the count is back at 1 after the throw, just as after a
    // normal return.
    if (fail) throw 1;
    return true;
  };
  EXPECT_TRUE(guarded(false));
  EXPECT_EQ(semaphore.CurrentCount(), 1);
  EXPECT_THROW(guarded(true), int);
  EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AutoReleaseGate, MoveLeavesTheSourceOwningNothing) {
  CountingSemaphore semaphore(1);
  AutoReleaseGate original;
  ASSERT_TRUE(AutoReleaseGate::TryAcquire(semaphore, original));
  {
    AutoReleaseGate moved(std::move(original));
    EXPECT_TRUE(moved.IsAcquired());
    EXPECT_FALSE(original.IsAcquired());
    original.Dispose();
    EXPECT_EQ(semaphore.CurrentCount(), 0);

    AutoReleaseGate assigned;
    // Ownership passes on without the count changing. Of the three gates only this last one
    // releases at the closing brace, taking the count from 0 to 1 once.
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsAcquired());
    EXPECT_EQ(semaphore.CurrentCount(), 0);
  }
  EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AutoReleaseGate, ReusingAnOwningGateGivesItsCountBackFirst) {
  CountingSemaphore semaphore(1);
  AutoReleaseGate gate;
  ASSERT_TRUE(AutoReleaseGate::TryAcquire(semaphore, gate));
  // The semaphore is full at this point, so the call can succeed only because the gate returns its
  // own count before trying again.
  EXPECT_TRUE(AutoReleaseGate::TryAcquire(semaphore, gate));
  gate.Dispose();
  EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AutoReleaseGate, NeverMoreHoldersThanTheCountAcrossThreads) {
  CountingSemaphore semaphore(2);
  std::atomic<int> inside{0}, most{0}, entered{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        AutoReleaseGate gate;
        if (!AutoReleaseGate::TryAcquire(semaphore, gate)) continue;
        int now = ++inside;
        int seen = most.load();
        // Raises the maximum without losing another thread's update: a failed exchange reloads
        // seen, and the loop ends once the stored value is at least now.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        ++entered;
        // Comes before the gate's destructor, so inside does not count a thread that has already
        // released.
        --inside;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_LE(most.load(), 2);
  EXPECT_GT(entered.load(), 0);
  EXPECT_EQ(semaphore.CurrentCount(), 2);
}
