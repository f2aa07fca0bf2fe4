/*
 * Loads, unloads and tracks scenes, at once or through a queue that RunPendingOperations works off
 * frame by frame. Requests are checked when issued and again when run, since the registry and the
 * loaded list can change in between. Load and Unload do the real work: they update the lists and
 * the active scene, drive the object lifecycle, and raise the events last. Callbacks and handlers
 * can call back into this class, which is why state is settled before they run and names are
 * looked up afresh.
 */
#include "platform/engine/scenes/SceneSystem.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectRegistry.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"

namespace Platform {

namespace {
void LogHandlerError(std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); }
}  // namespace

// The persistent set takes handle 0 and build index -1; loaded scenes count handles from 1. It
// lives outside m_loaded, so sceneCount and lookups by name pass it over.
SceneSystem::SceneSystem(Engine& engine)
    : m_engine(engine), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", 0, -1, this)) {
  m_persistent->m_loaded = true;
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::RegisterScene(std::string name, Builder builder) {
  for (auto& registered : m_registry)
    if (registered.name == name) {
      registered.build = std::move(builder);
      return;
    }
  m_registry.push_back({std::move(name), std::move(builder)});
}

bool SceneSystem::IsRegistered(std::string_view name) const { return Find(name) != nullptr; }

// The pointer goes into the m_registry vector, so registering another scene can invalidate it; use
// it before any code that might register.
const SceneSystem::Registered* SceneSystem::Find(std::string_view name) const {
  for (const auto& registered : m_registry)
    if (registered.name == name) return &registered;
  return nullptr;
}

bool SceneSystem::LoadScene(const std::string& name, LoadSceneMode mode) {
  const Registered* registered = Find(name);
  if (!registered) {
    Console::LogError("scene '" + name + "' cannot be loaded: no scene of that name is registered");
    return false;
  }
  if (m_engine.inFrame() || ObjectLifecycle::InCallback()) {
    // Queued by name, not by builder: if the name is registered again before the next frame, the
    // newer builder runs. True therefore means accepted, not yet loaded.
    m_pending.push_back({Pending::Kind::Load, name, mode, 1, 1, nullptr});
    return true;
  }
  Load(*registered, mode);
  return true;
}

// Completes the operation before handing it out, so a handler the caller adds afterwards is called
// at once.
std::shared_ptr<SceneOperation> SceneSystem::Failed(const std::string& name, const std::string& error) {
  Console::LogError(error);
  auto operation = std::make_shared<SceneOperation>(name);
  operation->Complete(true);
  return operation;
}

std::shared_ptr<SceneOperation> SceneSystem::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!Find(name)) return Failed(name, "scene '" + name + "' cannot be loaded: no scene of that name is registered");
  auto operation = std::make_shared<SceneOperation>(name);
  m_pending.push_back({Pending::Kind::Load, name, mode, m_loadFrames, m_loadFrames, operation});
  return operation;
}

std::shared_ptr<SceneOperation> SceneSystem::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name)) return Failed(name, "scene '" + name + "' cannot be unloaded: it is not loaded");
  // Counts only the scenes loaded now; the count is tested again when the operation runs.
  if (sceneCount() == 1)
    return Failed(name, "scene '" + name + "' cannot be unloaded: it is the last loaded scene");
  auto operation = std::make_shared<SceneOperation>(name);
  m_pending.push_back({Pending::Kind::Unload, name, LoadSceneMode::Additive, m_loadFrames, m_loadFrames, operation});
  return operation;
}

void SceneSystem::RunPendingOperations() {
  for (auto& pending : m_pending) {
    // All operations count down together, so several issued in one frame can finish in the same
    // call.
    --pending.framesLeft;
    // Progress stops at 0.9 until completion sets 1: with three frames it goes 0.3, 0.6, 0.9. The
    // max keeps it at 0.9 while an operation waits behind a slower one.
    if (pending.operation && pending.framesTotal > 0)
      pending.operation->m_progress =
          0.9f * static_cast<float>(pending.framesTotal - std::max(pending.framesLeft, 0)) / pending.framesTotal;
  }
  // In issue order: a quick operation behind a slow one waits for it.
  while (!m_pending.empty() && m_pending.front().framesLeft <= 0) {
    // Taken off the queue before it runs, because builders and handlers may queue more. Those
    // start with at least one frame left, so they wait for a later call.
    Pending pending = std::move(m_pending.front());
    m_pending.pop_front();
    bool done = false;
    if (pending.kind == Pending::Kind::Load) {
      if (const Registered* registered = Find(pending.name)) {
        Load(*registered, pending.mode);
        done = true;
      } else {
        Console::LogError("scene '" + pending.name + "' cannot be loaded: no scene of that name is registered");
      }
    } else if (Scene* scene = GetSceneByName(pending.name); scene && sceneCount() > 1) {
      Unload(*scene);
      done = true;
    } else {
      // Reached, for example, when two loaded scenes were both asked to unload: each request
      // passed while the count was 2, the first ran, and the second now finds the last scene.
      Console::LogError("scene '" + pending.name + "' cannot be unloaded: " +
                        (scene ? "it is the last loaded scene" : "it is not loaded"));
    }
    if (pending.operation) pending.operation->Complete(!done);
  }
}

std::string SceneSystem::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_registry.size())) return std::string();
  return m_registry[static_cast<std::size_t>(buildIndex)].name;
}

// Runs the whole load: clears the old scenes for Single, lists the new scene, builds it, then
// raises the events. The scene is in m_loaded before its builder runs, so the builder can already
// find it by name.
Scene& SceneSystem::Load(const Registered& registered, LoadSceneMode mode) {
  // The builder may register scenes; keep our own copy of what we run.
  const std::string name = registered.name;
  const Builder build = registered.build;
  // The index is the entry's position in the registry. It is worked out here, before teardown
  // callbacks or the builder can register a scene and move the entries.
  const int buildIndex = static_cast<int>(&registered - m_registry.data());

  if (mode == LoadSceneMode::Single) {
    // Cleared first so that the unloads choose no replacement; activeSceneChanged then gets null
    // as the previous scene, not a pointer to a destroyed one.
    m_active = nullptr;
    while (!m_loaded.empty()) Unload(*m_loaded.front(), false);
  }
  auto created = std::make_unique<Scene>(name, m_nextHandle++, buildIndex, this);
  created->m_loaded = true;
  Scene& scene = *created;
  m_loaded.push_back(std::move(created));
  NoteStructureChange();
  Scene* previous = m_active;
  if (mode == LoadSceneMode::Single || !m_active) m_active = &scene;

  ObjectLifecycle& lifecycle = m_engine.lifecycle();
  lifecycle.BeginBuild();
  // Remembered and put back, not reset to null, so a build nested in another returns to the outer
  // scene.
  Scene* outer = m_building;
  // While this is set, CreationScene sends new objects here, even when an additive load leaves
  // another scene active.
  m_building = &scene;
  if (build) ObjectLifecycle::Guard(nullptr, [&] { build(scene); });
  m_building = outer;
  lifecycle.EndBuild();

  // Tested after the build, since the code that ran may have made another scene active. An
  // additive load that leaves another scene active raises just sceneLoaded.
  if (m_active == &scene && previous != &scene) m_activeSceneChanged.InvokeEach(LogHandlerError, previous, scene);
  m_sceneLoaded.InvokeEach(LogHandlerError, scene, mode);
  return scene;
}

// Tears the objects down while the scene is still listed, so their callbacks can still look it up.
// The scene is destroyed when this returns, so the caller's reference must not be used afterwards.
void SceneSystem::Unload(Scene& scene, bool pickNewActive) {
  m_engine.lifecycle().TearDownScene(scene);
  auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == m_loaded.end()) return;
  // Held here so that the scene outlives its removal from the list and sceneUnloaded handlers can
  // still read its name and handle.
  std::unique_ptr<Scene> unloaded = std::move(*it);
  m_loaded.erase(it);
  NoteStructureChange();
  unloaded->m_loaded = false;
  bool wasActive = m_active == unloaded.get();
  // Cleared before the event, so a handler asking for the active scene is not given the one being
  // unloaded.
  if (wasActive) m_active = nullptr;
  m_sceneUnloaded.InvokeEach(LogHandlerError, *unloaded);
  // The longest-loaded scene takes over. A Single load passes false for pickNewActive, because its
  // new scene will become active.
  if (wasActive && pickNewActive && !m_loaded.empty()) ChangeActive(m_loaded.front().get());
}

void SceneSystem::ChangeActive(Scene* scene) {
  Scene* previous = m_active;
  m_active = scene;
  // Choosing the scene that is already active raises nothing.
  if (scene && previous != scene) m_activeSceneChanged.InvokeEach(LogHandlerError, previous, *scene);
}

Scene* SceneSystem::GetSceneAt(int index) const noexcept {
  return index >= 0 && index < sceneCount() ? m_loaded[static_cast<std::size_t>(index)].get() : nullptr;
}

// When a scene is loaded twice, the earliest load is found, so unloading by name removes that one
// first.
Scene* SceneSystem::GetSceneByName(std::string_view name) const noexcept {
  for (const auto& scene : m_loaded)
    if (scene->name() == name) return scene.get();
  return nullptr;
}

// Fills in a missing active scene on demand: the first loaded scene, or a new "Untitled" one. This
// raises no event, so activeSceneChanged handlers do not hear of it.
Scene& SceneSystem::GetActiveScene() {
  if (!m_active) {
    if (m_loaded.empty()) {
      m_loaded.push_back(std::make_unique<Scene>("Untitled", m_nextHandle++, -1, this));
      m_loaded.back()->m_loaded = true;
      NoteStructureChange();
    }
    m_active = m_loaded.front().get();
  }
  return *m_active;
}

bool SceneSystem::SetActiveScene(Scene& scene) {
  // Compared by address, not by name; the persistent set is not in m_loaded and so is refused.
  bool loaded = std::any_of(m_loaded.begin(), m_loaded.end(), [&](const auto& s) { return s.get() == &scene; });
  if (!loaded) {
    Console::LogError("scene '" + scene.name() + "' cannot be made active: it is not loaded");
    return false;
  }
  ChangeActive(&scene);
  return true;
}

Scene& SceneSystem::CreationScene() { return m_building ? *m_building : GetActiveScene(); }

void SceneSystem::MoveToPersistent(GameObject& root) {
  Scene& from = root.scene();
  if (&from == m_persistent.get()) return;
  // MoveTree carries over the root and its descendants without touching the new root list, so the
  // root is taken out here and added again at the end.
  from.RemoveRoot(root);
  Scene::MoveTree(root, *m_persistent);
  m_persistent->AddRoot(root);
}

void SceneSystem::ForEachScene(const std::function<bool(Scene&)>& visit) const {
  for (const auto& scene : m_loaded)
    if (!visit(*scene)) return;
  // Reached only if no earlier visit returned false; the result of this last visit is not needed.
  visit(*m_persistent);
}

void SceneSystem::UnloadAllForShutdown() {
  // Waiting operations are dropped without being completed, so their handlers are not called.
  m_pending.clear();
  // An OnDestroy may still make objects somewhere; go round until every scene is empty.
  auto anyLeft = [this] {
    if (m_persistent->objectCount() > 0) return true;
    return std::any_of(m_loaded.begin(), m_loaded.end(), [](const auto& s) { return s->objectCount() > 0; });
  };
  do {
    // Goes by index and reads the size each time, because a callback may add a scene, such as the
    // "Untitled" one from GetActiveScene, and so move the vector's storage.
    for (std::size_t i = 0; i < m_loaded.size(); ++i) m_engine.lifecycle().TearDownScene(*m_loaded[i]);
    m_engine.lifecycle().TearDownScene(*m_persistent);
  } while (anyLeft());
  // The scenes go only after every one is empty, as Scene's destructor expects. This raises no
  // sceneUnloaded itself.
  m_active = nullptr;
  m_loaded.clear();
  NoteStructureChange();
}

}  // namespace Platform
