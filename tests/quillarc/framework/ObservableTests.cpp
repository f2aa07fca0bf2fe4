/*
 * Pins down how an Observable reports changes: a write that alters the value raises ValueChanged
 * with the old and the new value. On the main thread handlers run before SetValue returns, while a
 * write from another thread changes the value at once but leaves the notification in the
 * main-thread queue. Most tests therefore subscribe a recorder, write, drain the queue if the
 * write came from elsewhere, and compare the recorded pairs. The last test instead adds and
 * removes handlers from several threads while another one keeps writing.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LogCapture.hpp"
#include "TestSupport.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

using namespace Quillarc::Framework;
using QuillarcTests::LogCapture;

namespace {

// Old and new value of each raised change, in the order the handler received them.
template <typename T>
using Changes = std::vector<std::pair<T, T>>;

// The handler holds changes by reference, so the vector must live for as long as the cell can
// still raise. The returned handle matters only to a caller that wants to unsubscribe.
template <typename T>
Platform::EventHandle Record(IReadOnlyObservable<T>& cell, Changes<T>& changes) {
  return cell.ValueChanged().Add([&changes](const T& o, const T& n) { changes.emplace_back(o, n); });
}

class ObservableTest : public Testing::MainThreadTest {
 protected:
  LogCapture m_capture;
};

// Joining before returning means the write is finished, and its notification already queued, when
// the caller goes on. The checks that follow need no further waiting.
void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

}  // namespace

TEST_F(ObservableTest, FlagCellRaisesOnlyRealChanges) {
  Observable<bool> cell;
  Changes<bool> changes;
  Record(cell, changes);
  EXPECT_FALSE(cell.Value());
  cell.SetValue(false);
  EXPECT_TRUE(changes.empty());
  cell.SetValue(true);
  cell.SetValue(true);
  EXPECT_EQ(changes, (Changes<bool>{{false, true}}));
}

TEST_F(ObservableTest, WritesOnTheMainThreadRaiseBeforeTheyReturn) {
  Observable<int> cell;
  Changes<int> changes;
  Record(cell, changes);
  cell.SetValue(4);
  EXPECT_EQ(changes.size(), 1u);
  cell.SetValue(9);
  EXPECT_EQ(changes.size(), 2u);
  // A write is compared with the current value alone, so going back to 4 from 9 is a change even
  // though 4 was reported before.
  cell.SetValue(4);
  EXPECT_EQ(changes, (Changes<int>{{0, 4}, {4, 9}, {9, 4}}));
  EXPECT_EQ(Queue().Pending(), 0u);
}

TEST_F(ObservableTest, EqualityByValueForTextAndByIdentityForObjects) {
  Observable<std::string> text;
  Changes<std::string> textChanges;
  Record(text, textChanges);
  text.SetValue(std::string("lap"));
  // A separate string object with the same characters; comparing addresses would record a second
  // change here.
  std::string sameCharacters = "lap";
  text.SetValue(sameCharacters);
  EXPECT_EQ(textChanges.size(), 1u);

  Observable<std::shared_ptr<int>> object;
  Changes<std::shared_ptr<int>> objectChanges;
  Record(object, objectChanges);
  // A new cell already holds a null pointer, so this write changes nothing.
  object.SetValue(nullptr);
  EXPECT_TRUE(objectChanges.empty());
  auto first = std::make_shared<int>(1);
  object.SetValue(first);
  object.SetValue(std::make_shared<int>(1));
  EXPECT_EQ(objectChanges.size(), 2u) << "an equal but different object is a change";
}

TEST_F(ObservableTest, WorkerWriteIsRaisedLaterOnTheMainThreadWithItsOwnPair) {
  Observable<int> cell;
  Changes<int> changes;
  std::thread::id raisedOn;
  cell.ValueChanged().Add([&](const int& o, const int& n) {
    changes.emplace_back(o, n);
    raisedOn = std::this_thread::get_id();
  });
  OnAnotherThread([&] { cell.SetValue(1); });
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(cell.Value(), 1);
  // This write raises 1 to 2 at once while the worker's 0 to 1 is still queued. Handlers can thus
  // see changes out of write order, but each one keeps the pair that belonged to its own write.
  cell.SetValue(2);
  Queue().Drain();
  EXPECT_EQ(changes, (Changes<int>{{1, 2}, {0, 1}}));
  EXPECT_EQ(raisedOn, std::this_thread::get_id());
}

TEST_F(ObservableTest, HandlersAreReadWhenThePostedChangeRuns) {
  Observable<int> cell;
  Changes<int> early, late;
  auto earlyHandle = Record(cell, early);
  OnAnotherThread([&] { cell.SetValue(7); });
  // The queued change carries values and no list of handlers: the one removed before the drain
  // hears nothing, and the one added after the write receives 0 to 7.
  cell.ValueChanged().Remove(earlyHandle);
  Record(cell, late);
  Queue().Drain();
  EXPECT_TRUE(early.empty());
  EXPECT_EQ(late, (Changes<int>{{0, 7}}));
}

TEST_F(ObservableTest, HandlerSubscribedTwiceIsCalledTwiceUntilOneUnsubscription) {
  Observable<int> cell;
  int calls = 0;
  auto handler = [&](const int&, const int&) { ++calls; };
  auto first = cell.ValueChanged().Add(handler);
  // Each Add creates a subscription with its own handle. The first write makes two calls; after
  // one removal the second write adds one more, giving 3.
  cell.ValueChanged().Add(handler);
  cell.SetValue(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(cell.ValueChanged().Remove(first));
  EXPECT_FALSE(cell.ValueChanged().Remove(first));
  cell.SetValue(2);
  EXPECT_EQ(calls, 3);
}

TEST_F(ObservableTest, FailingHandlerIsLoggedAndTheOthersStillRun) {
  Observable<int> cell;
  std::vector<std::string> calls;
  cell.ValueChanged().Add([&](const int&, const int&) { calls.push_back("h1"); });
  cell.ValueChanged().Add([&](const int&, const int&) {
    calls.push_back("h2");
    throw std::runtime_error("handler broke");
  });
  cell.ValueChanged().Add([&](const int&, const int&) { calls.push_back("h3"); });
  // The exception is caught around each handler, so it reaches neither the writer nor h3, and the
  // new value stays in place.
  EXPECT_NO_THROW(cell.SetValue(5));
  EXPECT_EQ(cell.Value(), 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"h1", "h2", "h3"}));
  EXPECT_EQ(
      m_capture.Count("[QLA][Observable]: ValueChanged handler failed: std::runtime_error: handler broke"),
      1u);
}

TEST_F(ObservableTest, HandlerWritingTheCellRaisesTheNestedChangeAtOnce) {
  Observable<int> cell;
  std::vector<std::string> calls;
  cell.ValueChanged().Add([&](const int& o, const int& n) {
    calls.push_back("h1 " + std::to_string(o) + ">" + std::to_string(n));
    // The nested SetValue(2) notifies both handlers before it returns, and only then does the
    // outer raise go on to h2. So h2 sees 1>2 before 0>1. The test on n ends the recursion, as the
    // nested change arrives with n equal to 2.
    if (n == 1) cell.SetValue(2);
  });
  cell.ValueChanged().Add([&](const int& o, const int& n) {
    calls.push_back("h2 " + std::to_string(o) + ">" + std::to_string(n));
  });
  cell.SetValue(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"h1 0>1", "h1 1>2", "h2 1>2", "h2 0>1"}));
}

TEST_F(ObservableTest, ChangePostedForADestroyedCellIsDropped) {
  int calls = 0;
  {
    Observable<int> cell;
    cell.ValueChanged().Add([&](const int&, const int&) { ++calls; });
    // The cell goes out of scope right after this, with its change still queued; the later drain
    // must skip the change and not reach into the destroyed cell.
    OnAnotherThread([&] { cell.SetValue(1); });
  }
  Queue().Drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(ObservableTest, WritesFromManyThreadsFormOneUnbrokenChain) {
  Observable<int> cell;
  Changes<int> changes;
  Record(cell, changes);
  constexpr int kThreads = 4, kWrites = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Values are unique and never 0: thread 2 writes 2001 to 2250. Every write is thus a real
      // change, and each old value can occur only once. This holds while kWrites stays below 1000.
      for (int i = 1; i <= kWrites; ++i) cell.SetValue(t * 1000 + i);
    });
  for (auto& th : threads) th.join();
  Queue().Drain();
  ASSERT_EQ(changes.size(), static_cast<std::size_t>(kThreads * kWrites));
  std::map<int, int> next;
  // Indexes the changes by old value, because they need not be recorded in the order of the
  // writes. Following the links from 0 must use all 1000 of them and end at the cell's final
  // value.
  for (auto& [o, n] : changes) EXPECT_TRUE(next.emplace(o, n).second) << "two changes from " << o;
  int value = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    ASSERT_TRUE(next.count(value)) << "chain broken at " << value;
    value = next[value];
  }
  EXPECT_EQ(value, cell.Value());
}

TEST(Observable, SubscribersComeAndGoFromManyThreadsWhileItIsRaised) {
  MainThreadSynchronizationContext::ResetForTests();
  Observable<int> cell;
  // Handlers may run on the writer thread here, hence the atomic counter.
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 1; !stop; ++i) cell.SetValue(i);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        auto handle = cell.ValueChanged().Add([&](const int&, const int&) { ++calls; });
        cell.ValueChanged().Remove(handle);
      }
      // The 300 pairs above leave nothing behind, so this one subscription for each of the four
      // threads accounts for the final count of 4.
      cell.ValueChanged().Add([&](const int&, const int&) { ++calls; });
    });
  for (auto& th : threads) th.join();
  // Must be set before the join, because the writer loops until it sees it.
  stop = true;
  writer.join();
  EXPECT_EQ(cell.ValueChanged().Count(), 4u);
}
