/*
 * Runs an engine frame by frame through the fixture's Tick and compares what hooks, behaviours,
 * coroutines and posted work wrote to one shared log, so the position of an entry is the thing
 * under test. The tests cover the order of the phases, hook ordering and removal, services and
 * their teardown, work posted to the main thread, the clock, and application settings. Most clear
 * the log after a warm-up frame to drop the start-up callbacks. Load hooks outlive a single
 * engine, so they reach the test's log through a global pointer that is null outside that test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/engine/core/Time.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

class FrameTest : public EngineTest {};

// Endless on purpose: it logs twice a frame, once at each kind of wait, so both places where
// coroutines resume show up in the frame's order.
Routine EveryPhase(Log& log) {
  for (;;) {
    co_await WaitForNextFrame{};
    log.push_back("routine");
    co_await WaitForEndOfFrame{};
    log.push_back("endOfFrame");
  }
}

TEST_F(FrameTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>(log, "a");
  // The hooks are added in an order unlike that of the phases, so the expected log can only come
  // out right if the phase decides and not the order of addition.
  engine->AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("hook.EndOfFrame"); });
  engine->AddFrameHook(FramePhase::LateUpdate, [&] { log.push_back("hook.LateUpdate"); });
  engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { log.push_back("hook.BeforeUpdate"); });
  engine->AddFrameHook(FramePhase::AfterUpdate, [&] { log.push_back("hook.AfterUpdate"); });
  engine->AddFrameHook(FramePhase::FrameStart, [&] { log.push_back("hook.FrameStart"); });
  recorder.StartCoroutine(EveryPhase(log));
  recorder.onUpdate = [&] {
    // Posted from inside Update, the work still runs in this frame, because the queue is drained
    // after Update and before LateUpdate.
    SynchronizationContext::Current()->Post([&] { log.push_back("posted"); });
    // On the second frame the recorder marks itself for destruction. That is why a.LateUpdate is
    // absent from the expected log, while its coroutine still resumes twice before the teardown
    // that comes just ahead of the EndOfFrame hook.
    if (Time::frameCount() == 2) Object::Destroy(&recorder);
  };
  Tick();
  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"hook.FrameStart", "hook.BeforeUpdate", "a.Update", "hook.AfterUpdate", "routine", "posted",
                      "hook.LateUpdate", "endOfFrame", "a.OnDisable", "a.OnDestroy", "hook.EndOfFrame"}));
}

TEST_F(FrameTest, HooksRunByOrderThenAdditionAndCanBeRemoved) {
  // Lower orders run first and equal orders keep the order of addition: the two hooks at -5 come
  // before the one at 10, although that one was added first.
  engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { log.push_back("late"); }, 10);
  FrameHookHandle removed = engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { log.push_back("removed"); });
  engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { log.push_back("first"); }, -5);
  engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { log.push_back("second"); }, -5);
  engine->AddFrameHook(FramePhase::BeforeUpdate, [&] { throw std::runtime_error("hook failed"); });
  EXPECT_TRUE(engine->RemoveFrameHook(removed));
  // A handle works once; a second removal finds nothing and says so.
  EXPECT_FALSE(engine->RemoveFrameHook(removed));
  Tick();
  EXPECT_EQ(log, (Log{"first", "second", "late"}));
  // The throwing hook costs one logged error, and the hooks that log still run.
  EXPECT_TRUE(console.Contains(LogType::Error, "unhandled exception: hook failed"));
}

TEST_F(FrameTest, HookRemovedByAnEarlierHookOfThePhaseDoesNotRun) {
  // The first hook captures this handle by reference, because its value exists only once the
  // second hook has been added. Both hooks use the default order, so the remover runs first.
  FrameHookHandle victim;
  engine->AddFrameHook(FramePhase::LateUpdate, [&] { engine->RemoveFrameHook(victim); });
  victim = engine->AddFrameHook(FramePhase::LateUpdate, [&] { log.push_back("victim"); });
  Tick();
  EXPECT_TRUE(log.empty());
}

struct Counter final : EngineService {
  explicit Counter(Engine& engine) {
    // The hook keeps a pointer to the service, so the service has to stay at one address for as
    // long as the engine can run the hook. That is why the engine builds and owns it, and the test
    // only gets a reference.
    engine.AddFrameHook(FramePhase::BeforeUpdate, [this] { ++frames; });
  }
  int frames = 0;
};
// Has no tie to EngineService, so finding a service by this type means going from the service to
// an unrelated base.
struct IOther {
  virtual ~IOther() = default;
};
struct Other final : EngineService, IOther {};

TEST_F(FrameTest, ServicesAreOwnedFoundAndTickedThroughTheirHooks) {
  Counter& counter = engine->AddService<Counter>(*engine);
  engine->AddService<Other>();
  Tick(3);
  EXPECT_EQ(counter.frames, 3);
  EXPECT_EQ(engine->GetService<Counter>(), &counter);
  EXPECT_NE(engine->GetService<IOther>(), nullptr);
}

// A second class offering IOther, needed to show that the earlier service remains the answer to a
// lookup by interface.
struct Late final : EngineService, IOther {};
// Looks up a T as the engine takes it down.
template <typename T>
struct Peek final : EngineService {
  explicit Peek(T*& seen) : seen(seen) {}
  // Runs while the engine is being destroyed, so Engine::Require must still give that engine. The
  // result goes through a reference to the test's own pointer, where it can be read after the
  // service is gone.
  ~Peek() override { seen = Engine::Require().GetService<T>(); }
  T*& seen;
};

TEST_F(FrameTest, ServiceLookupsSeeServicesAddedLaterAndOnlyLiveOnesAtTeardown) {
  // Looked up before it exists, an interface is still found once a service offers it, and
  // the first one to offer it stays the answer.
  EXPECT_EQ(engine->GetService<IOther>(), nullptr);
  // This miss must not be remembered as a lasting answer: the same lookup has to succeed three
  // lines further on.
  EXPECT_EQ(engine->GetService<Counter>(), nullptr);
  Counter& counter = engine->AddService<Counter>(*engine);
  EXPECT_EQ(engine->GetService<IOther>(), nullptr);
  EXPECT_EQ(engine->GetService<Counter>(), &counter);
  Other& other = engine->AddService<Other>();
  Late& late = engine->AddService<Late>();
  EXPECT_EQ(engine->GetService<IOther>(), static_cast<IOther*>(&other));
  EXPECT_EQ(engine->GetService<Late>(), &late);
  EXPECT_EQ(engine->GetService<Other>(), &other);

  // Services go last first: one going down finds those made before it, and none of those
  // gone already, though they were found before.
  Counter* seenCounter = nullptr;
  // Starts out non-null, so a null at the end proves that the lookup ran and found nothing.
  Late* seenLate = &late;
  auto second = std::make_unique<Engine>();
  Counter* kept = &second->AddService<Counter>(*second);
  // The order of the additions is the test. Torn down from the last, Late goes first, then
  // Peek<Counter> still finds the Counter, then Peek<Late> finds no Late any more, and the Counter
  // goes last.
  second->AddService<Peek<Late>>(seenLate);
  second->AddService<Peek<Counter>>(seenCounter);
  second->AddService<Late>();
  EXPECT_NE(second->GetService<Late>(), nullptr);
  EXPECT_EQ(second->GetService<Counter>(), kept);
  EXPECT_EQ(engine->GetService<Counter>(), &counter);  // each engine answers for its own
  second.reset();
  // The Counter behind kept no longer exists here; the pointers are only compared, never followed.
  EXPECT_EQ(seenCounter, kept);
  EXPECT_EQ(seenLate, nullptr);
}

TEST_F(FrameTest, PostedWorkFromAnotherThreadRunsInThePostingPhase) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>(log, "a");
  Tick();
  log.clear();
  // The Tick above has booted the engine already, and a repeated Boot changes nothing. Booting is
  // what installs the engine's queue as this thread's context.
  engine->Boot();
  SynchronizationContext* main = SynchronizationContext::Current();
  ASSERT_EQ(main, &engine->mainThreadQueue());
  std::atomic<bool> ranOnMain{false};
  const auto mainId = std::this_thread::get_id();
  // The thread is joined before the next Tick, so the post is in the queue when the frame starts
  // and the captured locals outlive the thread. The inner work runs later on the main thread, so
  // the log is never written from two threads at once.
  std::thread([&] {
    // The context belongs to a thread: a new one has none, even while the main thread has the
    // engine's queue installed.
    EXPECT_EQ(SynchronizationContext::Current(), nullptr);
    main->Post([&] {
      log.push_back("posted");
      ranOnMain = std::this_thread::get_id() == mainId;
    });
  }).join();
  // Post only queues; nothing runs until a frame drains the queue.
  EXPECT_TRUE(log.empty());
  recorder.onUpdate = [] {};
  Tick();
  EXPECT_EQ(log, (Log{"a.Update", "posted", "a.LateUpdate"}));
  EXPECT_TRUE(ranOnMain);
}

TEST_F(FrameTest, ExceptionInPostedWorkIsLoggedAndTheRestRuns) {
  engine->Boot();
  // The throwing item is queued first, so the second one runs only if exceptions are caught for
  // each item and not around the whole drain.
  engine->mainThreadQueue().Post([] { throw std::runtime_error("posted boom"); });
  engine->mainThreadQueue().Post([&] { log.push_back("after"); });
  Tick();
  EXPECT_TRUE(console.Contains(LogType::Error, "unhandled exception: posted boom"));
  EXPECT_EQ(log, (Log{"after"}));
}

TEST_F(FrameTest, TickInsideAFrameIsRefused) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>(log, "a");
  // The inner Tick reports an error and returns without starting a frame, so the count stays at
  // the one frame that was running.
  recorder.onUpdate = [&] { engine->Tick(kStep); };
  Tick();
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(console.Contains(LogType::Error, "inside a frame"));
}

TEST_F(FrameTest, TimeFollowsScaleWhileRealTimeGoesOn) {
  EXPECT_EQ(Time::frameCount(), 0);
  // The checks below fix the step at a sixtieth of a second: 60 frames bring the clock to 1.0.
  Tick(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), kStep);
  // With a scale of 0 the 30 frames add nothing to the scaled time, which stays at 1.0, while the
  // unscaled and real time gain 0.5 and reach 1.5. Real time here is the sum of the ticked steps,
  // not the wall clock.
  Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kStep);
  EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-5f);
  // At double scale 30 frames add 30 / 60 * 2 = 1.0, from 1.0 to 2.0.
  Time::SetTimeScale(2.0f);
  Tick(30);
  EXPECT_NEAR(Time::time(), 2.0f, 1e-5f);

  // A negative or NaN scale is refused with one error each, and the scale of 2 stays in force.
  Time::SetTimeScale(-1.0f);
  Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  EXPECT_EQ(console.Errors().size(), 2u);

  engine->Tick(-1.0f);
  engine->Tick(std::numeric_limits<float>::infinity());
  EXPECT_NEAR(Time::time(), 2.0f, 1e-5f) << "bad frame times count as 0";
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FrameTest, ApplicationSettingsBelongToTheEngine) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_FALSE(Application::isPlaying());
  // These are set before the first frame and must survive the boot that the Tick performs, which
  // also turns isPlaying on.
  Application::SetTargetFrameRate(60);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  Application::SetIsDebugBuild(false);
  Application::SetVersion("2.3.1");
  Tick();
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_FALSE(Application::isDebugBuild());
  EXPECT_EQ(Application::version(), "2.3.1");

  // Reset first, then create: assigning the new engine directly would construct it while the old
  // one was still alive.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Application::targetFrameRate(), -1) << "a new engine starts with the defaults";
#ifdef NDEBUG
  // The default follows the build type. In a debug build this also proves that the false set above
  // was not carried over to the new engine.
  EXPECT_FALSE(Application::isDebugBuild());
#else
  EXPECT_TRUE(Application::isDebugBuild());
#endif
}

// Load hooks are process-wide; these record which engine they ran under.
std::vector<std::string>* g_hookLog = nullptr;
// Does nothing without a log, because a registered hook also runs at the boot of engines made by
// other tests in the process. It notes whether the engine's queue was already the thread's context
// and how many scenes existed at that moment.
void FirstHook() {
  if (!g_hookLog) return;
  g_hookLog->push_back(std::string("hook1 context=") +
                       (SynchronizationContext::Current() == &Engine::Current()->mainThreadQueue() ? "queue" : "other") +
                       " scenes=" + std::to_string(SceneManager::sceneCount()));
}
void SecondHook() {
  if (g_hookLog) g_hookLog->push_back("hook2");
}
// The same guard keeps it from throwing at the boot of engines that belong to other tests.
void ThrowingHook() {
  if (g_hookLog) throw std::runtime_error("hook threw");
}

TEST_F(FrameTest, LoadHooksRunAtEveryBootBeforeTheFirstScene) {
  g_hookLog = &log;
  Engine::RegisterLoadHook(&FirstHook);
  Engine::RegisterLoadHook(&ThrowingHook);
  Engine::RegisterLoadHook(&SecondHook);
  // Registered a second time, yet it appears once in the log: a repeated registration of the same
  // function is dropped.
  Engine::RegisterLoadHook(&FirstHook);
  SceneManager::RegisterScene("Boot", [&](Scene&) { log.push_back("scene built"); });
  engine->SetFirstScene("Boot");
  engine->Boot();
  engine->Boot();
  // The hook that threw between the two others did not stop the second one or the first scene, and
  // the second Boot added nothing.
  EXPECT_EQ(log, (Log{"hook1 context=queue scenes=0", "hook2", "scene built"}));
  EXPECT_TRUE(console.Contains(LogType::Error, "hook threw"));
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Boot"));

  // Each engine is a run of the program: the hooks run again and capture its own queue.
  log.clear();
  engine.reset();
  engine = std::make_unique<Engine>();
  // Here Tick does the booting. No first scene was set on this engine, so only the hooks leave
  // entries.
  Tick();
  EXPECT_EQ(log, (Log{"hook1 context=queue scenes=0", "hook2"}));
  // The log dies with the fixture while the hooks stay registered, so the pointer has to be
  // cleared before the test ends.
  g_hookLog = nullptr;
}

// Uses no fixture, because it has to start on a thread that has neither an engine nor a context.
TEST(EngineBoot, DestroyingTheEngineRestoresTheThreadsContext) {
  ConsoleCapture console;
  EXPECT_EQ(SynchronizationContext::Current(), nullptr);
  {
    Engine engine;
    engine.Boot();
    EXPECT_EQ(SynchronizationContext::Current(), &engine.mainThreadQueue());
  }
  EXPECT_EQ(SynchronizationContext::Current(), nullptr);
}

}  // namespace
