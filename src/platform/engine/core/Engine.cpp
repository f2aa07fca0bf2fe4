/*
 * Runs the engine's life from construction through Boot and Tick to teardown, and keeps track of
 * which engine is current. The current engine and the thread's synchronisation context are a pair:
 * Activate, Boot, the destructor and EngineScope change them together so that posted work reaches
 * the right queue. The list of live engines and the load, teardown and activation hooks are shared
 * by the whole process, whereas frame hooks belong to one engine. None of this state is locked, so
 * it belongs to the main thread.
 */
#include "platform/engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/RoutineScheduler.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"

namespace Platform {

namespace {
Engine* g_current = nullptr;

// Every engine alive, in construction order.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}

// Only compares addresses, so it may be given a pointer to an engine that has since been
// destroyed.
bool IsLive(const Engine* engine) {
  const auto& live = LiveEngines();
  return engine && std::find(live.begin(), live.end(), engine) != live.end();
}

std::vector<Engine::LoadHook>& LoadHooks() {
  static std::vector<Engine::LoadHook> hooks;
  return hooks;
}

std::vector<Engine::LoadHook>& TeardownHooks() {
  static std::vector<Engine::LoadHook> hooks;
  return hooks;
}

std::vector<Engine::LoadHook>& ActivationHooks() {
  static std::vector<Engine::LoadHook> hooks;
  return hooks;
}

void AddHook(std::vector<Engine::LoadHook>& hooks, Engine::LoadHook hook) {
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

// Hooks are only ever added: a hook may register another, which waits for the next run.
// Indexing instead of copying the list keeps a device switch free of allocation.
void RunHookList(const std::vector<Engine::LoadHook>& list) {
  // The count is fixed before the loop, so a hook registered by a running one waits; an index also
  // survives the list reallocating, which an iterator would not.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) ObjectLifecycle::Guard(nullptr, list[i]);
}

// Clears the flag even when an exception leaves the frame; left set, it would make every later
// Tick refuse to run.
struct FrameFlag {
  bool& flag;
  explicit FrameFlag(bool& f) : flag(f) { flag = true; }
  ~FrameFlag() { flag = false; }
};
}  // namespace

// Makes the engine current at once but leaves the thread's context alone until Boot installs the
// queue.
Engine::Engine() {
  m_lifecycle = std::make_unique<ObjectLifecycle>(*this);
  m_routines = std::make_unique<RoutineScheduler>(*this);
  m_scenes = std::make_unique<SceneSystem>(*this);
  m_queue.SetErrorReporter([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); });
  LiveEngines().push_back(this);
  g_current = this;
}

Engine::~Engine() {
  // Objects' OnDisable and OnDestroy, and the teardown hooks, still see this engine as the
  // current one and its queue as the thread's context, whichever engine was current.
  Engine* const current = g_current;
  SynchronizationContext* const context = SynchronizationContext::Current();
  g_current = this;
  if (m_booted) SynchronizationContext::SetCurrent(&m_queue);
  m_scenes->UnloadAllForShutdown();
  m_routines.reset();
  // A service's destructor may still look up the ones before it, never the ones gone.
  while (!m_services.empty()) {
    // The cached answers are raw pointers, so they are dropped before each service goes. Services
    // go newest first, so a later one can still use those added before it.
    m_serviceLookups.clear();
    m_services.pop_back();
  }
  m_serviceLookups.clear();
  // Cleared after the services, so a service that removes its frame hook in its destructor still
  // finds it.
  m_hooks.clear();
  m_scenes.reset();
  m_lifecycle.reset();
  if (m_booted) RunHookList(TeardownHooks());

  auto& live = LiveEngines();
  live.erase(std::find(live.begin(), live.end(), this));
  // If this engine's queue was the thread's context it is about to die, so the context from before
  // the boot takes its place.
  SynchronizationContext* const outer = context == &m_queue ? m_previousContext : context;
  // With A and B alive, destroying a current B hands over to A and runs the activation hooks;
  // destroying A while B is current just restores B.
  if (current == this && !live.empty()) {
    Activate(live.back(), outer);
  } else {
    g_current = current == this ? nullptr : current;
    SynchronizationContext::SetCurrent(outer);
  }
}

Engine* Engine::Current() noexcept { return g_current; }

Engine& Engine::Require() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

void Engine::RegisterLoadHook(LoadHook hook) { AddHook(LoadHooks(), hook); }

void Engine::RegisterTeardownHook(LoadHook hook) { AddHook(TeardownHooks(), hook); }

void Engine::RegisterActivationHook(LoadHook hook) { AddHook(ActivationHooks(), hook); }

void Engine::MakeCurrent() { Activate(this, SynchronizationContext::Current()); }

void Engine::Activate(Engine* engine, SynchronizationContext* context) {
  g_current = engine;
  SynchronizationContext::SetCurrent(engine && engine->m_booted ? &engine->m_queue : context);
  RunHookList(ActivationHooks());
}

void Engine::Boot() {
  if (m_booted) return;
  // Set before the hooks run, so a load hook that calls Boot again returns at once.
  m_booted = true;
  g_current = this;
  SynchronizationContext* previous = SynchronizationContext::Current();
  // Looks past another engine's queue. If A booted over context C and B boots while A's queue is
  // installed, B remembers C, which stays valid after A is gone.
  for (const Engine* other : LiveEngines())
    if (other != this && other->m_booted && previous == &other->m_queue) {
      previous = other->m_previousContext;
      break;
    }
  m_previousContext = previous;
  SynchronizationContext::SetCurrent(&m_queue);
  RunHookList(LoadHooks());
  if (!m_firstScene.empty()) m_scenes->LoadScene(m_firstScene, LoadSceneMode::Single);
}

void Engine::Tick(float dt) {
  if (m_inFrame) {
    Console::LogError("Engine::Tick was called inside a frame; the call is ignored");
    return;
  }
  if (!m_booted) Boot();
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
  m_lifecycle->ProcessDestruction();
  RunHooks(FramePhase::EndOfFrame);
  // Checked last, so a quit asked for in an EndOfFrame hook is still delivered in this frame.
  if (m_quitRequested && !m_hasQuit) DeliverQuit();
}

FrameHookHandle Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  if (!hook) return {};
  // Ids start at 1, which leaves 0 for the empty handle.
  auto added = std::make_shared<FrameHook>(FrameHook{++m_nextHookId, phase, order, std::move(hook)});
  // Keeps the list sorted on insertion. Within a phase, a hook of order -1 goes before those of
  // order 0, and equal orders keep the sequence in which they were added.
  auto at = std::upper_bound(m_hooks.begin(), m_hooks.end(), added, [](const auto& a, const auto& b) {
    if (a->phase != b->phase) return a->phase < b->phase;
    if (a->order != b->order) return a->order < b->order;
    return a->id < b->id;
  });
  m_hooks.insert(at, added);
  return FrameHookHandle{added->id};
}

// A running snapshot may still hold the hook, so it is marked as well as erased: removed during
// its own phase, a hook that has not run yet is skipped.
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
  // Emptying the snapshot marks it free for the next phase, keeps its capacity and releases hooks
  // removed meanwhile.
  run.clear();
}

// The state changes before the broadcast, so callbacks read the new value and a repeated call from
// one of them ends here.
void Engine::SetApplicationPaused(bool paused) {
  if (m_paused == paused) return;
  m_paused = paused;
  m_lifecycle->BroadcastPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
  if (m_focused == focused) return;
  m_focused = focused;
  m_lifecycle->BroadcastFocus(focused);
}

// The flag is set first: hasQuit() is already true inside the callbacks, and they are delivered
// only once per engine.
void Engine::DeliverQuit() {
  m_hasQuit = true;
  m_lifecycle->BroadcastQuit();
}

// Notes the queue's address while the previous engine is alive, so the destructor can compare it
// without touching that engine.
EngineScope::EngineScope(Engine* engine)
    : m_previous(Engine::Current()),
      m_previousQueue(m_previous ? &m_previous->mainThreadQueue() : nullptr),
      m_previousContext(SynchronizationContext::Current()) {
  // With no engine, the thread gets back its own context rather than the last engine's queue.
  SynchronizationContext* context = m_previousContext;
  if (!engine && m_previous && context == m_previousQueue) context = m_previous->m_previousContext;
  Engine::Activate(engine, context);
}

EngineScope::~EngineScope() {
  // A previous engine that has booted gets its own queue back whatever context was saved. If it is
  // gone, no engine becomes current, and the saved context returns only if it was not that
  // engine's queue.
  if (IsLive(m_previous)) {
    Engine::Activate(m_previous, m_previousContext);
  } else {
    Engine::Activate(nullptr, m_previousContext == m_previousQueue ? nullptr : m_previousContext);
  }
}

}  // namespace Platform
