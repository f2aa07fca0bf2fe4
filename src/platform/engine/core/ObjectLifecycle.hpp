#pragma once
// The engine's side of the object life cycle: which behaviours get which callback when,
// the update list in creation order, activation and enabling, builds whose wake-up waits
// until the whole tree exists, and deferred destruction. Owned by the Engine.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.hpp"

namespace Platform {

class Behaviour;
class Component;
class Engine;
class GameObject;
class Scene;

class ObjectLifecycle {
 public:
  explicit ObjectLifecycle(Engine& engine);
  ~ObjectLifecycle();

  // Runs fn; an exception out of it is logged as an error with the context object.
  template <typename Fn>
  static void Guard(const Object* context, Fn&& fn) noexcept {
    CallbackScope scope;
    try {
      fn();
    } catch (...) {
      LogException(std::current_exception(), context);
    }
  }
  static void LogException(std::exception_ptr error, const Object* context) noexcept;

  // True while a component callback, a routine or posted work runs: what is torn down
  // then could be the very code that is running, so such work waits for a safe point.
  static bool InCallback() noexcept;
  struct CallbackScope {
    CallbackScope() noexcept;
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
  };

  // Objects and components made between BeginBuild and the matching EndBuild wake up
  // (Awake, OnEnable) only at the end, in creation order, so that a builder can set up
  // the whole tree first, as the engine's deserialisation does.
  void BeginBuild() noexcept { ++m_buildDepth; }
  void EndBuild();
  bool building() const noexcept { return m_buildDepth > 0; }

  // The engine's message that runs the when-enabled handling of every behaviour on the object
  // (not its children) again, for the ones that have woken; none needs to have any.
  static void SendEnableAgain(GameObject& object);

  void Attach(GameObject& owner, std::unique_ptr<Component> component);
  // After SetActive or a parent change: brings the subtree's callbacks in line with its
  // new activeInHierarchy.
  void HierarchyActivationChanged(GameObject& root);
  void EnabledChanged(Behaviour& behaviour);

  // --- frame phases ---
  // A behaviour reached a base Update or LateUpdate: the frame lists are remade.
  void FewerCallsWanted() noexcept { m_listsStale = true; }
  // A behaviour that had left the Update (or LateUpdate) calls wants them again.
  void UpdatesWanted(Behaviour& behaviour);
  void LateUpdatesWanted(Behaviour& behaviour);
  void StartAndUpdate();
  void LateUpdate();
  void ProcessDestruction();
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // --- destruction ---
  void Destroy(Object& object, float delay);
  void DestroyImmediate(Object& object);
  // Tears down every object of the scene (roots in order, children first), now.
  void TearDownScene(Scene& scene);

 private:
  struct DelayedDestroy {
    double due;
    Ref<Object> object;
  };

  void Wake(Behaviour& behaviour);
  static bool Runs(const Behaviour& b) noexcept;
  // Sets m_enableCalled and lists the behaviour for the frame phases.
  void Enabling(Behaviour& behaviour);
  // Whether a behaviour that joins a frame list can be put in now; if not, the lists are
  // remade or walked whole in time for it.
  bool JoinsListsNow(const Behaviour& behaviour);
  void ApplyActivation(GameObject& object, bool active);
  void MarkPending(GameObject& object);
  void TearDown(GameObject& object);
  void TearDownComponent(Component& component);
  void Unregister(Behaviour& behaviour) noexcept;
  void CompactUpdateList();
  // The frame lists, when they can be trusted or remade now; false sends a loop over the
  // whole update list.
  bool FrameListsReady();
  // Calls visit on each listed behaviour in order, then on those added since the lists were made.
  template <typename Visit>
  void VisitListed(const std::vector<std::uint32_t>& list, bool listed, std::size_t count, const Visit& visit);
  std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& object) const;

  Engine& m_engine;
  std::vector<Behaviour*> m_behaviours;  // creation order; torn-down slots are null until compacted
  std::size_t m_holes = 0;
  // Of the update list up to m_listed, the places of the enabled behaviours that may still
  // want Start, Update or LateUpdate, ascending; most want none. Remade at a frame phase's
  // start outside any callback after the list changed shape, grew, or a behaviour turned out
  // to want fewer calls; those added since are visited directly, those enabled since are
  // listed as they are enabled.
  std::vector<std::uint32_t> m_startList, m_updateList, m_lateList;
  std::size_t m_listed = 0;
  bool m_listsStale = true;
  // Set when one not listed was enabled during a phase: until the lists are remade, the
  // phases walk every behaviour.
  bool m_listMissed = false;
  int m_buildDepth = 0;
  std::vector<Ref<Behaviour>> m_deferred;
  std::vector<Ref<Object>> m_pending;
  std::vector<DelayedDestroy> m_delayed;
  int m_iterating = 0;
  // Snapshots for activation walks, one pair per nesting level (a callback may switch other
  // objects), kept so that switching an object allocates nothing once warmed up.
  std::deque<std::vector<Ref<Behaviour>>> m_behaviourSnapshots;
  std::deque<std::vector<Ref<GameObject>>> m_childSnapshots;
  std::size_t m_activationDepth = 0;
};

}  // namespace Platform
