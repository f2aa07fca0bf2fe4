/*
 * Exercises an event that keeps a list of handlers and calls them in the order they were added.
 * Add returns a handle, which Remove needs to find the handler again. The tests change the list
 * while it is being walked, from inside handlers and from other threads, and compare the two ways
 * of calling: Invoke lets an exception out, InvokeEach hands it to a callback and goes on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Event.hpp"

using Platform::Event;
using Platform::EventHandle;

TEST(Event, CallsHandlersInSubscriptionOrder) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event += [&](int v) { calls.push_back("b" + std::to_string(v)); };
  event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
  event(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
  EXPECT_EQ(event.Count(), 3u);
}

TEST(Event, RemoveByHandle) {
  Event<> event;
  int a = 0, b = 0;
  EventHandle ha = event.Add([&] { ++a; });
  event.Add([&] { ++b; });
  EXPECT_TRUE(event.Remove(ha));
  EXPECT_FALSE(event.Remove(ha));  // already gone
  EXPECT_FALSE(event.Remove(EventHandle{}));
  event.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // An empty handler is refused and gets an empty handle.
  EXPECT_FALSE(event.Add(nullptr));
  // The refused handler was not stored, so only the one that counts b is left.
  EXPECT_EQ(event.Count(), 1u);
  event.Clear();
  EXPECT_TRUE(event.Empty());
  event.Invoke();
  EXPECT_EQ(b, 1);
}

TEST(Event, HandlerRemovedDuringInvokeIsSkippedAndAddedOneWaits) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture them by reference and read them only when the
  // event is invoked.
  EventHandle second, self;
  event.Add([&] {
    calls.push_back("first");
    event.Remove(second);
    event.Add([&] { calls.push_back("late"); });
  });
  second = event.Add([&] { calls.push_back("second"); });
  self = event.Add([&] {
    calls.push_back("self");
    event.Remove(self);
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  calls.clear();
  // In this second call "second" and "self" are gone, and removing the stale handle again does
  // nothing. The handler added during the first call runs once, and the one added just now waits
  // for a third call.
  event.Invoke();
  // The late handler joined; "first" adds another each call.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, InvokePropagatesButInvokeEachShieldsTheOthers) {
  Event<> event;
  int before = 0, after = 0;
  event.Add([&] { ++before; });
  event.Add([] { throw std::runtime_error("handler failed"); });
  event.Add([&] { ++after; });
  // Invoke stops at the handler that throws: the one before it has run, the one after it has not.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);

  std::vector<std::string> errors;
  event.InvokeEach(
      [&](std::exception_ptr e) {
        try {
          // An exception_ptr cannot be read directly; it has to be thrown again to get at the
          // message.
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          errors.push_back(ex.what());
        }
      });
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"handler failed"}));
}

TEST(Event, ArgumentsReachEveryHandler) {
  Event<const std::string&, int> event;
  std::string seen;
  event.Add([&](const std::string& s, int n) { seen += s + std::to_string(n); });
  event.Add([&](const std::string& s, int n) { seen += s + std::to_string(n * 2); });
  event.InvokeEach([](std::exception_ptr) {}, "x", 2);
  EXPECT_EQ(seen, "x2x4");
}

TEST(Event, AddRemoveAndInvokeFromSeveralThreads) {
  Event<> event;
  std::atomic<int> calls{0};
  // Relaxed order is enough for a plain count, since the value is read only after the join.
  event.Add([&] { calls.fetch_add(1, std::memory_order_relaxed); });
  std::atomic<bool> stop{false};
  // The invoker runs at least once after the churn, however the threads are scheduled.
  std::thread invoker([&] {
    // Testing the flag after the call guarantees one Invoke even if stop is set before this thread
    // gets going.
    do event.Invoke();
    while (!stop.load());
  });
  std::vector<std::thread> churners;
  for (int t = 0; t < 3; ++t)
    churners.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        // Each thread removes the handler it added itself, so after the joins just the counting
        // handler remains.
        EventHandle h = event.Add([] {});
        event.Remove(h);
      }
    });
  for (auto& th : churners) th.join();
  stop = true;
  invoker.join();
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_GT(calls.load(), 0);
}
