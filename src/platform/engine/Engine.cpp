/*
 * Owns the subsystems of a running game and drives them one frame at a time. Boot installs the
 * main-thread queue as the synchronization context, runs the load hooks and loads the first scene;
 * Tick boots on first use and then runs the phases of the frame in a fixed order. Engines can
 * nest: the newest is the current one, and each remembers its predecessor.
 */
#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Console.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/RoutineScheduler.hpp"
#include "platform/engine/SceneSystem.hpp"

namespace Platform {

namespace {
Engine* g_current = nullptr;

// A function-local static is built on first use, so hooks can be registered from static
// initializers in other source files.
std::vector<Engine::LoadHook>& LoadHooks() {
  static std::vector<Engine::LoadHook> hooks;
  return hooks;
}

std::vector<Engine::LoadHook>& TeardownHooks() {
  static std::vector<Engine::LoadHook> hooks;
  return hooks;
}

struct FrameFlag {
  bool& flag;
  explicit FrameFlag(bool& f) : flag(f) { flag = true; }
  ~FrameFlag() { flag = false; }
};
}  // namespace

Engine::Engine() : m_previous(g_current) {
  m_lifecycle = std::make_unique<ObjectLifecycle>(*this);
  m_routines = std::make_unique<RoutineScheduler>(*this);
  m_scenes = std::make_unique<SceneSystem>(*this);
  m_queue.SetErrorReporter([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); });
  g_current = this;
}

Engine::~Engine() {
  // Objects' OnDisable and OnDestroy still see this engine as the current one.
  Engine* current = g_current;
  // Teardown works from the top down: scenes unload while routines, services and the life cycle
  // still exist, and services go last in, first out.
  g_current = this;
  m_scenes->UnloadAllForShutdown();
  m_routines.reset();
  while (!m_services.empty()) m_services.pop_back();
  m_hooks.clear();
  m_scenes.reset();
  m_lifecycle.reset();
  if (m_booted) {
    const auto hooks = TeardownHooks();
    for (LoadHook hook : hooks) ObjectLifecycle::Guard(nullptr, hook);
  }
  if (m_contextInstalled && SynchronizationContext::Current() == &m_queue)
    SynchronizationContext::SetCurrent(m_previousContext);
  // If A was current when B was built, destroying B makes A current again, while destroying A
  // first leaves B current.
  g_current = current == this ? m_previous : current;
}

Engine* Engine::Current() noexcept { return g_current; }

Engine& Engine::Require() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

void Engine::RegisterLoadHook(LoadHook hook) {
  auto& hooks = LoadHooks();
  // Null and duplicates are dropped, so a boot calls each hook once.
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Engine::RegisterTeardownHook(LoadHook hook) {
  auto& hooks = TeardownHooks();
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Engine::Boot() {
  if (m_booted) return;
  // Set before the hooks run, so a hook that calls Boot again returns at once.
  m_booted = true;
  m_previousContext = SynchronizationContext::Current();
  SynchronizationContext::SetCurrent(&m_queue);
  m_contextInstalled = true;
  const auto hooks = LoadHooks();  // a hook may register another; that one waits for the next boot
  for (LoadHook hook : hooks) ObjectLifecycle::Guard(nullptr, hook);
  if (!m_firstScene.empty()) m_scenes->LoadScene(m_firstScene, LoadSceneMode::Single);
}

void Engine::Tick(float dt) {
  if (m_inFrame) {
    Console::LogError("Engine::Tick was called inside a frame; the call is ignored");
    return;
  }
  if (!m_booted) Boot();
  // A NaN, infinite or negative step, such as -0.02, becomes 0: the frame still runs in full, but
  // time stands still.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  FrameFlag inFrame(m_inFrame);

  m_clock.Advance(dt);
  m_scenes->RunPendingOperations();
  RunHooks(FramePhase::FrameStart);
  RunHooks(FramePhase::BeforeUpdate);
  m_lifecycle->StartAndUpdate();
  RunHooks(FramePhase::AfterUpdate);
  m_routines->ResumeWaiting();
  {
    ObjectLifecycle::CallbackScope scope;
    m_queue.Drain();
  }
  m_lifecycle->LateUpdate();
  RunHooks(FramePhase::LateUpdate);
  m_routines->ResumeEndOfFrame();
  // Comes after the end-of-frame routines, so what they destroy can go in this same pass;
  // EndOfFrame hooks see the result.
  m_lifecycle->ProcessDestruction();
  RunHooks(FramePhase::EndOfFrame);
  if (m_quitRequested && !m_hasQuit) DeliverQuit();
}

FrameHookHandle Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  if (!hook) return {};
  auto added = std::make_shared<FrameHook>(FrameHook{++m_nextHookId, phase, order, std::move(hook)});
  // Within a phase, orders 0, 10 and 5 run as 0, 5, 10; equal orders run as they were added, since
  // ids grow.
  auto at = std::upper_bound(m_hooks.begin(), m_hooks.end(), added, [](const auto& a, const auto& b) {
    if (a->phase != b->phase) return a->phase < b->phase;
    if (a->order != b->order) return a->order < b->order;
    return a->id < b->id;
  });
  m_hooks.insert(at, added);
  return FrameHookHandle{added->id};
}

// The removed flag matters as well as the erase: a run in progress holds its own snapshot and
// would otherwise still call the hook.
bool Engine::RemoveFrameHook(FrameHookHandle handle) {
  auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [&](const auto& h) { return h->id == handle.id; });
  if (it == m_hooks.end()) return false;
  (*it)->removed = true;
  m_hooks.erase(it);
  return true;
}

void Engine::RunHooks(FramePhase phase) {
  // Hooks of a nested run (a hook that ticks nothing but adds hooks) must not disturb this
  // snapshot, so take a private copy when the shared one is in use.
  std::vector<std::shared_ptr<FrameHook>> local;
  auto& run = m_hookRun.empty() ? m_hookRun : local;
  for (const auto& hook : m_hooks)
    if (hook->phase == phase) run.push_back(hook);
  for (const auto& hook : run)
    if (!hook->removed) ObjectLifecycle::Guard(nullptr, hook->run);
  // Emptying the list also marks the shared one as free for the next run, and it keeps its
  // capacity.
  run.clear();
}

void Engine::SetApplicationPaused(bool paused) {
  if (m_paused == paused) return;
  m_paused = paused;
  m_lifecycle->BroadcastPause(paused);
}

void Engine::DeliverQuit() {
  // Set before the broadcast, so later ticks do not deliver the quit again even if the broadcast
  // throws.
  m_hasQuit = true;
  m_lifecycle->BroadcastQuit();
}

}  // namespace Platform
