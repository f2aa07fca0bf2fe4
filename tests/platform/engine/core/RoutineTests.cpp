/*
 * Drives coroutines through a test engine frame by frame and checks when each wait lets them go on
 * and what ends them. A routine given to StartCoroutine runs at once to its first wait that holds,
 * then moves on during Tick, writing to a log, flag or counter that the test compares. Flags and
 * counters are locals of the test, passed by reference, so a routine that uses them must be
 * finished or freed before the test body returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/RoutineScheduler.hpp"
#include "platform/engine/core/Time.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

class Host : public Behaviour {
 public:
  std::function<void()> onLateUpdate;

 protected:
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Counts its own frames' lives, so a test sees that a stopped routine's locals are freed.
struct Sentinel {
  explicit Sentinel(int& alive) : m_alive(alive) { ++m_alive; }
  ~Sentinel() { --m_alive; }
  // The int must outlive the routine frame holding this object, since the destructor writes to it.
  // A copy would upset the count: the implicit copy constructor adds nothing, yet the copy's
  // destructor subtracts one.
  int& m_alive;
};

class RoutineTest : public EngineTest {
 protected:
  // Members initialise in declaration order, so object must stay ahead of host, whose initialiser
  // uses it.
  GameObject& object = GameObject::Create("Host");
  Host& host = object.AddComponent<Host>();
};

Routine WaitScaled(float seconds, bool& done) {
  co_await WaitForSeconds{seconds};
  done = true;
}
Routine WaitReal(float seconds, bool& done) {
  co_await WaitForSecondsRealtime{seconds};
  done = true;
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
  bool scaled = false, real = false;
  host.StartCoroutine(WaitScaled(1.0f, scaled));
  host.StartCoroutine(WaitReal(1.0f, real));
  // One second takes 60 ticks here, 1/60 s each on both clocks: 59 fall short and the next
  // completes both waits.
  Tick(59);
  EXPECT_FALSE(scaled);
  EXPECT_FALSE(real);
  Tick();
  EXPECT_TRUE(scaled);
  EXPECT_TRUE(real);

  scaled = real = false;
  host.StartCoroutine(WaitScaled(0.5f, scaled));
  host.StartCoroutine(WaitReal(0.5f, real));
  Time::SetTimeScale(0.0f);
  // 120 ticks are two real seconds but no scaled time, so the scaled wait still has its full 0.5 s
  // left and needs the 30 ticks after the scale returns to 1.
  Tick(120);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  Tick(30);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
  bool done = false;
  host.StartCoroutine(WaitScaled(0.0f, done));
  EXPECT_FALSE(done);
  Tick();
  EXPECT_TRUE(done);
}

Routine Steps(Log& log) {
  log.push_back("step 0");
  co_await WaitForNextFrame{};
  log.push_back("step 1 frame " + std::to_string(Time::frameCount()));
  co_await WaitForNextFrame{};
  log.push_back("step 2 frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, StartRunsAtOnceThenOneStepPerFrame) {
  RoutineHandle handle = host.StartCoroutine(Steps(log));
  EXPECT_EQ(log, (Log{"step 0"}));
  EXPECT_TRUE(handle.IsRunning());
  Tick(3);
  EXPECT_EQ(log, (Log{"step 0", "step 1 frame 1", "step 2 frame 2"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(engine->routines().Count(), 0u);
}

Routine UntilThenWhile(int& counter, Log& log) {
  co_await WaitUntil{[&] { return counter >= 3; }};
  log.push_back("until at " + std::to_string(counter));
  co_await WaitWhile{[&] { return counter < 5; }};
  log.push_back("while at " + std::to_string(counter));
  co_await WaitUntil{[] { return true; }};
  log.push_back("already true: no frame lost");
}

TEST_F(RoutineTest, PredicatesAreAskedOncePerFrame) {
  int counter = 0;
  host.StartCoroutine(UntilThenWhile(counter, log));
  for (int frame = 0; frame < 6; ++frame) {
    // Raised before the tick, so the predicates see 1 to 6 in turn: the first wait ends at 3, the
    // second holds through 4 and ends at 5.
    ++counter;
    Tick();
  }
  EXPECT_EQ(log, (Log{"until at 3", "while at 5", "already true: no frame lost"}));
}

Routine EndOfFrame(Log& log) {
  co_await WaitForEndOfFrame{};
  log.push_back("end of frame");
  co_await WaitForEndOfFrame{};
  log.push_back("end of next frame");
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateOfTheSameFrame) {
  host.onLateUpdate = [&] { log.push_back("late " + std::to_string(Time::frameCount())); };
  // Uses up frame 1 so that the routine starts between frames. Its first wait ends after frame 2's
  // LateUpdate, and the second, begun at that point, lasts until the end of frame 3.
  Tick();
  host.StartCoroutine(EndOfFrame(log));
  Tick(2);
  EXPECT_EQ(log, (Log{"late 1", "late 2", "end of frame", "late 3", "end of next frame"}));
}

Routine Child(Log& log, int frames) {
  log.push_back("child begins");
  for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
  log.push_back("child ends");
}
Routine Parent(Log& log) {
  log.push_back("parent begins");
  co_await Child(log, 2);
  log.push_back("parent after child, frame " + std::to_string(Time::frameCount()));
  co_await Child(log, 0);
  log.push_back("parent after quick child");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
  host.StartCoroutine(Parent(log));
  EXPECT_EQ(log, (Log{"parent begins", "child begins"}));
  Tick(2);
  EXPECT_EQ(log, (Log{"parent begins", "child begins", "child ends", "parent after child, frame 2", "child begins",
                      "child ends", "parent after quick child"}));
}

Routine ThrowingChild() {
  co_await WaitForNextFrame{};
  throw std::runtime_error("child failed");
}
Routine CatchingParent(Log& log) {
  try {
    // The child's exception comes out of this co_await, so an ordinary catch handles it and the
    // console gets no error for it.
    co_await ThrowingChild();
  } catch (const std::exception& e) {
    log.push_back(std::string("caught ") + e.what());
  }
  co_await WaitForNextFrame{};
  log.push_back("parent goes on");
}
Routine Thrower(Log& log) {
  co_await WaitForNextFrame{};
  throw std::runtime_error("routine failed");
  log.push_back("never");
}

TEST_F(RoutineTest, ExceptionsReachTheAwaitingRoutineOrAreLoggedAndEndIt) {
  host.StartCoroutine(CatchingParent(log));
  RoutineHandle thrower = host.StartCoroutine(Thrower(log));
  Tick(2);
  EXPECT_EQ(log, (Log{"caught child failed", "parent goes on"}));
  EXPECT_FALSE(thrower.IsRunning());
  EXPECT_TRUE(console.Contains(LogType::Error, "unhandled exception: routine failed"));
  EXPECT_EQ(console.Errors().size(), 1u);
}

Routine Forever(int& alive, int& steps) {
  // Lives in the coroutine frame. The loop has no exit, so the destructor runs when the frame is
  // destroyed from outside.
  Sentinel sentinel(alive);
  for (;;) {
    co_await WaitForNextFrame{};
    ++steps;
  }
}

TEST_F(RoutineTest, StopByHandleAndStopAllFreeTheFrames) {
  int alive = 0, a = 0, b = 0, c = 0;
  RoutineHandle first = host.StartCoroutine(Forever(alive, a));
  host.StartCoroutine(Forever(alive, b));
  Host& other = GameObject::Create("Other").AddComponent<Host>();
  RoutineHandle foreign = other.StartCoroutine(Forever(alive, c));
  EXPECT_EQ(alive, 3);
  Tick();
  host.StopCoroutine(foreign);
  EXPECT_TRUE(foreign.IsRunning()) << "a behaviour stops only its own routines";
  host.StopCoroutine(first);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(alive, 2);
  Tick();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  host.StopAllCoroutines();
  EXPECT_EQ(alive, 1);
  Tick();
  // The other host's routine went through all three ticks, untouched by the stop calls on host.
  EXPECT_EQ(c, 3);
  host.StopCoroutine(RoutineHandle{});
  engine.reset();  // the other routine still runs and counts into this test's locals
  EXPECT_EQ(alive, 0);
}

// self is a reference because the handle is assigned after StartCoroutine returns, when the body
// has already run to its first wait. Without that wait, self would be read while still empty.
Routine StopsItself(Host& host, RoutineHandle& self, Log& log) {
  co_await WaitForNextFrame{};
  host.StopCoroutine(self);
  log.push_back("goes on to its next wait");
  co_await WaitForNextFrame{};
  log.push_back("never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  RoutineHandle self;
  self = host.StartCoroutine(StopsItself(host, self, log));
  Tick(3);
  EXPECT_EQ(log, (Log{"goes on to its next wait"}));
  EXPECT_FALSE(self.IsRunning());
}

Routine TouchesOwner(Host& owner, int& alive, int& steps) {
  Sentinel sentinel(alive);
  for (;;) {
    co_await WaitForNextFrame{};
    owner.SetName("still here");  // would be a use after free once the owner is gone
    ++steps;
  }
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrItsDeactivationButNotWhenDisabled) {
  int alive = 0, steps = 0;
  host.StartCoroutine(TouchesOwner(host, alive, steps));
  Tick();
  host.SetEnabled(false);
  Tick();
  EXPECT_EQ(steps, 2) << "disabling the behaviour does not stop its routines";

  object.SetActive(false);
  // Freed within SetActive itself, with no tick between. Reactivating does not bring the routine
  // back, so the one started below takes steps from 2 to 3.
  EXPECT_EQ(alive, 0) << "deactivating the object does";
  Tick();
  EXPECT_EQ(steps, 2);
  object.SetActive(true);
  host.SetEnabled(true);

  host.StartCoroutine(TouchesOwner(host, alive, steps));
  Tick();
  EXPECT_EQ(steps, 3);
  Object::Destroy(&object);
  Tick();
  EXPECT_EQ(steps, 4) << "the owner lives until the end of the frame, and so does its routine";
  EXPECT_EQ(alive, 0);
  Tick();
  EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, OwnerDestroyedByItsOwnRoutineNeverRunsItAgain) {
  int alive = 0, steps = 0;
  // Takes parameters instead of captures: a coroutine lambda's captures stay in the closure, while
  // its parameters are stored in the frame.
  auto selfDestruct = [](GameObject& object, int& alive, int& steps) -> Routine {
    Sentinel sentinel(alive);
    co_await WaitForNextFrame{};
    ++steps;
    // Destroys the owner while its routine is running, so the frame has to last until the next
    // wait. The second increment is not reached and steps stays 1.
    Object::DestroyImmediate(&object);
    co_await WaitForNextFrame{};
    ++steps;
  };
  host.StartCoroutine(selfDestruct(object, alive, steps));
  Tick(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  object.SetActive(false);
  int alive = 0, steps = 0;
  RoutineHandle handle = host.StartCoroutine(Forever(alive, steps));
  EXPECT_FALSE(handle);
  EXPECT_EQ(alive, 0) << "the routine body never ran";
  EXPECT_TRUE(console.Contains(LogType::Error, "inactive"));
}

struct Operation final : IWaitable {
  bool done = false;
  bool keepWaiting() const override { return !done; }
};
// Needs no IWaitable base, just a keepWaiting member. The count sits behind a pointer so that the
// const method can lower it and a copy would share it.
struct DuckWaitable {
  int* framesLeft;
  bool keepWaiting() const { return --*framesLeft > 0; }
};

Routine WaitOnOperations(std::shared_ptr<Operation> shared, Operation& byReference, Log& log) {
  co_await shared;
  log.push_back("shared done");
  co_await byReference;
  log.push_back("reference done");
  int framesLeft = 3;
  // Asked at once on the await, then once per frame: 3 drops to 2 in the tick that logged the
  // lines above, to 1 in the next, and to 0 in the one after, which ends the wait.
  co_await DuckWaitable{&framesLeft};
  log.push_back("duck done");
}

TEST_F(RoutineTest, WaitablesAreAskedEachFrame) {
  auto shared = std::make_shared<Operation>();
  Operation local;
  host.StartCoroutine(WaitOnOperations(shared, local, log));
  Tick(2);
  EXPECT_TRUE(log.empty());
  shared->done = true;
  local.done = true;
  Tick();
  EXPECT_EQ(log, (Log{"shared done", "reference done"})) << "an operation already done costs no frame";
  Tick(2);
  EXPECT_EQ(log, (Log{"shared done", "reference done", "duck done"}));
}

Routine WaitForOther(RoutineHandle other, Log& log) {
  co_await other;
  log.push_back("other ended at frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitingOnAHandleEndsWhenThatRoutineEnds) {
  RoutineHandle child = host.StartCoroutine(Child(log, 3));
  host.StartCoroutine(WaitForOther(child, log));
  // The child's three waits end on frame 3 and the waiting routine goes on in that same frame, so
  // the fourth tick adds nothing.
  Tick(4);
  EXPECT_EQ(log, (Log{"child begins", "child ends", "other ended at frame 3"}));
}

TEST_F(RoutineTest, RoutinesLeftAtShutdownAreFreed) {
  int alive = 0, steps = 0;
  host.StartCoroutine(Forever(alive, steps));
  // Ends the engine while alive is still in scope, because the sentinel's destructor writes to it.
  engine.reset();
  EXPECT_EQ(alive, 0);
}

}  // namespace
