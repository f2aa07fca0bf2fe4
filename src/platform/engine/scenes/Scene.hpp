#pragma once
// Scene: one loaded scene and the game objects it owns (every object of the scene, roots
// and children alike). The set that survives scene loads is a scene of its own, named
// "DontDestroyOnLoad", that is never unloaded and not counted among the loaded scenes.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

class GameObject;
class SceneSystem;

// Single replaces every loaded scene (not the persistent set); Additive adds one.
AERORIG_ENUM(LoadSceneMode, int, (Single, 0), (Additive, 1));

class Scene {
 public:
  // `system` hears of every change to the scene's objects and components.
  Scene(std::string name, int handle, int buildIndex, SceneSystem* system = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const noexcept { return m_name; }
  // Unique per load: the same scene loaded twice has two handles.
  int handle() const noexcept { return m_handle; }
  // Position of the scene's builder in registration order; -1 for scenes without one.
  int buildIndex() const noexcept { return m_buildIndex; }
  bool isLoaded() const noexcept { return m_loaded; }

  int rootCount() const noexcept { return static_cast<int>(m_roots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const { return m_roots; }
  // Every object of the scene in the order it arrived (creation order for most).
  std::size_t objectCount() const noexcept { return m_objects.size(); }
  GameObject& ObjectAt(std::size_t index) const;

 private:
  friend class GameObject;
  friend class ObjectLifecycle;
  friend class SceneSystem;
  friend class Transform;

  // Moves an object and its descendants into `to` (the caller fixes the root lists).
  static void MoveTree(GameObject& top, Scene& to);
  GameObject& Adopt(std::unique_ptr<GameObject> object, bool asRoot);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void AddRoot(GameObject& object, int index = -1);
  void RemoveRoot(GameObject& object) noexcept;
  int RootIndex(const GameObject& object) const noexcept;
  // An object joined or left, or a component came or went.
  void NoteStructureChange() noexcept;

  std::string m_name;
  int m_handle;
  int m_buildIndex;
  bool m_loaded = false;
  SceneSystem* m_system;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;  // in sibling order
};

}  // namespace Platform
