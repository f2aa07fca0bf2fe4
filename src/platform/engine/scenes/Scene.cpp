/*
 * Keeps a scene's two lists: the owning list of its objects and the ordered, non-owning list of
 * its roots. Adopt and Release pass ownership between scenes and note each change with the scene
 * system, while the root list is edited separately, so callers must keep the two in step.
 */
#include "platform/engine/scenes/Scene.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

Scene::Scene(std::string name, int handle, int buildIndex, SceneSystem* system)
    : m_name(std::move(name)), m_handle(handle), m_buildIndex(buildIndex), m_system(system) {}

void Scene::NoteStructureChange() noexcept {
  if (m_system) m_system->NoteStructureChange();
}

// The engine tears every object down (with its callbacks) before it lets a scene go.
Scene::~Scene() = default;

// An index out of range throws std::out_of_range.
GameObject& Scene::ObjectAt(std::size_t index) const { return *m_objects.at(index); }

void Scene::MoveTree(GameObject& top, Scene& to) {
  Scene& from = top.scene();
  // Adopted as a non-root even for the top object; the caller adds it to the root list afterwards
  // if it belongs there.
  if (&from != &to) to.Adopt(from.Release(top), false);
  Transform& transform = top.transform();
  for (int i = 0; i < transform.childCount(); ++i) MoveTree(transform.GetChild(i).gameObject(), to);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, bool asRoot) {
  GameObject& adopted = *object;
  adopted.m_scene = this;
  m_objects.push_back(std::move(object));
  NoteStructureChange();
  if (asRoot) AddRoot(adopted);
  return adopted;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  // Done before ownership leaves, so no root pointer outlives it here; for a child this changes
  // nothing.
  RemoveRoot(object);
  auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o.get() == &object; });
  // Null means the object was not owned by this scene.
  if (it == m_objects.end()) return nullptr;
  std::unique_ptr<GameObject> released = std::move(*it);
  m_objects.erase(it);
  NoteStructureChange();
  return released;
}

void Scene::AddRoot(GameObject& object, int index) {
  // Negative or too large an index appends: with 3 roots, both -1 and 7 become 3.
  if (index < 0 || index > rootCount()) index = rootCount();
  m_roots.insert(m_roots.begin() + index, &object);
}

void Scene::RemoveRoot(GameObject& object) noexcept { std::erase(m_roots, &object); }

int Scene::RootIndex(const GameObject& object) const noexcept {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

}  // namespace Platform
