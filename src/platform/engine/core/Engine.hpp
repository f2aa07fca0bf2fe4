#pragma once
// Engine: our headless stand-in for the game engine. It owns the scenes and their objects,
// the clocks, the routines, the main thread's queue and the engine services (physics,
// input, UI, audio, tweening...), and runs one frame per Tick(dt).
//
// One frame, in this order:
//   0. scene operations that are due (asynchronous loads and unloads)
//   1. FramePhase::FrameStart hooks, then FramePhase::BeforeUpdate hooks: the physics
//      phase (trigger callbacks from the last frame's moves)
//   2. Start of every behaviour that has not started (and is enabled on an active object),
//      then Update; both in creation order. Then FramePhase::AfterUpdate hooks
//   3. routines waiting for the next frame, scaled or real seconds, a predicate or a
//      waitable's keepWaiting(), in the order they were started
//   4. work posted to the main thread (the MainThreadQueue drain)
//   5. LateUpdate in creation order, then FramePhase::LateUpdate hooks
//   6. routines waiting for the end of the frame
//   7. deferred destruction: objects and components destroyed during the frame (or whose
//      delay ran out) get OnDisable and OnDestroy, children before parents, and are freed
//   8. FramePhase::EndOfFrame hooks; then, when a quit was asked for, OnApplicationQuit
//
// A behaviour added during the frame gets its Start and first Update in the next frame.
// Exceptions out of callbacks, routines, hooks and posted work are logged to the Console
// as errors ("unhandled exception: ...") and the frame goes on.
//
// Game code reaches the engine through statics (Time, Application, SceneManager,
// Object::FindFirstObjectOfType...), so one engine at a time is current: the one most
// recently constructed, booted or made current (MakeCurrent, EngineScope) and not yet
// destroyed. Tests make a fresh one each. A process that simulates several devices keeps
// one engine per device and enters each with an EngineScope before touching it; when the
// current engine is destroyed, the most recently constructed live one takes over.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/FrameClock.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"

namespace Platform {

class ObjectLifecycle;
class RoutineScheduler;
class SceneSystem;

AERORIG_ENUM(FramePhase, int, (FrameStart, 0), (BeforeUpdate, 1), (AfterUpdate, 2), (LateUpdate, 3),
             (EndOfFrame, 4));

// An engine facility with its own narrow interface, owned by the engine and ticked through
// frame hooks it adds when constructed.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct FrameHookHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(FrameHookHandle, FrameHookHandle) = default;
};

// What the game sets through Application and Screen; per engine, so each test starts clean.
struct ApplicationSettings {
  int targetFrameRate = -1;
  int sleepTimeout = -2;  // SleepTimeout::SystemSetting
  bool isDebugBuild =
#ifdef NDEBUG
      false;
#else
      true;
#endif
  std::string version = "1.0";
};

class Engine {
 public:
  using LoadHook = void (*)();

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine, or null.
  static Engine* Current() noexcept;
  // The current engine; throws std::logic_error when there is none.
  static Engine& Require();

  // Functions run on the main thread at every boot, before the first scene loads, in
  // registration order (a function registered twice runs once). Register them from a
  // static LoadHookRegistrar, or before the engine boots.
  static void RegisterLoadHook(LoadHook hook);

  // Functions run on the main thread when an engine that booted is destroyed, after its
  // objects are gone and while its queue is still the thread's context, so code that
  // remembered that context can let go of it.
  static void RegisterTeardownHook(LoadHook hook);

  // Functions run on the main thread right after the current engine changed through
  // MakeCurrent, an EngineScope, or the destruction of the current engine handing over to
  // another, with the new engine current and, when it has booted, its queue installed as the
  // thread's context. Code that keeps a static per engine follows the current one this way.
  static void RegisterActivationHook(LoadHook hook);

  // Makes this engine the current one and, once it has booted, its queue the calling
  // thread's synchronisation context; then runs the activation hooks.
  void MakeCurrent();

  // The scene loaded (Single) at boot; none by default.
  void SetFirstScene(std::string name) { m_firstScene = std::move(name); }

  // Makes this engine current and its queue the calling thread's synchronisation context,
  // runs the load hooks, and loads the first scene. The first Tick boots when nobody did.
  // Runs once.
  void Boot();
  bool booted() const noexcept { return m_booted; }

  // One frame of dt unscaled seconds (negative or not-a-number counts as 0).
  void Tick(float dt);
  bool inFrame() const noexcept { return m_inFrame; }

  // --- services and frame hooks ---------------------------------------------------------
  template <typename T, typename... Args>
  T& AddService(Args&&... args) {
    static_assert(std::is_base_of_v<EngineService, T>);
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *service;
    m_services.push_back(std::move(service));
    return added;
  }
  // The first service that is a T (a class or an interface), or null. Services are looked
  // up every frame from many places, so each type's answer has a place of its own, numbered
  // once for the process: services are only added while the engine lives, so a found one
  // stays the first, and a miss only needs to look at those added since.
  template <typename T>
  T* GetService() const {
    static const std::size_t slot = NextServiceSlot();
    if (slot >= m_serviceLookups.size()) m_serviceLookups.resize(slot + 1);
    ServiceLookup& lookup = m_serviceLookups[slot];
    for (; !lookup.found && lookup.searched < m_services.size(); ++lookup.searched)
      if (T* t = dynamic_cast<T*>(m_services[lookup.searched].get())) lookup.found = t;
    return static_cast<T*>(lookup.found);
  }

  // Hooks of one phase run by `order`, then in the order added. A hook may add or remove
  // hooks; changes take effect from the next phase run.
  FrameHookHandle AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  bool RemoveFrameHook(FrameHookHandle handle);

  // --- application --------------------------------------------------------------------
  // Asks the program to end: OnApplicationQuit goes to the behaviours at the end of the
  // current frame (or of the next one, outside a frame), then hasQuit() turns true.
  void Quit() noexcept { m_quitRequested = true; }
  bool quitRequested() const noexcept { return m_quitRequested; }
  bool hasQuit() const noexcept { return m_hasQuit; }
  // The platform paused (true) or resumed (false) the application: OnApplicationPause goes
  // to the behaviours at once. Repeating the current state does nothing.
  void SetApplicationPaused(bool paused);
  bool isPaused() const noexcept { return m_paused; }
  // The application gained (true) or lost (false) the player's focus: OnApplicationFocus goes
  // to the behaviours at once. It starts focused; repeating the current state does nothing.
  void SetApplicationFocused(bool focused);
  bool isFocused() const noexcept { return m_focused; }

  // --- values kept per engine (see EngineLocal.hpp) --------------------------------------
  // Each per-engine value has its own place, numbered once for the process, so finding it is
  // an index rather than a search: the game root is found this way on every manager lookup.
  static std::size_t NextLocalIndex() noexcept {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  template <typename T>
  T& Local(std::size_t index) {
    if (index >= m_locals.size()) m_locals.resize(index + 1);
    std::shared_ptr<void>& slot = m_locals[index];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <typename T>
  T* FindLocal(std::size_t index) const noexcept {
    return index < m_locals.size() ? static_cast<T*>(m_locals[index].get()) : nullptr;
  }

  // --- parts ----------------------------------------------------------------------------
  MainThreadQueue& mainThreadQueue() noexcept { return m_queue; }
  FrameClock& clock() noexcept { return m_clock; }
  const FrameClock& clock() const noexcept { return m_clock; }
  ApplicationSettings& settings() noexcept { return m_settings; }
  SceneSystem& scenes() noexcept { return *m_scenes; }
  RoutineScheduler& routines() noexcept { return *m_routines; }
  const RoutineScheduler& routines() const noexcept { return *m_routines; }
  ObjectLifecycle& lifecycle() noexcept { return *m_lifecycle; }

 private:
  std::vector<std::shared_ptr<void>> m_locals;

  struct FrameHook {
    std::uint64_t id;
    FramePhase phase;
    int order;
    std::function<void()> run;
    bool removed = false;
  };

  friend class EngineScope;

  void RunHooks(FramePhase phase);
  void DeliverQuit();
  // Makes `engine` (none allowed) current with its queue installed when it has booted, else
  // `context`, then runs the activation hooks.
  static void Activate(Engine* engine, SynchronizationContext* context);

  // The context the thread had before any engine of a nesting booted: never another
  // engine's queue, so it stays valid whatever order engines die in.
  SynchronizationContext* m_previousContext = nullptr;
  MainThreadQueue m_queue;
  FrameClock m_clock;
  ApplicationSettings m_settings;
  std::unique_ptr<ObjectLifecycle> m_lifecycle;
  std::unique_ptr<RoutineScheduler> m_routines;
  std::unique_ptr<SceneSystem> m_scenes;
  std::vector<std::unique_ptr<EngineService>> m_services;
  // GetService's answers by type slot: the service found (as a T*), else how many were searched.
  struct ServiceLookup {
    void* found = nullptr;
    std::size_t searched = 0;
  };
  mutable std::vector<ServiceLookup> m_serviceLookups;
  static std::size_t NextServiceSlot() noexcept {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  std::vector<std::shared_ptr<FrameHook>> m_hooks;  // sorted by phase, order, id
  std::vector<std::shared_ptr<FrameHook>> m_hookRun;  // reused snapshot of one phase
  std::uint64_t m_nextHookId = 0;
  std::string m_firstScene;
  bool m_booted = false;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  bool m_hasQuit = false;
  bool m_paused = false;
  bool m_focused = true;
};

// Makes an engine (or, given null, none) current for the scope's life, then puts back the
// engine and the thread's context that were current before (an engine destroyed meanwhile is
// not put back, and its queue is not reinstalled). Both changes run the activation hooks.
class EngineScope {
 public:
  explicit EngineScope(Engine& engine) : EngineScope(&engine) {}
  explicit EngineScope(Engine* engine);
  ~EngineScope();
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

 private:
  Engine* m_previous;
  const SynchronizationContext* m_previousQueue;  // only compared, never followed: it may be gone
  SynchronizationContext* m_previousContext;
};

// Registers a load hook from a static object:
//   static Platform::LoadHookRegistrar s_capture(&MainThreadSynchronizationContext::Capture);
// (a registrar in a static library's file only runs when the linker keeps that file).
struct LoadHookRegistrar {
  explicit LoadHookRegistrar(Engine::LoadHook hook) { Engine::RegisterLoadHook(hook); }
};

}  // namespace Platform
