/*
 * Queues callables and runs them with Drain, checking that nothing runs at Post, that order holds
 * per posting thread and that a throw goes to the reporter without stopping the drain. The last
 * test installs the queue as the current context for one scope and looks it up from another
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/core/MainThreadQueue.hpp"

using Platform::MainThreadQueue;
using Platform::SynchronizationContext;
using Platform::SynchronizationContextScope;

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrain) {
  MainThreadQueue queue;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) queue.Post([&seen, i] { seen.push_back(i); });
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(queue.Drain(), 5u);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThreadQueue, WorkPostedDuringDrainWaitsForNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
  queue.Post([&] {
    ++runs;
    // Posted while Drain runs, this item is left for the second call: runs is 1, then 2.
    queue.Post([&] { ++runs; });
  });
  queue.Drain();
  EXPECT_EQ(runs, 1);
  queue.Drain();
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ThrowingItemIsReportedAndOthersStillRun) {
  MainThreadQueue queue;
  int reported = 0;
  queue.SetErrorReporter([&](std::exception_ptr) { ++reported; });
  int runs = 0;
  queue.Post([&] { ++runs; });
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { ++runs; });
  queue.Drain();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(reported, 1);
}

TEST(MainThreadQueue, PostsFromManyThreadsKeepEachThreadsOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kPerThread = 1000;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // t and i are copied because the loops move on before the item runs. The vectors need no
      // lock, since items run in the one Drain after the joins.
      for (int i = 0; i < kPerThread; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  for (auto& th : threads) th.join();
  queue.Drain();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST(SynchronizationContext, CurrentIsPerThread) {
  MainThreadQueue queue;
  SynchronizationContextScope scope(&queue);
  EXPECT_EQ(SynchronizationContext::Current(), &queue);
  // Starts non-null so that the null expected below shows the thread's own lookup was stored.
  SynchronizationContext* other = &queue;
  std::thread([&] { other = SynchronizationContext::Current(); }).join();
  EXPECT_EQ(other, nullptr);
}
