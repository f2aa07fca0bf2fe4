#pragma once
// The engine's scenes: the builders registered by name, the loaded scenes in load order,
// the active scene, the persistent set, and the loads and unloads waiting for their frame.
// Game code uses it through the SceneManager statics.
//
// A scene's contents come from its builder, run when the scene loads; the objects it
// makes wake up (Awake, OnEnable) once the whole scene exists, then sceneLoaded is raised.
// LoadScene outside a frame loads at once; inside a frame (or a callback) it loads at the
// start of the next frame, like an asynchronous load that takes one frame. Asynchronous
// loads and unloads take loadFrames() frames (1 by default).
//
// Builders are registered with each engine (the program registers its scenes before it
// boots), so a test's scenes never leak into the next test.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/ObjectRegistry.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneOperation.hpp"

namespace Platform {

class Engine;
class GameObject;

class SceneSystem {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneSystem(Engine& engine);
  ~SceneSystem();
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // Registering a name again replaces its builder and keeps its build index.
  void RegisterScene(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;
  int sceneCountInBuildSettings() const noexcept { return static_cast<int>(m_registry.size()); }
  // The name registered with that build index (registration order), or empty.
  std::string SceneNameAt(int buildIndex) const;

  // False (with an error logged) for a scene that is not registered.
  bool LoadScene(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  // Refused (failed operation, error logged) for a scene that is not loaded and for the
  // last loaded scene.
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
  void SetLoadFrames(int frames) noexcept { m_loadFrames = frames < 1 ? 1 : frames; }
  int loadFrames() const noexcept { return m_loadFrames; }

  int sceneCount() const noexcept { return static_cast<int>(m_loaded.size()); }
  Scene* GetSceneAt(int index) const noexcept;
  Scene* GetSceneByName(std::string_view name) const noexcept;
  bool IsSceneLoaded(std::string_view name) const noexcept { return GetSceneByName(name) != nullptr; }
  // Never null while a scene is loaded; when none is, an empty "Untitled" scene is made.
  Scene& GetActiveScene();
  bool SetActiveScene(Scene& scene);
  Scene& persistentScene() noexcept { return *m_persistent; }

  // Where new objects go: the scene being built, else the active scene.
  Scene& CreationScene();
  void MoveToPersistent(GameObject& root);
  // Loaded scenes in load order, then the persistent set, until visit returns false.
  void ForEachScene(const std::function<bool(Scene&)>& visit) const;
  // Moves whenever what ForEachScene walks changes: an object joining or leaving one of
  // these scenes, a component added or removed, a scene loaded or let go. Equal readings
  // mean the same components in the same order, so a search by type can keep its answer.
  // Readings come from one process-wide count, so two systems never share one.
  std::uint64_t structureStamp() const noexcept { return m_structureStamp; }
  void NoteStructureChange() noexcept { m_structureStamp = ObjectRegistry::NextStructureStamp(); }

  Event<Scene&, LoadSceneMode>& sceneLoaded() noexcept { return m_sceneLoaded; }
  Event<Scene&>& sceneUnloaded() noexcept { return m_sceneUnloaded; }
  // (previous active scene or null when it was unloaded, new active scene)
  Event<Scene*, Scene&>& activeSceneChanged() noexcept { return m_activeSceneChanged; }

  // Engine side: the scene phase of the frame, and the teardown at shutdown.
  void RunPendingOperations();
  void UnloadAllForShutdown();

 private:
  struct Registered {
    std::string name;
    Builder build;
  };
  struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    int framesLeft;
    int framesTotal;
    std::shared_ptr<SceneOperation> operation;
  };

  const Registered* Find(std::string_view name) const;
  Scene& Load(const Registered& registered, LoadSceneMode mode);
  void Unload(Scene& scene, bool pickNewActive = true);
  void ChangeActive(Scene* scene);
  std::shared_ptr<SceneOperation> Failed(const std::string& name, const std::string& error);

  Engine& m_engine;
  std::uint64_t m_structureStamp = ObjectRegistry::NextStructureStamp();
  std::vector<Registered> m_registry;
  std::vector<std::unique_ptr<Scene>> m_loaded;
  std::unique_ptr<Scene> m_persistent;
  Scene* m_active = nullptr;
  Scene* m_building = nullptr;
  std::deque<Pending> m_pending;
  int m_loadFrames = 1;
  int m_nextHandle = 1;
  Event<Scene&, LoadSceneMode> m_sceneLoaded;
  Event<Scene&> m_sceneUnloaded;
  Event<Scene*, Scene&> m_activeSceneChanged;
};

}  // namespace Platform
