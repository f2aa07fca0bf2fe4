/*
 * Pins down the life of objects and their components: when each callback runs, in what order, and
 * what happens when something is disabled, moved, destroyed or throws in the middle of a frame.
 * Recorder components write each callback to the fixture's log, and their on... members let a test
 * act from inside a callback. Later tests compare searches by type, name and path with known
 * answers, check that Ref handles notice the death of their target, and take whole engines down.
 * Destroy only marks an object, so a Tick has to follow before its teardown can be seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

class LifecycleTest : public EngineTest {
 protected:
  Recorder& Add(GameObject& object, const std::string& name) { return object.AddComponent<Recorder>(log, name); }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderWithinAndAcrossFrames) {
  GameObject& object = GameObject::Create("A");
  Add(object, "a");
  Add(object, "b");
  // Awake and OnEnable run inside AddComponent, so a has finished both before b exists.
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();

  Tick();
  // Phases go across all behaviours: every Start comes before the first Update, and every Update
  // before the first LateUpdate.
  EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  log.clear();

  Tick();
  EXPECT_EQ(log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  log.clear();

  Object::Destroy(&object);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  Tick();
  // Both behaviours are disabled before either gets OnDestroy, so in OnDisable a behaviour can
  // still count on its neighbours.
  EXPECT_EQ(log, (Log{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}))
      << "an object destroyed outside Update is torn down in the next frame's destruction phase, "
         "without further updates";
}

TEST_F(LifecycleTest, UpdateFollowsCreationOrderAcrossObjects) {
  GameObject& first = GameObject::Create("First");
  GameObject& second = GameObject::Create("Second");
  // Components are added across the objects in turn, because the order of calls follows the
  // creation of the components. Grouping by object would give f1 first, or s1 and s2 side by side.
  Add(second, "s1");
  Add(first, "f1");
  Add(second, "s2");
  Tick();
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"s1.Update", "f1.Update", "s2.Update", "s1.LateUpdate", "f1.LateUpdate", "s2.LateUpdate"}));
}

// Behaviours that override only one of Update and LateUpdate, or neither: the engine drops
// the calls that would reach the base, and keeps every overridden one, frame after frame,
// through a disable and re-enable and in a subclass of an overriding class.
class UpdateOnly : public Behaviour {
 public:
  UpdateOnly(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

 protected:
  void Update() override { m_log.push_back(m_name + ".Update"); }
  Log& m_log;
  std::string m_name;
};
class LateUpdateOnly : public Behaviour {
 public:
  LateUpdateOnly(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

 protected:
  void LateUpdate() override { m_log.push_back(m_name + ".LateUpdate"); }
  Log& m_log;
  std::string m_name;
};
// Overrides nothing itself. An engine that looked for Update only in the final class would wrongly
// drop its calls.
class UpdateOnlyChild : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
};
class Neither : public Behaviour {};

TEST_F(LifecycleTest, OverriddenUpdatesKeepRunningBesideBehavioursWithout) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Neither>();
  auto& update = object.AddComponent<UpdateOnly>(log, "u");
  object.AddComponent<LateUpdateOnly>(log, "l");
  object.AddComponent<Neither>();
  object.AddComponent<UpdateOnlyChild>(log, "c");
  const Log frame{"u.Update", "c.Update", "l.LateUpdate"};
  // Several frames, because a call that reaches the base can only be dropped once it has been made
  // or checked; the overridden ones must survive that.
  for (int i = 0; i < 3; ++i) {
    log.clear();
    Tick();
    EXPECT_EQ(log, frame) << "frame " << i;
  }
  update.SetEnabled(false);
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"c.Update", "l.LateUpdate"}));
  update.SetEnabled(true);
  log.clear();
  Tick();
  EXPECT_EQ(log, frame);

  // Behaviours that go and come keep the rest in creation order.
  Object::Destroy(&update);
  Object::Destroy(object.GetComponent<Neither>());
  GameObject& other = GameObject::Create("B");
  // The LateUpdate class is added before the Update class, so the two phases each have to keep a
  // creation order of their own.
  other.AddComponent<LateUpdateOnly>(log, "l2");
  other.AddComponent<UpdateOnly>(log, "u2");
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"c.Update", "u2.Update", "l.LateUpdate", "l2.LateUpdate"}));
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"c.Update", "u2.Update", "l.LateUpdate", "l2.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& object = GameObject::Create("A");
  Recorder& spawner = Add(object, "spawner");
  bool added = false;
  // The flag limits this to one addition; without it each frame would add another component.
  spawner.onUpdate = [&] {
    if (!added) {
      added = true;
      Add(object, "late");
    }
  };
  Tick();
  // "late" wakes at once inside AddComponent, but the Start phase of this frame is over. Without a
  // Start it gets neither Update nor LateUpdate.
  EXPECT_EQ(log, (Log{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update", "late.Awake",
                      "late.OnEnable", "spawner.LateUpdate"}));
  log.clear();
  Tick();
  // late.Start comes ahead of spawner.Update, since the Start phase is finished before any Update.
  EXPECT_EQ(log, (Log{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  GameObject& object = GameObject::Create("A");
  object.SetActive(false);
  Recorder& recorder = Add(object, "r");
  recorder.SetEnabled(false);
  Tick();
  EXPECT_TRUE(log.empty()) << "nothing wakes on an inactive object";

  // Two switches are in play: the object's activity decides on Awake, the behaviour's own enabled
  // flag on OnEnable and everything after it.
  object.SetActive(true);
  EXPECT_EQ(log, (Log{"r.Awake"}));
  Tick();
  EXPECT_EQ(log, (Log{"r.Awake"})) << "a disabled behaviour neither starts nor updates";

  // OnEnable runs right inside SetEnabled, while Start waits for the next frame and then comes
  // just before the first Update.
  recorder.SetEnabled(true);
  Tick();
  EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  log.clear();

  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnEnable"})) << "Start never runs twice";
}

// The frame phases skip what is disabled: one enabled in a phase by another's callback still
// gets the calls of the phase that an enabled one in its place would, in creation order, and
// one enabled between frames is called from the next.
TEST_F(LifecycleTest, BehavioursEnabledDuringAFrameAreCalledWhereTheirPlaceComes) {
  struct Case {
    const char* what;
    bool startedBefore;  // the switched ones ran a frame before they were disabled
    // Names the callback of the middle recorder from which the other two are switched on.
    std::function<void()> Recorder::*hook;
    Log frame;
  };
  // "before" sits ahead of the switcher and "after" behind it. Enabled during Start, "after" is
  // still reached, but "before" is passed over and, not having started, gets no updates this
  // frame. Enabled during Update, neither has had a Start, so both wait. If they started in an
  // earlier frame, "before" misses only the phase under way and is back for LateUpdate, while
  // "after" misses nothing.
  const std::vector<Case> cases{
      {"in Start, not yet started", false, &Recorder::onStart,
       {"switch.Start", "after.Start", "switch.Update", "after.Update", "switch.LateUpdate", "after.LateUpdate"}},
      {"in Update, not yet started", false, &Recorder::onUpdate, {"switch.Start", "switch.Update", "switch.LateUpdate"}},
      {"in Update, started before", true, &Recorder::onUpdate,
       {"switch.Update", "after.Update", "before.LateUpdate", "switch.LateUpdate", "after.LateUpdate"}},
      {"in LateUpdate, started before", true, &Recorder::onLateUpdate, {"switch.Update", "switch.LateUpdate", "after.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& object = GameObject::Create("A");
    Recorder& before = Add(object, "before");
    Recorder& switcher = Add(object, "switch");
    Recorder& after = Add(object, "after");
    if (c.startedBefore) Tick();
    before.SetEnabled(false);
    after.SetEnabled(false);
    object.AddComponent<Neither>();  // the lists are made again, without the two
    if (c.startedBefore) Tick();
    bool done = false;
    // The callback would fire again in the next frame; done keeps the switching to a single time.
    switcher.*c.hook = [&] {
      if (done) return;
      done = true;
      before.SetEnabled(true);
      after.SetEnabled(true);
    };
    log.clear();
    Tick();
    // OnEnable runs within the switching callback and belongs to no phase, so it is filtered out
    // before the comparison.
    Log calls;
    for (const std::string& line : log)
      if (line.find("OnEnable") == std::string::npos) calls.push_back(line);
    EXPECT_EQ(calls, c.frame);
    log.clear();
    Tick();
    if (c.startedBefore)
      EXPECT_EQ(log, (Log{"before.Update", "switch.Update", "after.Update", "before.LateUpdate", "switch.LateUpdate",
                          "after.LateUpdate"}));
    else
      EXPECT_EQ(log.front(), "before.Start") << "one passed over starts the next frame";
    // Removed at once so that the next case starts without these recorders, whose callback also
    // refers to locals of this iteration.
    Object::DestroyImmediate(&object);
  }

  // Enabled between frames, after the lists were made: called from the next frame on.
  GameObject& object = GameObject::Create("B");
  Recorder& first = Add(object, "first");
  Recorder& second = Add(object, "second");
  Tick();
  first.SetEnabled(false);
  object.AddComponent<Neither>();
  Tick();
  log.clear();
  // Both switches act at once, so their two entries come before anything the frame logs.
  first.SetEnabled(true);
  second.SetEnabled(false);
  Tick();
  EXPECT_EQ(log, (Log{"first.OnEnable", "second.OnDisable", "first.Update", "first.LateUpdate"}));
}

// A behaviour that leaves the Update calls while it has nothing to do, and comes back.
class Napper final : public Recorder {
 public:
  using Recorder::Recorder;
  using Behaviour::WantLateUpdates;
  using Behaviour::WantUpdates;
};

TEST_F(LifecycleTest, BehavioursThatLeaveTheUpdatesComeBackWhereTheirPlaceIs) {
  GameObject& object = GameObject::Create("A");
  Recorder& before = Add(object, "before");
  Napper& napper = object.AddComponent<Napper>(log, "nap");
  Recorder& after = Add(object, "after");
  // Leaves from inside its own Update, that is, while the engine is walking the very list it drops
  // out of.
  napper.onUpdate = [&] { napper.WantUpdates(false); };
  Tick(2);
  log.clear();
  Tick();
  // Only the Update calls are given up; nap.LateUpdate goes on as before.
  EXPECT_EQ(log, (Log{"before.Update", "after.Update", "before.LateUpdate", "nap.LateUpdate", "after.LateUpdate"}));

  // Back between frames, from the next frame on.
  napper.onUpdate = nullptr;
  napper.WantUpdates(true);
  log.clear();
  Tick();
  // Index 1 is the place between "before" and "after": coming back does not put it at the end.
  EXPECT_EQ(log.at(1), "nap.Update");

  // Back during the Update phase: called this frame if the walk has not passed it yet.
  struct Case {
    Recorder* waker;
    Log updates;
  };
  for (const Case& c : {Case{&before, {"before.Update", "nap.Update", "after.Update"}},
                        Case{&after, {"before.Update", "after.Update"}}}) {
    napper.onUpdate = [&] { napper.WantUpdates(false); };
    // Each case needs the napper asleep first, so this frame lets it run once and leave.
    Tick();
    napper.onUpdate = nullptr;
    bool woken = false;
    c.waker->onUpdate = [&] {
      // Wakes it a single time. The napper must then stay listed on its own in the following
      // frame, without being asked again.
      if (!std::exchange(woken, true)) napper.WantUpdates(true);
    };
    log.clear();
    Tick();
    Log updates;
    for (const std::string& line : log)
      if (line.ends_with(".Update")) updates.push_back(line);
    EXPECT_EQ(updates, c.updates) << (c.waker == &before ? "woken before its place" : "woken after it");
    log.clear();
    Tick();
    EXPECT_EQ(log.at(1), "nap.Update") << "listed again for the frames after";
    // The callback refers to woken, which ends with this iteration, so it has to be taken off
    // before the next Tick.
    c.waker->onUpdate = nullptr;
  }

  // Disabled and enabled again, it stays out until it asks.
  napper.onUpdate = [&] { napper.WantUpdates(false); };
  Tick();
  // Enabling puts a behaviour back into the phases, but the wish to stay out of Update is kept
  // separately and has to survive it.
  napper.SetEnabled(false);
  napper.SetEnabled(true);
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"before.Update", "after.Update", "before.LateUpdate", "nap.LateUpdate", "after.LateUpdate"}));
}

TEST_F(LifecycleTest, BehavioursThatLeaveTheLateUpdatesKeepTheirUpdatesAndComeBackInPlace) {
  GameObject& object = GameObject::Create("A");
  Recorder& before = Add(object, "before");
  Napper& napper = object.AddComponent<Napper>(log, "nap");
  Add(object, "after");
  // Asked for before the first frame, so the request already holds when the behaviour starts.
  napper.WantLateUpdates(false);
  Tick();
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"before.Update", "nap.Update", "after.Update", "before.LateUpdate", "after.LateUpdate"}));

  // Back during the frame, before the late phase: called in this frame's, in its place.
  before.onUpdate = [&] { napper.WantLateUpdates(true); };
  log.clear();
  Tick();
  before.onUpdate = nullptr;
  EXPECT_EQ(log, (Log{"before.Update", "nap.Update", "after.Update", "before.LateUpdate", "nap.LateUpdate",
                      "after.LateUpdate"}));

  // Out again from inside its own late call, and it stays out once disabled and enabled.
  napper.onLateUpdate = [&] { napper.WantLateUpdates(false); };
  // This frame still contains one nap.LateUpdate, the one that makes it leave; the check comes a
  // frame later.
  Tick();
  napper.onLateUpdate = nullptr;
  napper.SetEnabled(false);
  napper.SetEnabled(true);
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"before.Update", "nap.Update", "after.Update", "before.LateUpdate", "after.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActivePropagatesToChildrenAndKeepsTheirOwnFlags) {
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", root.transform());
  GameObject& hidden = GameObject::Create("Hidden", child.transform());
  hidden.SetActive(false);
  Add(root, "root");
  Add(child, "child");
  // The object is inactive, so this recorder does not wake yet and will still owe its Awake when
  // the root comes back.
  Add(hidden, "hidden");
  log.clear();

  root.SetActive(false);
  // "hidden" is not mentioned: it was never enabled, so there is nothing to disable.
  EXPECT_EQ(log, (Log{"root.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  log.clear();

  // Only the object's own flag changes here. It takes effect later, when the root is activated.
  hidden.SetActive(true);
  EXPECT_TRUE(log.empty()) << "an object under an inactive parent stays inactive in the hierarchy";
  EXPECT_FALSE(hidden.activeInHierarchy());

  root.SetActive(true);
  // Parents come before children. "hidden" wakes now for the first time, while the other two get
  // OnEnable without a second Awake.
  EXPECT_EQ(log, (Log{"root.OnEnable", "child.OnEnable", "hidden.Awake", "hidden.OnEnable"}));
  EXPECT_TRUE(hidden.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject& inactive = GameObject::Create("Inactive");
  inactive.SetActive(false);
  GameObject& mover = GameObject::Create("Mover");
  Add(mover, "m");
  log.clear();
  // The change of parent changes the activity in the hierarchy, and the callbacks run inside
  // SetParent, without waiting for a frame.
  mover.transform().SetParent(inactive.transform());
  EXPECT_EQ(log, (Log{"m.OnDisable"}));
  mover.transform().SetParent(nullptr);
  // Back at the root the object is active by its own flag again, which the move never touched.
  EXPECT_EQ(log, (Log{"m.OnDisable", "m.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsFurtherCallsAndNullsRefsAtEndOfFrame) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", parent.transform());
  Recorder& self = Add(a, "self");
  Add(b, "other");
  Add(parent, "parent");
  Add(child, "child");
  Tick();
  log.clear();

  // The handles are taken before the frame, so they can be tested after their targets have gone;
  // the plain references above cannot.
  Ref<GameObject> refA(a), refB(b), refParent(parent), refChild(child);
  Ref<Recorder> refSelf(self);
  bool sawLiveRefs = false;
  // Three ways of dying in one callback. Destroying the parent marks the child as well, which the
  // flag checks before anything has been torn down.
  self.onUpdate = [&] {
    Object::Destroy(&self);            // itself
    Object::Destroy(refB.Get());       // another, later in the update order
    Object::Destroy(refParent.Get());  // a parent with its child
    sawLiveRefs = refSelf && refB && refChild && refSelf->IsDestroyPending() && refChild->IsDestroyPending();
  };
  Tick();
  EXPECT_TRUE(sawLiveRefs) << "until the end of the frame a destroyed object still compares non-null";
  // Once marked, "other", "parent" and "child" miss their Update in this very frame, and "self"
  // misses its LateUpdate. The teardown follows the order of the Destroy calls, and a child goes
  // before its parent.
  EXPECT_EQ(log, (Log{"self.Update", "self.OnDisable", "self.OnDestroy", "other.OnDisable", "other.OnDestroy",
                      "child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_FALSE(refSelf);
  EXPECT_TRUE(refSelf.IsDead());
  EXPECT_TRUE(refA) << "only the component was destroyed, not its object";
  // The component left over is the Transform.
  EXPECT_EQ(a.componentCount(), 1u);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_TRUE(refSelf == nullptr);

  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
  GameObject& object = GameObject::Create("A");
  Ref<GameObject> ref(object);
  // Half a second is 30 frames of a sixtieth. After 29 the object is alive and not even marked,
  // 100 frames at scale 0 add nothing, and a single frame more brings the thirtieth step.
  Object::Destroy(&object, 0.5f);
  Tick(29);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(ref->IsDestroyPending());
  Time::SetTimeScale(0.0f);
  Tick(100);
  EXPECT_TRUE(ref) << "the delay is scaled time";
  Time::SetTimeScale(1.0f);
  Tick(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateTearsDownAtOnce) {
  GameObject& object = GameObject::Create("A");
  Add(object, "a");
  Ref<GameObject> ref(object);
  log.clear();
  Object::DestroyImmediate(&object);
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  // One more frame, to show that the engine's lists no longer reach the object that was destroyed
  // between frames.
  Tick();
}

TEST_F(LifecycleTest, TransformCannotBeDestroyed) {
  GameObject& object = GameObject::Create("A");
  Object::Destroy(&object.transform());
  Object::DestroyImmediate(&object.transform());
  Tick();
  // Each attempt is refused with an error of its own, and the object keeps its Transform.
  EXPECT_EQ(console.Errors().size(), 2u);
  EXPECT_EQ(object.componentCount(), 1u);
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForFirstActivationToAwake) {
  GameObject& object = GameObject::Create("A");
  object.SetActive(false);
  Add(object, "r");
  Object::Destroy(&object);
  Tick();
  EXPECT_TRUE(log.empty()) << "a behaviour that never woke gets no OnDisable or OnDestroy";
}

// The persistent-root pattern: a second instance removes its own object in Awake.
class Singleton : public Behaviour {
 public:
  explicit Singleton(Log& log) : m_log(log) {}
  // Shared by the whole process and not by one engine, so a test has to leave it null for the next
  // one.
  static inline Singleton* instance = nullptr;

 protected:
  void Awake() override {
    if (instance) {
      // Destroy only marks the object, so the rest of Awake still runs on a live one. The return
      // leaves instance pointing at the first.
      Object::Destroy(&gameObject());
      return;
    }
    instance = this;
  }
  void OnEnable() override { m_log.push_back(Tag() + ".OnEnable"); }
  void Update() override { m_log.push_back(Tag() + ".Update"); }
  void OnDestroy() override {
    // Logged before instance is cleared, since Tag compares with it at the time of the call; the
    // other way round the first would call itself "duplicate".
    m_log.push_back(Tag() + ".OnDestroy");
    // Without the comparison the death of a duplicate would wipe out the pointer to the first.
    if (instance == this) instance = nullptr;
  }

 private:
  std::string Tag() const { return instance == this ? "first" : "duplicate"; }
  Log& m_log;
};

TEST_F(LifecycleTest, ADuplicateThatDestroysItselfInAwakeIsNeverEnabledOrUpdated) {
  GameObject::Create("Root").AddComponent<Singleton>(log);
  GameObject::Create("Root").AddComponent<Singleton>(log);
  Tick();
  // The duplicate did wake, so it is owed an OnDestroy. It was never enabled, so no OnDisable
  // comes before that.
  EXPECT_EQ(log, (Log{"first.OnEnable", "first.Update", "duplicate.OnDestroy"}));
  // Taking the engine down must run OnDestroy on the first one, which is what clears the static
  // pointer.
  engine.reset();
  EXPECT_EQ(Singleton::instance, nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
  GameObject& object = GameObject::Create("Thrower");
  Recorder& thrower = Add(object, "thrower");
  Add(object, "next");
  thrower.onUpdate = [] { throw std::runtime_error("boom"); };
  Tick();
  EXPECT_TRUE(console.Contains(LogType::Error, "unhandled exception: boom"));
  ASSERT_FALSE(console.entries().empty());
  // The error carries the name of the object whose behaviour threw, so the log shows where to
  // look.
  EXPECT_EQ(console.entries().front().contextName, "Thrower");
  // The exception ends one call only: the next behaviour is updated, and the thrower itself still
  // gets its LateUpdate in the same frame.
  EXPECT_NE(std::find(log.begin(), log.end(), "next.Update"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "thrower.LateUpdate"), log.end());
}

TEST_F(LifecycleTest, PauseAndQuitReachAwokenBehavioursOnActiveObjects) {
  GameObject& active = GameObject::Create("Active");
  GameObject& inactive = GameObject::Create("Inactive");
  inactive.SetActive(false);
  Add(active, "a");
  Add(inactive, "i");
  Tick();
  log.clear();
  engine->SetApplicationPaused(true);
  // Repeating the current state sends nothing, so behaviours see changes and never two equal
  // notices in a row.
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(false);
  EXPECT_EQ(log, (Log{"a.OnApplicationPause(true)", "a.OnApplicationPause(false)"}));
  log.clear();

  // Quit is a request. The flag is still false afterwards, and the next Tick carries it out, with
  // the callback as the last entry of that frame.
  Application::Quit();
  EXPECT_FALSE(engine->hasQuit());
  Tick();
  EXPECT_TRUE(engine->hasQuit());
  EXPECT_EQ(log.back(), "a.OnApplicationQuit");
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty() || std::find(log.begin(), log.end(), "a.OnApplicationQuit") == log.end());
}

TEST_F(LifecycleTest, FocusChangesReachAwokenBehavioursOnActiveObjects) {
  GameObject& active = GameObject::Create("Active");
  GameObject& inactive = GameObject::Create("Inactive");
  inactive.SetActive(false);
  Add(active, "a");
  Add(inactive, "i");
  Tick();
  log.clear();
  // An engine starts out focused, so the first true below is no change.
  EXPECT_TRUE(engine->isFocused());
  engine->SetApplicationFocused(true);  // already focused: nothing to tell
  engine->SetApplicationFocused(false);
  engine->SetApplicationFocused(false);
  EXPECT_FALSE(engine->isFocused());
  engine->SetApplicationFocused(true);
  EXPECT_EQ(log, (Log{"a.OnApplicationFocus(false)", "a.OnApplicationFocus(true)"}));
}

// Not derived from Component, which makes the searches prove that they can reach an interface as
// well as a base class.
struct IDamageable {
  virtual ~IDamageable() = default;
  virtual int health() const = 0;
};
class Hull : public Behaviour, public IDamageable {
 public:
  explicit Hull(int hp) : m_hp(hp) {}
  int health() const override { return m_hp; }

 private:
  int m_hp;
};
class Shield : public Hull {
 public:
  Shield() : Hull(5) {}
};
// Shares only Behaviour with Hull, so it serves as the type that a search for hulls must not
// return.
class Engine2 : public Behaviour {};

TEST_F(LifecycleTest, GetComponentFamilyMatchesBasesAndInterfaces) {
  GameObject& ship = GameObject::Create("Ship");
  GameObject& wing = GameObject::Create("Wing", ship.transform());
  GameObject& tip = GameObject::Create("Tip", wing.transform());
  Hull& hull = ship.AddComponent<Hull>(100);
  // A Shield is also a Hull, so the ship now has two matches for Hull and for IDamageable, and the
  // order of addition has to decide.
  Shield& shield = ship.AddComponent<Shield>();
  Hull& wingHull = wing.AddComponent<Hull>(20);
  Hull& tipHull = tip.AddComponent<Hull>(3);

  EXPECT_EQ(ship.GetComponent<Hull>(), &hull) << "first in add order";
  EXPECT_EQ(ship.GetComponent<Shield>(), &shield);
  EXPECT_EQ(ship.GetComponent<IDamageable>()->health(), 100);
  EXPECT_EQ(ship.GetComponents<IDamageable>().size(), 2u);
  EXPECT_EQ(ship.GetComponent<Engine2>(), nullptr);
  // Any non-null value would do here. The pointer is never followed; it shows that a failed
  // TryGetComponent writes null and does not leave the old value in place.
  Engine2* missing = reinterpret_cast<Engine2*>(&ship);
  EXPECT_FALSE(ship.TryGetComponent(missing));
  EXPECT_EQ(missing, nullptr);
  Behaviour* any = nullptr;
  EXPECT_TRUE(hull.TryGetComponent(any));
  // A component can be asked as well as its object, and the Transform is found like any other
  // component.
  EXPECT_EQ(hull.GetComponent<Transform>(), &ship.transform());

  EXPECT_EQ(wing.GetComponentInChildren<IDamageable>(), &wingHull) << "itself first";
  // The object itself comes first, then what lies below it, with the components of one object in
  // the order they were added.
  EXPECT_EQ(ship.GetComponentsInChildren<Hull>(), (std::vector<Hull*>{&hull, &shield, &wingHull, &tipHull}));
  EXPECT_EQ(tip.GetComponentInParent<Shield>(), &shield);
  // The way up starts at the object itself, so the nearest match wins over the ship's hull.
  EXPECT_EQ(tipHull.GetComponentInParent<Hull>(), &tipHull);

  // Switches off the tip as well, which lies below the wing. Both drop out of the default
  // searches, even one that starts at the tip itself.
  wing.SetActive(false);
  EXPECT_EQ(ship.GetComponentsInChildren<Hull>(), (std::vector<Hull*>{&hull, &shield}));
  EXPECT_EQ(ship.GetComponentsInChildren<Hull>(true).size(), 4u);
  EXPECT_EQ(tip.GetComponentInChildren<Hull>(), nullptr);
  EXPECT_EQ(tip.GetComponentInChildren<Hull>(true), &tipHull);
  EXPECT_EQ(tip.GetComponentInParent<Hull>(), &hull) << "inactive objects on the way up are skipped";
  EXPECT_EQ(tip.GetComponentInParent<Hull>(true), &tipHull);

  EXPECT_EQ(Object::FindFirstObjectOfType<Shield>(), &shield);
  // Active are the ship's Hull and Shield. With the inactive ones the hulls of wing and tip join
  // them, making 4.
  EXPECT_EQ(Object::FindObjectsOfType<IDamageable>().size(), 2u);
  EXPECT_EQ(Object::FindObjectsOfType<IDamageable>(true).size(), 4u);
}

// Searches by type keep their candidates between structural changes; each kind of change
// must show in the next search, in search order.
TEST_F(LifecycleTest, SearchesByTypeFollowEveryChangeOfTheScenes) {
  using Hulls = std::vector<Hull*>;
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  Hull& first = a.AddComponent<Hull>(1);
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&first}));

  Hull& second = b.AddComponent<Hull>(2);
  Hull& third = a.AddComponent<Hull>(3);
  // Unlike the update order, which follows creation, the search goes object by object: third was
  // made after second but sits on A.
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&first, &third, &second})) << "objects, then components";
  EXPECT_EQ(Object::FindFirstObjectOfType<IDamageable>(), &first);

  a.SetActive(false);
  // The stored candidates stay valid here, so activity has to be tested anew in each search.
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&second})) << "switching off is not structural";
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(true), (Hulls{&first, &third, &second}));
  a.SetActive(true);

  // Moves A out of the active scene, so its hulls now come after that of B, although A was made
  // first.
  Object::DontDestroyOnLoad(&a);
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&second, &first, &third})) << "the persistent set comes last";

  Object::Destroy(&first);
  EXPECT_EQ(Object::FindObjectsOfType<Hull>().size(), 3u) << "a destroyed component stays until the frame ends";
  Tick();
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&second, &third}));

  Object::DestroyImmediate(&b);
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (Hulls{&third}));
  EXPECT_EQ(Object::FindFirstObjectOfType<Shield>(), nullptr);
  // The null result just above must not be kept as an answer: adding a component is a structural
  // change.
  Shield& shield = a.AddComponent<Shield>();
  EXPECT_EQ(Object::FindFirstObjectOfType<Shield>(), &shield) << "a search that found nothing looks again";
}

// Components of different classes side by side and in runs: each search finds exactly the
// ones of its type, whatever class came just before.
TEST_F(LifecycleTest, SearchesByTypeTellClassesApartInRunsAndMixes) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& c = GameObject::Create("C");
  Hull& aHull = a.AddComponent<Hull>(1);
  Engine2& aEngine = a.AddComponent<Engine2>();
  Shield& aShield = a.AddComponent<Shield>();
  Shield& bShield = b.AddComponent<Shield>();
  Shield& bShield2 = b.AddComponent<Shield>();
  Hull& bHull = b.AddComponent<Hull>(2);
  Engine2& cEngine = c.AddComponent<Engine2>();
  Hull& cHull = c.AddComponent<Hull>(3);
  // Each object has a Transform of its own in front of the added components, so this type occurs
  // exactly once per object.
  EXPECT_EQ(Object::FindObjectsOfType<Transform>(),
            (std::vector<Transform*>{&a.transform(), &b.transform(), &c.transform()}));
  EXPECT_EQ(Object::FindObjectsOfType<Hull>(), (std::vector<Hull*>{&aHull, &aShield, &bShield, &bShield2, &bHull, &cHull}));
  EXPECT_EQ(Object::FindObjectsOfType<Shield>(), (std::vector<Shield*>{&aShield, &bShield, &bShield2}));
  EXPECT_EQ(Object::FindObjectsOfType<Engine2>(), (std::vector<Engine2*>{&aEngine, &cEngine}));
  const std::vector<IDamageable*> damageable = Object::FindObjectsOfType<IDamageable>();
  // Six are hulls or shields. With the two Engine2 they make the 8 behaviours counted at the end;
  // the three transforms are not behaviours.
  ASSERT_EQ(damageable.size(), 6u);
  // The cast can move the pointer, as the interface is a second base. A search that reused the
  // address of the component itself would fail here.
  EXPECT_EQ(damageable[1], static_cast<IDamageable*>(&aShield));
  EXPECT_EQ(damageable[5]->health(), 3);
  EXPECT_EQ(Object::FindObjectsOfType<Behaviour>().size(), 8u);
}

// A caller that searches every frame hands in its list: the search replaces what the list
// held, never appends to it, and a list that is big enough is not grown again.
TEST_F(LifecycleTest, SearchesIntoACallersListReplaceItsContentsInItsStorage) {
  using Hulls = std::vector<Hull*>;
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  Hull& first = a.AddComponent<Hull>(1);
  Hull& second = b.AddComponent<Hull>(2);
  Hull& third = a.AddComponent<Hull>(3);
  // Five stale entries give room for the three results, so the data pointer has to stay the same
  // through every search below.
  Hulls found(5, nullptr);  // what an earlier frame left
  Hull* const* storage = found.data();

  Object::FindObjectsOfType(found);
  EXPECT_EQ(found, (Hulls{&first, &third, &second}));
  EXPECT_EQ(found.data(), storage);

  b.SetActive(false);
  Object::FindObjectsOfType(found);
  EXPECT_EQ(found, (Hulls{&first, &third}));
  Object::FindObjectsOfType(found, true);
  // The overload that returns a new list serves as the reference for the one that fills the
  // caller's.
  EXPECT_EQ(found, Object::FindObjectsOfType<Hull>(true));
  EXPECT_EQ(found.data(), storage);

  a.SetActive(false);
  Object::FindObjectsOfType(found);
  EXPECT_TRUE(found.empty()) << "nothing found empties the list";
}

namespace {
// Classes whose interfaces sit at different places in the object, so a cast that lands where
// it did for another class would be caught.
struct ITargetable {
  virtual ~ITargetable() = default;
  virtual int priority() const = 0;
};
class Beacon : public Behaviour, public ITargetable {
 public:
  int priority() const override { return 1; }
};
// Has two interfaces, one through Hull and one of its own, so ITargetable lies further into the
// object than it does in Beacon.
class Turret : public Hull, public ITargetable {
 public:
  Turret() : Hull(7) {}
  int priority() const override { return 2; }
  double padding[3] = {};
};
// Inherits the layout of Turret and adds only size: another class, but with the interface in the
// same place.
class HeavyTurret : public Turret {
 public:
  char more[40] = {};
};
// Reaches ITargetable over a different base again and is no Hull, so a search for IDamageable must
// pass it over.
class Decoy : public Engine2, public ITargetable {
 public:
  int priority() const override { return 3; }
};

// What a search by type finds, worked out from scratch: every component of the active scene,
// cast one by one.
template <typename T>
std::vector<T*> CastEveryComponent(bool includeInactive) {
  std::vector<T*> found;
  Scene& scene = SceneManager::GetActiveScene();
  for (std::size_t i = 0; i < scene.objectCount(); ++i) {
    GameObject& object = scene.ObjectAt(i);
    if (!includeInactive && !object.activeInHierarchy()) continue;
    // The upcast to Object gives dynamic_cast one common starting type, from which it can reach a
    // class or an unrelated interface, or give null.
    for (std::size_t c = 0; c < object.componentCount(); ++c)
      if (T* cast = dynamic_cast<T*>(static_cast<Object*>(&object.GetComponentAt(c)))) found.push_back(cast);
  }
  return found;
}
}  // namespace

// A search casts once per class of component; its answers must be the component-by-component
// casts exactly, for classes, interfaces at every offset, and types no component has.
TEST_F(LifecycleTest, SearchesByTypeFindWhatCastingEveryComponentFinds) {
  // A fixed seed makes a failure come back the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 60; ++i) {
      GameObject& object = GameObject::Create("O" + std::to_string(i));
      // Gives each object 0 to 3 components, so objects with nothing but a Transform occur too.
      for (int c = static_cast<int>(random() % 4); c > 0; --c) {
        switch (random() % 6) {
          case 0: object.AddComponent<Hull>(static_cast<int>(random() % 50)); break;
          case 1: object.AddComponent<Shield>(); break;
          case 2: object.AddComponent<Beacon>(); break;
          case 3: object.AddComponent<Turret>(); break;
          case 4: object.AddComponent<HeavyTurret>(); break;
          default: object.AddComponent<Decoy>(); break;
        }
      }
      if (random() % 5 == 0) object.SetActive(false);
    }
    for (bool inactive : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << (inactive ? ", inactive too" : ""));
      EXPECT_EQ(Object::FindObjectsOfType<ITargetable>(inactive), CastEveryComponent<ITargetable>(inactive));
      EXPECT_EQ(Object::FindObjectsOfType<IDamageable>(inactive), CastEveryComponent<IDamageable>(inactive));
      EXPECT_EQ(Object::FindObjectsOfType<Hull>(inactive), CastEveryComponent<Hull>(inactive));
      EXPECT_EQ(Object::FindObjectsOfType<Turret>(inactive), CastEveryComponent<Turret>(inactive));
      EXPECT_EQ(Object::FindObjectsOfType<Behaviour>(inactive), CastEveryComponent<Behaviour>(inactive));
      EXPECT_EQ(Object::FindObjectsOfType<HeavyTurret>(inactive), CastEveryComponent<HeavyTurret>(inactive));
      const std::vector<ITargetable*> targets = CastEveryComponent<ITargetable>(inactive);
      // Stops the test here if nothing was found, since front on an empty list is undefined.
      ASSERT_FALSE(targets.empty());
      EXPECT_EQ(Object::FindFirstObjectOfType<ITargetable>(inactive), targets.front());
    }
    // Take some away between rounds: the next searches follow.
    Scene& scene = SceneManager::GetActiveScene();
    // Marks the objects at 0, 3, 6 and so on. Nothing leaves the scene before the Tick, so indexes
    // and count hold still during the loop. In the first round 20 of 60 go; the next adds 60 to
    // the remaining 40.
    for (std::size_t i = 0; i < scene.objectCount(); i += 3) Object::Destroy(&scene.ObjectAt(i));
    Tick();
  }
}

TEST_F(LifecycleTest, FindByNameAndPath) {
  GameObject& root = GameObject::Create("Root");
  GameObject& arm = GameObject::Create("Arm", root.transform());
  GameObject& hand = GameObject::Create("Hand", arm.transform());
  // A second "Hand" at the root, so a path lookup that compared just the last name could return
  // the wrong one.
  GameObject::Create("Hand");
  EXPECT_EQ(GameObject::Find("Arm"), &arm);
  EXPECT_EQ(GameObject::Find("Root/Arm/Hand"), &hand);
  EXPECT_EQ(GameObject::Find("Arm/Hand"), &hand) << "a path may start below the root";
  // Arm exists but has a parent, so nothing matches from the root down.
  EXPECT_EQ(GameObject::Find("/Arm/Hand"), nullptr) << "a leading slash asks for a root";
  EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
  EXPECT_EQ(root.transform().Find("Arm/Foot"), nullptr);
  // Hand becomes inactive along with its parent, which hides it from the global search but not
  // from the one starting at a transform.
  arm.SetActive(false);
  EXPECT_EQ(GameObject::Find("Root/Arm/Hand"), nullptr);
  EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform()) << "a transform finds inactive children";
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
}

TEST_F(LifecycleTest, TagsLayersAndNames) {
  GameObject& object = GameObject::Create("Ship");
  Recorder& r = Add(object, "r");
  EXPECT_EQ(object.tag(), "Untagged");
  object.SetTag("Player");
  EXPECT_TRUE(r.CompareTag("Player"));
  // A component has no name of its own: reading and setting it go to the object.
  EXPECT_EQ(r.GetName(), "Ship");
  r.SetName("Renamed");
  EXPECT_EQ(object.GetName(), "Renamed");
  object.SetLayer(8);
  EXPECT_EQ(object.layer(), 8);
  // 32 and -1 are both out of range. Each is refused with an error, and the layer stays at 8.
  object.SetLayer(32);
  object.SetLayer(-1);
  EXPECT_EQ(object.layer(), 8);
  EXPECT_EQ(console.Errors().size(), 2u);
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndRefsNeverFollowAReusedSlot) {
  std::set<int> ids;
  std::vector<Ref<GameObject>> dead;
  for (int i = 0; i < 50; ++i) {
    GameObject& object = GameObject::Create("Temp");
    // insert reports false for a number seen before. Objects and transforms draw from the same
    // numbers, and those of destroyed objects stay in the set, so reuse would show up here.
    EXPECT_TRUE(ids.insert(object.GetInstanceID()).second);
    EXPECT_TRUE(ids.insert(object.transform().GetInstanceID()).second);
    dead.emplace_back(object);
    Object::DestroyImmediate(&object);
  }
  // New objects take the freed slots; the old handles must still read as dead.
  std::vector<Ref<GameObject>> live;
  for (int i = 0; i < 50; ++i) {
    GameObject& object = GameObject::Create("New");
    EXPECT_TRUE(ids.insert(object.GetInstanceID()).second);
    live.emplace_back(object);
  }
  for (auto& ref : dead) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // Checks each dead handle against each new object, because the new one may occupy the place
    // the handle once pointed to.
    for (auto& other : live) EXPECT_FALSE(ref == other);
  }
  for (auto& ref : live) EXPECT_TRUE(ref);
}

TEST_F(LifecycleTest, RefConvertsCastsComparesAndHashes) {
  GameObject& object = GameObject::Create("Ship");
  Shield& shield = object.AddComponent<Shield>();
  Ref<Shield> refShield(shield);
  // Conversions to a base need no cast, like those of plain pointers; the way back down goes
  // through Cast, which checks the type.
  Ref<Hull> refHull = refShield;
  Ref<Behaviour> refBehaviour = refHull;
  EXPECT_EQ(refHull.Get(), &shield);
  EXPECT_TRUE(refBehaviour == refShield);
  // References of different types to one object compare equal, so their hashes have to agree as
  // well.
  EXPECT_EQ(std::hash<Ref<Hull>>{}(refHull), std::hash<Ref<Shield>>{}(refShield));
  EXPECT_EQ(refBehaviour.Cast<Shield>().Get(), &shield);
  EXPECT_EQ(RefCast<IDamageable>(refBehaviour)->health(), 5);
  // A cast to a type the object does not have gives an empty reference and throws nothing.
  EXPECT_FALSE(refBehaviour.Cast<Engine2>());

  // Made from an interface pointer, whose address may differ from that of the object, and still
  // recognised as the same target.
  Ref<IDamageable> byInterface(static_cast<IDamageable*>(&shield));
  EXPECT_TRUE(byInterface);
  EXPECT_TRUE(byInterface == refShield);

  Ref<Shield> none;
  EXPECT_FALSE(none);
  // IsDead tells a reference that lost its target from one that never had any, although both
  // compare equal to null.
  EXPECT_FALSE(none.IsDead());
  EXPECT_TRUE(none == nullptr);
  // One destruction is seen by all the references to it, whatever type they were made with. A cast
  // of a dead one gives an empty result.
  Object::DestroyImmediate(&shield);
  EXPECT_FALSE(byInterface);
  EXPECT_FALSE(refBehaviour.Cast<Shield>());
}

TEST(EngineLifetime, ObjectsOfADestroyedEngineAreTornDownWithCallbacks) {
  ConsoleCapture console;
  // Declared before the engine's block, because the recorders still write to it while the engine
  // is being destroyed.
  Log log;
  Ref<GameObject> ref;
  {
    Engine engine;
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Recorder>(log, "a");
    // The handle outlives the engine, and testing it afterwards must work with no engine current.
    ref = object;
    EXPECT_EQ(Engine::Current(), &engine);
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
  // An object needs a current engine to belong to, so creating one without it is treated as a
  // programming error.
  EXPECT_THROW(GameObject::Create("orphan"), std::logic_error);
}

TEST(EngineLifetime, ObjectsMadeDuringShutdownAreTornDownToo) {
  ConsoleCapture console;
  Log log;
  {
    Engine engine;
    GameObject& object = GameObject::Create("A");
    // Puts the object into the persistent set, so the new one below is made during the engine's
    // shutdown and not during an ordinary frame.
    Object::DontDestroyOnLoad(&object);
    // This callback creates an object while others are being torn down. A single pass over a list
    // made beforehand would miss it, and the log shows that it gets the full set of callbacks.
    object.AddComponent<Recorder>(log, "a").onDestroy = [&] {
      GameObject::Create("Late").AddComponent<Recorder>(log, "late");
    };
  }
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "late.Awake", "late.OnEnable",
                      "late.OnDisable", "late.OnDestroy"}));
  // The final check that nothing made during the shutdown is still registered.
  EXPECT_EQ(ObjectRegistry::LiveCount(), 0u);
}

}  // namespace
