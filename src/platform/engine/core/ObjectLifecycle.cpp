#include "platform/engine/core/ObjectLifecycle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/RoutineScheduler.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

namespace {
thread_local int t_callbackDepth = 0;

// Guard for the frame phases, which hold one callback scope for their whole walk instead of
// one per call: between two calls only the walk runs, and it never asks, so nothing can tell
// the difference, while a frame's hundreds of updates no longer enter and leave it each.
template <typename Fn>
void CallInScope(const Behaviour* context, Fn&& fn) noexcept {
  try {
    fn();
  } catch (...) {
    ObjectLifecycle::LogException(std::current_exception(), context);
  }
}

std::vector<Ref<GameObject>> ChildrenOf(const GameObject& object) {
  std::vector<Ref<GameObject>> children;
  const Transform& transform = object.transform();
  children.reserve(static_cast<std::size_t>(transform.childCount()));
  for (int i = 0; i < transform.childCount(); ++i) children.emplace_back(transform.GetChild(i).gameObject());
  return children;
}
}  // namespace

ObjectLifecycle::CallbackScope::CallbackScope() noexcept { ++t_callbackDepth; }
ObjectLifecycle::CallbackScope::~CallbackScope() { --t_callbackDepth; }

bool ObjectLifecycle::InCallback() noexcept { return t_callbackDepth > 0; }

void ObjectLifecycle::LogException(std::exception_ptr error, const Object* context) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Console::LogError(std::string("unhandled exception: ") + e.what(), context);
    } catch (...) {
      Console::LogError("unhandled exception: unknown exception", context);
    }
  } catch (...) {
    // A console subscriber that throws must not take the frame down with it.
  }
}

ObjectLifecycle::ObjectLifecycle(Engine& engine) : m_engine(engine) {}

ObjectLifecycle::~ObjectLifecycle() = default;

// --- creation and activation -------------------------------------------------------------

void ObjectLifecycle::Attach(GameObject& owner, std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.m_gameObject = &owner;
  attached.m_transform = &owner.transform();
  owner.m_components.push_back(std::move(component));
  ++owner.m_componentsVersion;
  owner.scene().NoteStructureChange();
  Ref<Component> ref(attached);
  Guard(&attached, [&attached] { attached.OnAttached(); });
  if (!ref) return;
  auto* behaviour = dynamic_cast<Behaviour*>(&attached);
  if (!behaviour) return;
  behaviour->m_updateIndex = m_behaviours.size();
  m_behaviours.push_back(behaviour);
  if (m_buildDepth > 0) {
    behaviour->m_activationDeferred = true;
    m_deferred.emplace_back(behaviour);
  } else if (owner.m_activeInHierarchy) {
    Wake(*behaviour);
  }
}

void ObjectLifecycle::EndBuild() {
  if (m_buildDepth == 0 || --m_buildDepth > 0) return;
  std::vector<Ref<Behaviour>> deferred;
  deferred.swap(m_deferred);
  for (auto& ref : deferred)
    if (Behaviour* b = ref.Get()) b->m_activationDeferred = false;
  for (auto& ref : deferred)
    if (Behaviour* b = ref.Get(); b && b->gameObject().m_activeInHierarchy) Wake(*b);
}

void ObjectLifecycle::Wake(Behaviour& behaviour) {
  Ref<Behaviour> ref(behaviour);
  if (!behaviour.m_awoken) {
    behaviour.m_awoken = true;
    Guard(&behaviour, [&] { behaviour.Awake(); });
    if (!ref) return;
  }
  // One destroyed in its own Awake (a duplicate singleton removing itself) is not enabled.
  if (behaviour.m_enabled && !behaviour.m_enableCalled && behaviour.gameObject().m_activeInHierarchy &&
      !behaviour.IsDestroyPending()) {
    Enabling(behaviour);
    Guard(&behaviour, [&] { behaviour.OnEnable(); });
  }
}

std::vector<Ref<Behaviour>> ObjectLifecycle::BehavioursOf(const GameObject& object) const {
  std::vector<Ref<Behaviour>> behaviours;
  for (const auto& component : object.m_components)
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(b);
  return behaviours;
}

void ObjectLifecycle::SendEnableAgain(GameObject& object) {
  std::vector<Ref<Behaviour>> behaviours;
  for (const auto& component : object.m_components)
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(b);
  // A handler may add or remove components: the list is taken first, and one gone meanwhile
  // is passed over.
  for (const Ref<Behaviour>& ref : behaviours)
    if (Behaviour* behaviour = ref.Get(); behaviour && behaviour->m_awoken && !behaviour->IsDestroyPending())
      Guard(behaviour, [&] { behaviour->OnEnable(); });
}

void ObjectLifecycle::HierarchyActivationChanged(GameObject& root) {
  ObjectRegistry::NoteSceneChange();
  GameObject* parent = root.ParentObject();
  bool active = root.m_activeSelf && (!parent || parent->m_activeInHierarchy);
  if (active != root.m_activeInHierarchy) ApplyActivation(root, active);
}

void ObjectLifecycle::ApplyActivation(GameObject& object, bool active) {
  Ref<GameObject> self(object);
  object.m_activeInHierarchy = active;
  const std::size_t level = m_activationDepth++;
  struct LevelExit {
    std::size_t& depth;
    ~LevelExit() { --depth; }
  } leave{m_activationDepth};
  if (m_behaviourSnapshots.size() <= level) {
    m_behaviourSnapshots.resize(level + 1);
    m_childSnapshots.resize(level + 1);
  }
  auto& behaviours = m_behaviourSnapshots[level];
  behaviours.clear();
  for (const auto& component : object.m_components)
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(b);
  for (const auto& ref : behaviours) {
    Behaviour* b = ref.Get();
    if (!b || b->m_activationDeferred) continue;
    // A callback above may have flipped the object back; follow its state as it is now.
    if (object.m_activeInHierarchy != active) break;
    if (active) {
      Wake(*b);
    } else {
      m_engine.routines().StopAll(b);
      if (b->m_enableCalled) {
        b->m_enableCalled = false;
        Guard(b, [b] { b->OnDisable(); });
      }
    }
  }
  if (!self || object.m_activeInHierarchy != active) return;
  auto& children = m_childSnapshots[level];
  children.clear();
  for (int i = 0; i < object.transform().childCount(); ++i)
    children.emplace_back(object.transform().GetChild(i).gameObject());
  for (const auto& child : children) {
    GameObject* c = child.Get();
    if (!c || c->transform().parent() != &object.transform()) continue;
    if (c->m_activeSelf && c->m_activeInHierarchy != active) ApplyActivation(*c, active);
  }
}

void ObjectLifecycle::EnabledChanged(Behaviour& behaviour) {
  ObjectRegistry::NoteSceneChange();
  if (behaviour.m_activationDeferred || !behaviour.m_awoken || !behaviour.gameObject().m_activeInHierarchy)
    return;
  if (behaviour.m_enabled && !behaviour.m_enableCalled) {
    Enabling(behaviour);
    Guard(&behaviour, [&] { behaviour.OnEnable(); });
  } else if (!behaviour.m_enabled && behaviour.m_enableCalled) {
    behaviour.m_enableCalled = false;
    Guard(&behaviour, [&] { behaviour.OnDisable(); });
  }
}

// --- frame phases ------------------------------------------------------------------------

// isActiveAndEnabled() && !IsDestroyPending(), read straight from the fields: the loops
// below ask it of every behaviour every frame.
bool ObjectLifecycle::Runs(const Behaviour& b) noexcept {
  return b.m_enableCalled && !b.m_destroyPending && !b.m_gameObject->m_destroyPending;
}

namespace {
void Join(std::vector<std::uint32_t>& list, std::size_t index) {
  const auto at = static_cast<std::uint32_t>(index);
  const auto place = std::lower_bound(list.begin(), list.end(), at);
  if (place == list.end() || *place != at) list.insert(place, at);
}
}  // namespace

bool ObjectLifecycle::JoinsListsNow(const Behaviour& behaviour) {
  if (behaviour.m_updateIndex >= m_listed) return false;
  // Mid-phase the lists being walked cannot change: the rest of the phase walks everything.
  if (m_iterating > 0) {
    m_listsStale = true;
    m_listMissed = true;
    return false;
  }
  return !m_listsStale;
}

void ObjectLifecycle::Enabling(Behaviour& behaviour) {
  behaviour.m_enableCalled = true;
  if (!JoinsListsNow(behaviour)) return;
  if (!behaviour.m_started) Join(m_startList, behaviour.m_updateIndex);
  if (!behaviour.m_noUpdate) Join(m_updateList, behaviour.m_updateIndex);
  if (!behaviour.m_noLateUpdate) Join(m_lateList, behaviour.m_updateIndex);
}

void ObjectLifecycle::UpdatesWanted(Behaviour& behaviour) {
  // One not enabled joins as it is enabled.
  if (behaviour.m_enableCalled && JoinsListsNow(behaviour)) Join(m_updateList, behaviour.m_updateIndex);
}

void ObjectLifecycle::LateUpdatesWanted(Behaviour& behaviour) {
  if (behaviour.m_enableCalled && JoinsListsNow(behaviour)) Join(m_lateList, behaviour.m_updateIndex);
}

bool ObjectLifecycle::FrameListsReady() {
  if (!m_listsStale && m_listed == m_behaviours.size()) return true;
  if (m_iterating > 0) return !m_listsStale;
  m_startList.clear();
  m_updateList.clear();
  m_lateList.clear();
  // Most behaviours sit on inactive objects (screens not shown, pooled effects) and are
  // listed again as they are enabled.
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
    const Behaviour* b = m_behaviours[i];
    if (!b || !b->m_enableCalled) continue;
    const auto at = static_cast<std::uint32_t>(i);
    if (!b->m_started) m_startList.push_back(at);
    if (!b->m_noUpdate) m_updateList.push_back(at);
    if (!b->m_noLateUpdate) m_lateList.push_back(at);
  }
  m_listed = m_behaviours.size();
  m_listsStale = false;
  m_listMissed = false;
  return true;
}

namespace {
// How many listed behaviours ahead of the call the walk fetches: far enough for memory to
// answer while a few calls run, near enough that what it fetched is still cached.
constexpr std::size_t kFetchAhead = 8;
}  // namespace

template <typename Visit>
void ObjectLifecycle::VisitListed(const std::vector<std::uint32_t>& list, bool listed, std::size_t count,
                                  const Visit& visit) {
  std::size_t from = 0;
  if (listed && !m_listMissed) {
    from = m_listed;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const std::uint32_t at = list[k];
      // The behaviours lie apart on the heap and a frame reads each once: without fetching
      // ahead the walk waited on memory for every flag it checked before a call. In the loop
      // itself, since a function doing nothing but this would be called for nothing and dropped.
      if (k + kFetchAhead < list.size())
        if (const Behaviour* ahead = m_behaviours[list[k + kFetchAhead]]) {
          __builtin_prefetch(ahead);
          __builtin_prefetch(&ahead->m_enableCalled);
        }
      // Its object's pointer is read from a behaviour fetched a few calls ago.
      if (k + kFetchAhead / 2 < list.size())
        if (const Behaviour* nearer = m_behaviours[list[k + kFetchAhead / 2]])
          __builtin_prefetch(&nearer->m_gameObject->m_destroyPending);
      visit(m_behaviours[at]);
      // One enabled meanwhile that the list does not hold: the rest is walked whole, which
      // calls what the list would have and that one too.
      if (m_listMissed) {
        from = at + 1;
        break;
      }
    }
  }
  for (std::size_t i = from; i < count; ++i) visit(m_behaviours[i]);
}

void ObjectLifecycle::StartAndUpdate() {
  const bool listed = FrameListsReady();
  ++m_iterating;
  CallbackScope scope;
  // Behaviours added from here on wait for the next frame.
  const std::size_t count = m_behaviours.size();
  auto start = [this](Behaviour* b) {
    if (b && !b->m_started && Runs(*b)) {
      b->m_started = true;
      m_listsStale = true;
      CallInScope(b, [b] { b->Start(); });
    }
  };
  auto update = [](Behaviour* b) {
    if (b && b->m_started && !b->m_noUpdate && Runs(*b)) CallInScope(b, [b] { b->Update(); });
  };
  VisitListed(m_startList, listed, count, start);
  VisitListed(m_updateList, listed, count, update);
  --m_iterating;
}

void ObjectLifecycle::LateUpdate() {
  const bool listed = FrameListsReady();
  ++m_iterating;
  CallbackScope scope;
  const std::size_t count = m_behaviours.size();
  auto lateUpdate = [](Behaviour* b) {
    if (b && b->m_started && !b->m_noLateUpdate && Runs(*b)) CallInScope(b, [b] { b->LateUpdate(); });
  };
  VisitListed(m_lateList, listed, count, lateUpdate);
  --m_iterating;
}

void ObjectLifecycle::BroadcastFocus(bool focused) {
  std::vector<Ref<Behaviour>> all(m_behaviours.begin(), m_behaviours.end());
  for (auto& ref : all)
    if (Behaviour* b = ref.Get(); b && b->m_awoken && b->gameObject().m_activeInHierarchy)
      Guard(b, [b, focused] { b->OnApplicationFocus(focused); });
}

void ObjectLifecycle::BroadcastPause(bool paused) {
  std::vector<Ref<Behaviour>> all(m_behaviours.begin(), m_behaviours.end());
  for (auto& ref : all)
    if (Behaviour* b = ref.Get(); b && b->m_awoken && b->gameObject().m_activeInHierarchy)
      Guard(b, [b, paused] { b->OnApplicationPause(paused); });
}

void ObjectLifecycle::BroadcastQuit() {
  std::vector<Ref<Behaviour>> all(m_behaviours.begin(), m_behaviours.end());
  for (auto& ref : all)
    if (Behaviour* b = ref.Get(); b && b->m_awoken && b->gameObject().m_activeInHierarchy)
      Guard(b, [b] { b->OnApplicationQuit(); });
}

// --- destruction -------------------------------------------------------------------------

void ObjectLifecycle::Destroy(Object& object, float delay) {
  if (std::isfinite(delay) && delay > 0.0f) {
    m_delayed.push_back({m_engine.clock().time + delay, Ref<Object>(object)});
    return;
  }
  if (object.m_destroyPending) return;
  if (dynamic_cast<Transform*>(&object)) {
    Console::LogError(
        "a Transform cannot be destroyed; destroy its game object '" + object.GetName() + "' instead",
        &object);
    return;
  }
  if (auto* gameObject = dynamic_cast<GameObject*>(&object))
    MarkPending(*gameObject);
  else
    object.m_destroyPending = true;
  m_pending.emplace_back(object);
}

void ObjectLifecycle::MarkPending(GameObject& object) {
  object.m_destroyPending = true;
  for (int i = 0; i < object.transform().childCount(); ++i)
    MarkPending(object.transform().GetChild(i).gameObject());
}

void ObjectLifecycle::DestroyImmediate(Object& object) {
  if (dynamic_cast<Transform*>(&object)) {
    Console::LogError(
        "a Transform cannot be destroyed; destroy its game object '" + object.GetName() + "' instead",
        &object);
    return;
  }
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    MarkPending(*gameObject);
    TearDown(*gameObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    component->m_destroyPending = true;
    TearDownComponent(*component);
  }
}

void ObjectLifecycle::ProcessDestruction() {
  const double now = m_engine.clock().time;
  for (std::size_t i = 0; i < m_delayed.size();) {
    if (m_delayed[i].due <= now) {
      Ref<Object> due = m_delayed[i].object;
      m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
      if (Object* object = due.Get()) Destroy(*object, 0.0f);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; those go in the same phase.
  while (!m_pending.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(m_pending);
    for (auto& ref : batch) {
      Object* object = ref.Get();
      if (!object) continue;
      if (auto* gameObject = dynamic_cast<GameObject*>(object))
        TearDown(*gameObject);
      else if (auto* component = dynamic_cast<Component*>(object))
        TearDownComponent(*component);
    }
  }
  if (m_iterating == 0) CompactUpdateList();
}

void ObjectLifecycle::TearDown(GameObject& object) {
  Ref<GameObject> self(object);
  object.m_destroyPending = true;
  for (auto& child : ChildrenOf(object))
    if (GameObject* c = child.Get()) TearDown(*c);
  if (!self) return;

  auto behaviours = BehavioursOf(object);
  for (auto& ref : behaviours)
    if (Behaviour* b = ref.Get(); b && b->m_enableCalled) {
      b->m_enableCalled = false;
      Guard(b, [b] { b->OnDisable(); });
    }
  for (auto& ref : behaviours)
    if (Behaviour* b = ref.Get(); b && b->m_awoken) Guard(b, [b] { b->OnDestroy(); });
  if (!self) return;
  // Children that a callback above added go with their parent.
  for (auto& child : ChildrenOf(object))
    if (GameObject* c = child.Get()) TearDown(*c);
  if (!self) return;

  for (auto& component : object.m_components) {
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
      m_engine.routines().StopAll(b);
      Unregister(*b);
    }
    ObjectRegistry::Release(component->m_slot);
  }
  ObjectRegistry::Release(object.m_slot);
  Transform& transform = object.transform();
  Transform* parent = transform.m_parent;
  if (parent) {
    parent->RemoveChild(transform);
    transform.m_parent = nullptr;
  }
  std::unique_ptr<GameObject> freed = object.scene().Release(object);
  // A parent that goes down too hears nothing; one that stays learns it lost a child.
  if (parent && !parent->gameObject().IsDestroyPending()) parent->NotifyChildrenChanged();
}

void ObjectLifecycle::TearDownComponent(Component& component) {
  Ref<Component> self(component);
  component.m_destroyPending = true;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->m_enableCalled) {
      b->m_enableCalled = false;
      Guard(b, [b] { b->OnDisable(); });
    }
    if (self && b->m_awoken) Guard(b, [b] { b->OnDestroy(); });
    if (!self) return;
    m_engine.routines().StopAll(b);
    Unregister(*b);
  }
  ObjectRegistry::Release(component.m_slot);
  GameObject& owner = component.gameObject();
  auto& components = owner.m_components;
  auto it = std::find_if(components.begin(), components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it != components.end()) {
    components.erase(it);
    ++owner.m_componentsVersion;
    owner.scene().NoteStructureChange();
  }
}

void ObjectLifecycle::TearDownScene(Scene& scene) {
  while (scene.rootCount() > 0) {
    GameObject& root = *scene.m_roots.front();
    MarkPending(root);
    TearDown(root);
  }
  // Every object hangs below a root of its own scene, so nothing should be left; should a
  // stray one be, it still gets its callbacks rather than being freed behind the engine's back.
  while (scene.objectCount() > 0) TearDown(scene.ObjectAt(0));
}

void ObjectLifecycle::Unregister(Behaviour& behaviour) noexcept {
  if (behaviour.m_updateIndex < m_behaviours.size() && m_behaviours[behaviour.m_updateIndex] == &behaviour) {
    m_behaviours[behaviour.m_updateIndex] = nullptr;
    ++m_holes;
  }
}

void ObjectLifecycle::CompactUpdateList() {
  if (m_holes == 0) return;
  std::erase(m_behaviours, nullptr);
  for (std::size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_updateIndex = i;
  m_holes = 0;
  m_listsStale = true;
}

}  // namespace Platform
