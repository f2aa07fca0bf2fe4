/*
 * Checks who gets called, when and on which thread as listeners are added, removed and dispatched
 * to. On the captured main thread calls and hooks run at once; from a worker they are posted and
 * wait until the queue is drained, while registration itself takes effect immediately. The
 * fixture's three recorders write to one shared log, so comparing that list checks both the set of
 * calls and their order. Handlers keep plain pointers to listeners, which is why so many cases
 * remove one between a dispatch and its delivery. The last tests run with no main thread captured
 * and also go through the service and system base classes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.hpp"
#include "TestSupport.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"

using namespace Quillarc::Framework;
using QuillarcTests::LogCapture;

namespace {

// The empty bodies let a listener override only what it needs. The signatures differ in how
// arguments must survive posting: a plain value, a string by reference, a shared object and a mix
// of six.
class IRaceListener {
 public:
  virtual ~IRaceListener() = default;
  virtual void OnLap(int lap) {}
  virtual void OnFinish(const std::string& name, bool won) {}
  virtual void OnShared(std::shared_ptr<std::string> text) {}
  virtual void OnSix(int a, bool b, LogLevel c, const std::string& d, LogLevel e, std::int64_t f) {}
};

// Writes each call as id, colon and payload. The log is held by reference and shared between
// recorders, so it must outlive them.
class Recorder : public IRaceListener {
 public:
  Recorder(std::string id, std::vector<std::string>& log) : m_id(std::move(id)), m_log(log) {}

  void OnLap(int lap) override {
    // Logged before the hook runs, so a throwing hook still leaves its entry and the entries of a
    // nested dispatch come after it.
    m_log.push_back(m_id + ":" + std::to_string(lap));
    m_threads.push_back(std::this_thread::get_id());
    if (onLap) onLap(lap);
  }
  void OnFinish(const std::string& name, bool won) override {
    m_log.push_back(m_id + ":" + name + (won ? "+" : "-"));
  }
  void OnShared(std::shared_ptr<std::string> text) override { m_log.push_back(m_id + ":" + *text); }
  void OnSix(int a, bool b, LogLevel c, const std::string& d, LogLevel e, std::int64_t f) override {
    m_log.push_back(m_id + ":" + std::to_string(a) + (b ? "T" : "F") + std::to_string(static_cast<int>(c)) +
                    d + std::to_string(static_cast<int>(e)) + std::to_string(f));
  }

  // Optional extra step for a test: throw, change registrations or dispatch again from inside the
  // call.
  std::function<void(int)> onLap;
  std::vector<std::thread::id> m_threads;

 private:
  std::string m_id;
  std::vector<std::string>& m_log;
};

// The log is declared ahead of the recorders, which bind a reference to it when they are built.
// The capture gives each test a freshly reset logger with the threshold at Debug.
class ListenerHandlerTest : public Testing::MainThreadTest {
 protected:
  LogCapture m_capture;
  std::vector<std::string> m_log;
  ListenerHandler<IRaceListener> m_handler;
  Recorder a{"a", m_log}, b{"b", m_log}, c{"c", m_log};
};

// Joins before returning, so whatever the work posts is already queued and the references it
// captured are still valid.
void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

}  // namespace

// Removing a and adding it again puts it at the end, so the order becomes b, c, a. An empty queue
// shows the calls were made directly.
TEST_F(ListenerHandlerTest, CallsListenersInRegistrationOrderAtOnceOnTheMainThread) {
  m_handler.AddListener(&a);
  m_handler.AddListener(&b);
  m_handler.AddListener(&c);
  m_handler.RemoveListener(&a);
  m_handler.AddListener(&a);
  m_handler.Dispatch<&IRaceListener::OnLap>(1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"b:1", "c:1", "a:1"}));
  EXPECT_EQ(Queue().Pending(), 0u);
  EXPECT_EQ(m_handler.ListenerCount(), 3);
}

// On the main thread an empty handler leaves nothing behind. From a worker one unit is queued all
// the same, since who is to be called is settled when it runs.
TEST_F(ListenerHandlerTest, DispatchWithoutListenersPostsOneEmptyUnitFromAnotherThread) {
  m_handler.Dispatch<&IRaceListener::OnLap>(1);
  EXPECT_EQ(Queue().Pending(), 0u);
  OnAnotherThread([&] { m_handler.Dispatch<&IRaceListener::OnLap>(1); });
  EXPECT_EQ(Queue().Pending(), 1u);
  Queue().Drain();
  EXPECT_TRUE(m_log.empty());
}

TEST_F(ListenerHandlerTest, FailingListenerIsLoggedAndTheOthersAreStillCalled) {
  // The recorder logs before it calls this, so b:2 appears although b fails, and c:2 shows the
  // loop went on.
  b.onLap = [](int) { throw std::runtime_error("flat tyre"); };
  m_handler.AddListener(&a);
  m_handler.AddListener(&b);
  m_handler.AddListener(&c);
  EXPECT_NO_THROW(m_handler.Dispatch<&IRaceListener::OnLap>(2));
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2", "b:2", "c:2"}));
  auto lines = m_capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  // With a start position of 0, rfind can match only at the very beginning, so this tests the
  // prefix. The text between the prefix and the method name is left unchecked.
  EXPECT_EQ(lines[0].text.rfind("[QLA][ListenerHandler]: call to ", 0), 0u) << lines[0].text;
  EXPECT_NE(lines[0].text.find("IRaceListener.OnLap failed: std::runtime_error: flat tyre"),
            std::string::npos)
      << lines[0].text;
  EXPECT_EQ(m_handler.ListenerCount(), 3) << "the failing listener stays registered";
}

// A callable has no method name to derive, so the caller supplies one for the error line; an empty
// name is reported as unknown.
TEST_F(ListenerHandlerTest, NamedCallsAndUnknownNames) {
  m_handler.AddListener(&a);
  m_handler.Dispatch(
      "IRaceListener.Custom", [](IRaceListener&, int) { throw std::logic_error("x"); }, 1);
  m_handler.Dispatch("", [](IRaceListener&) { throw std::logic_error("y"); });
  EXPECT_EQ(m_capture.Count("call to IRaceListener.Custom failed: std::logic_error: x"), 1u);
  EXPECT_EQ(m_capture.Count("call to unknown failed: std::logic_error: y"), 1u);
}

// An empty std::function and a null function pointer are both turned away before anything is
// posted. The count of 0 shows it, as even a dispatch without listeners would queue one unit from
// a worker.
TEST_F(ListenerHandlerTest, NullCallIsIgnored) {
  m_handler.AddListener(&a);
  std::function<void(IRaceListener&, int)> none;
  void (*nullFunction)(IRaceListener&) = nullptr;
  OnAnotherThread([&] {
    m_handler.Dispatch("none", none, 1);
    m_handler.Dispatch("none", nullFunction);
  });
  EXPECT_EQ(Queue().Pending(), 0u);
  m_handler.Dispatch("none", none, 1);
  EXPECT_TRUE(m_capture.Lines().empty());
}

// a removes c, which has not been called yet, so c is skipped. b removes itself in the middle of
// its own call, which still completes. In the second dispatch only a is left, and its repeated
// removal of c adds nothing to the log.
TEST_F(ListenerHandlerTest, AListenerRemovedDuringADispatchFinishesItsCallAndALaterOneIsSkipped) {
  m_handler.AddListener(&a);
  m_handler.AddListener(&b);
  m_handler.AddListener(&c);
  a.onLap = [&](int) { m_handler.RemoveListener(&c); };
  b.onLap = [&](int) { m_handler.RemoveListener(&b); };
  m_handler.Dispatch<&IRaceListener::OnLap>(1);
  // c was removed before its turn came: its owner may already have destroyed it.
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:1", "b:1"}));
  m_log.clear();
  m_handler.Dispatch<&IRaceListener::OnLap>(2);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2"}));
}

// A dispatch covers the listeners registered when it began, so b gets nothing for lap 1. The hook
// sees counts 1 and 2, which means it runs after the new listener is counted.
TEST_F(ListenerHandlerTest, ListenerAddedDuringADispatchWaitsForTheNextAndItsHookRunsAtOnce) {
  std::vector<int> countsInHook;
  m_handler.OnListenerAddedEvent.Add(
      [&](IRaceListener*) { countsInHook.push_back(m_handler.ListenerCount()); });
  m_handler.AddListener(&a);
  a.onLap = [&](int) {
    m_handler.AddListener(&b);
    EXPECT_EQ(countsInHook.size(), 2u) << "the hook ran before AddListener returned";
  };
  m_handler.Dispatch<&IRaceListener::OnLap>(1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:1"}));
  EXPECT_EQ(countsInHook, (std::vector<int>{1, 2}));
}

// A duplicate or null addition fires no hook, nor does removing null. Removing b does fire, though
// b was never registered, so a removal hook must not assume the listener was present.
TEST_F(ListenerHandlerTest, HooksRunOnlyAfterRealAdditionsAndAfterEveryRemoval) {
  std::vector<std::string> hooks;
  m_handler.OnListenerAddedEvent.Add(
      [&](IRaceListener* l) { hooks.push_back(l == &a ? "added a" : "added ?"); });
  m_handler.OnListenerRemovedEvent.Add(
      [&](IRaceListener* l) { hooks.push_back(l == &b ? "removed b" : "removed ?"); });
  m_handler.AddListener(&a);
  m_handler.AddListener(&a);
  m_handler.AddListener(nullptr);
  m_handler.RemoveListener(nullptr);
  m_handler.RemoveListener(&b);
  EXPECT_EQ(m_handler.ListenerCount(), 1);
  EXPECT_EQ(hooks, (std::vector<std::string>{"added a", "removed b"}));
}

// The failure is caught around the event as a whole, so the second callback is skipped and
// laterCallbacks stays 0; listeners in a dispatch, by contrast, are guarded one by one. The list
// changes before the hook runs, so neither the addition nor the removal is undone.
TEST_F(ListenerHandlerTest, FailingHookIsLoggedAndTheRegistrationStands) {
  int laterCallbacks = 0;
  m_handler.OnListenerAddedEvent.Add([](IRaceListener*) { throw std::runtime_error("hook broke"); });
  m_handler.OnListenerAddedEvent.Add([&](IRaceListener*) { ++laterCallbacks; });
  m_handler.OnListenerRemovedEvent.Add([](IRaceListener*) { throw std::runtime_error("hook broke"); });
  EXPECT_NO_THROW(m_handler.AddListener(&a));
  EXPECT_EQ(m_handler.ListenerCount(), 1);
  EXPECT_EQ(laterCallbacks, 0);
  EXPECT_NO_THROW(m_handler.RemoveListener(&a));
  EXPECT_EQ(m_handler.ListenerCount(), 0);
  EXPECT_EQ(
      m_capture.Count(
          "[QLA][ListenerHandler]: call to OnListenerAddedEvent failed: std::runtime_error: hook broke"),
      1u);
  EXPECT_EQ(
      m_capture.Count(
          "[QLA][ListenerHandler]: call to OnListenerRemovedEvent failed: std::runtime_error: hook broke"),
      1u);
}

TEST_F(ListenerHandlerTest, DispatchFromAWorkerUsesTheListenersAndArgumentsOfThatMoment) {
  m_handler.AddListener(&a);
  m_handler.AddListener(&b);
  auto shared = std::make_shared<std::string>("before");
  OnAnotherThread([&] {
    // The string is changed after the dispatch and gone once the worker ends, both before the
    // drain, so the posted call has to own a copy. That is why the log shows first and not
    // changed.
    std::string name = "first";
    m_handler.Dispatch<&IRaceListener::OnFinish>(name, true);
    name = "changed";
    m_handler.Dispatch<&IRaceListener::OnShared>(shared);
    *shared = "after";
  });
  m_handler.AddListener(&c);
  m_handler.RemoveListener(&b);
  EXPECT_TRUE(m_log.empty());
  Queue().Drain();
  // b was removed before the posted calls ran, c came too late. The shared object is not
  // copied, so its later change shows.
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:first+", "a:after"}));
}

TEST_F(ListenerHandlerTest, AListenerRemovedAndDestroyedBeforeAPostedDispatchRunsIsNeverCalled) {
  auto doomed = std::make_unique<Recorder>("doomed", m_log);
  m_handler.AddListener(&a);
  // The handler holds a bare pointer, so a posted call must look up the registration before it
  // touches the object.
  m_handler.AddListener(doomed.get());
  OnAnotherThread([&] { m_handler.Dispatch<&IRaceListener::OnLap>(1); });
  m_handler.RemoveListener(doomed.get());
  doomed.reset();  // calling it now would read freed memory
  Queue().Drain();
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:1"}));
}

// Comparing addresses alone would deliver lap 1 to the new registration. The posted call belongs
// to the old one, so lap 1 is dropped and lap 2 is the first to arrive.
TEST_F(ListenerHandlerTest, AListenerRemovedAndAddedAgainBeforeAPostedDispatchRunsWaitsForTheNext) {
  m_handler.AddListener(&a);
  OnAnotherThread([&] { m_handler.Dispatch<&IRaceListener::OnLap>(1); });
  m_handler.RemoveListener(&a);
  m_handler.AddListener(&a);  // a new registration, as a new object at the same address would be
  Queue().Drain();
  EXPECT_TRUE(m_log.empty());
  m_handler.Dispatch<&IRaceListener::OnLap>(2);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2"}));
}

TEST_F(ListenerHandlerTest, CallsAndHooksFromWorkersRunOnTheMainThread) {
  // A default thread id matches no running thread, so the comparison at the end also proves that
  // the hook ran.
  std::thread::id hookThread;
  m_handler.OnListenerAddedEvent.Add([&](IRaceListener*) { hookThread = std::this_thread::get_id(); });
  OnAnotherThread([&] {
    m_handler.AddListener(&a);
    m_handler.Dispatch<&IRaceListener::OnLap>(3);
  });
  EXPECT_EQ(m_handler.ListenerCount(), 1) << "registration itself is immediate";
  EXPECT_TRUE(m_log.empty());
  // Two units: one for the addition hook and one for the dispatch.
  EXPECT_EQ(Queue().Drain(), 2u);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:3"}));
  EXPECT_EQ(hookThread, std::this_thread::get_id());
  ASSERT_EQ(a.m_threads.size(), 1u);
  EXPECT_EQ(a.m_threads[0], std::this_thread::get_id());
}

// Order holds within the queue but not between it and direct calls. Lap 1 was sent first, yet lap
// 2 is delivered first, so a listener must not rely on send order across threads.
TEST_F(ListenerHandlerTest, MainThreadDispatchOvertakesAnEarlierPostedOne) {
  m_handler.AddListener(&a);
  OnAnotherThread([&] { m_handler.Dispatch<&IRaceListener::OnLap>(1); });
  m_handler.Dispatch<&IRaceListener::OnLap>(2);
  Queue().Drain();
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:2", "a:1"}));
}

// The inner dispatch reaches both listeners before the outer one moves on, so b sees lap 2 before
// lap 1. The check for lap 1 stops the recursion after one level.
TEST_F(ListenerHandlerTest, NestedDispatchRunsToItsEndFirst) {
  m_handler.AddListener(&a);
  m_handler.AddListener(&b);
  a.onLap = [&](int lap) {
    if (lap == 1) m_handler.Dispatch<&IRaceListener::OnLap>(2);
  };
  m_handler.Dispatch<&IRaceListener::OnLap>(1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}));
}

// The expected text joins 1, T, 1 for Info, d, 3 for Error and 1099511627776, which is 2 to the
// power of 40. That last value does not fit in 32 bits, so a narrowed argument would show.
TEST_F(ListenerHandlerTest, SixArguments) {
  m_handler.AddListener(&a);
  m_handler.Dispatch<&IRaceListener::OnSix>(1, true, LogLevel::Info, std::string("d"), LogLevel::Error,
                                            std::int64_t{1} << 40);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:1T1d31099511627776"}));
}

// The block ends with the hook still queued. Draining afterwards must neither run it nor reach
// into the destroyed handler.
TEST_F(ListenerHandlerTest, PostedHookOfAHandlerDestroyedMeanwhileIsDropped) {
  int hooks = 0;
  {
    ListenerHandler<IRaceListener> shortLived;
    shortLived.OnListenerAddedEvent.Add([&](IRaceListener*) { ++hooks; });
    OnAnotherThread([&] { shortLived.AddListener(&a); });
  }
  Queue().Drain();
  EXPECT_EQ(hooks, 0);
}

// A plain TEST, as the fixture works with a captured main thread. With none there is no queue to
// post to, so the worker makes the call itself and no drain is needed.
TEST(ListenerHandler, BeforeTheMainThreadIsCapturedEverythingRunsInline) {
  MainThreadSynchronizationContext::ResetForTests();
  std::vector<std::string> log;
  Recorder a("a", log);
  ListenerHandler<IRaceListener> handler;
  std::thread([&] {
    handler.AddListener(&a);
    handler.Dispatch<&IRaceListener::OnLap>(5);
  }).join();
  EXPECT_EQ(log, (std::vector<std::string>{"a:5"}));
}

// Each thread adds and removes its own recorder 200 times and finishes with one more addition, so
// exactly four must remain. A lost update in the shared list would change that count.
TEST(ListenerHandler, RegistrationAndDispatchFromManyThreads) {
  MainThreadSynchronizationContext::ResetForTests();
  ListenerHandler<IRaceListener> handler;
  std::vector<std::string> logs[4];
  std::vector<std::unique_ptr<Recorder>> recorders;
  for (int t = 0; t < 4; ++t) recorders.push_back(std::make_unique<Recorder>("r", logs[t]));
  std::vector<std::thread> threads;
  // The index is captured by value because the loop changes it while earlier threads are still
  // running.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        handler.AddListener(recorders[t].get());
        handler.RemoveListener(recorders[t].get());
        handler.ListenerCount();
      }
      handler.AddListener(recorders[t].get());
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(handler.ListenerCount(), 4);
}

namespace {

class ILapServiceListener {
 public:
  virtual ~ILapServiceListener() = default;
  virtual void OnLapCounted(int lap) {}
};

// Inherits the listener interface virtually so that LapService, which also derives from the
// listener base, has one such subobject and the base's registration methods serve calls made
// through this interface.
class ILapService : public virtual Services::IServiceWithListeners<ILapServiceListener> {
 public:
  virtual void Count(int lap) = 0;
};

// Life cycle calls are fixed stubs; only Count does work, passing the lap to the handler that the
// base class owns.
class LapService : public Services::ServiceWithListenerBase<ILapServiceListener>, public ILapService {
 public:
  std::string Name() const override { return "Laps"; }
  Services::ServiceType Type() const override { return Services::ServiceType::Tier; }
  Services::ServiceStatus Status() const override { return Services::ServiceStatus::Available; }
  Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  void Count(int lap) override { Listeners().Dispatch<&ILapServiceListener::OnLapCounted>(lap); }
};

// Counterpart for systems. Listening reads the handler's count, which lets the test see that a
// duplicate addition was ignored.
class LapSystem : public Systems::SystemWithListenerBase<ILapServiceListener> {
 public:
  std::string Name() const override { return "Laps"; }
  Systems::SystemType Type() const override { return Systems::SystemType::Tier; }
  Systems::SystemStatus Status() const override { return Systems::SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry&, Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  void Count(int lap) { Listeners().Dispatch<&ILapServiceListener::OnLapCounted>(lap); }
  int Listening() const { return Listeners().ListenerCount(); }
};

struct LapListener : ILapServiceListener {
  std::vector<int> laps;
  void OnLapCounted(int lap) override { laps.push_back(lap); }
};

}  // namespace

// Lap 2 is sent after the removal and never arrives. The same listener is then added twice to the
// system but counted once, so lap 3 comes a single time and the list ends as 1, 3.
TEST(ListenerBases, ServiceAndSystemForwardRegistrationToTheirHandler) {
  MainThreadSynchronizationContext::ResetForTests();
  LapService service;
  ILapService& asInterface = service;
  LapListener listener;
  asInterface.AddListener(&listener);
  asInterface.Count(1);
  asInterface.RemoveListener(&listener);
  asInterface.Count(2);
  EXPECT_EQ(listener.laps, (std::vector<int>{1}));

  LapSystem system;
  Systems::ISystemWithListeners<ILapServiceListener>& asContract = system;
  asContract.AddListener(&listener);
  asContract.AddListener(&listener);
  EXPECT_EQ(system.Listening(), 1);
  system.Count(3);
  EXPECT_EQ(listener.laps, (std::vector<int>{1, 3}));
}
