/*
 * Creates game objects inside a scene, which takes ownership of them, and implements their layer,
 * activation, tree walk and lookup by name. Component attachment and activation changes are handed
 * to the current engine's lifecycle, so those calls need a current engine, while Find without one
 * returns null.
 */
#include "platform/engine/core/GameObject.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

namespace {
// One counter for the whole process, not per engine: a layer change in one engine moves the
// reading in the others too.
std::uint64_t g_layerVersion = 0;
}  // namespace

// The Transform is wired by hand instead of through Attach, and takes slot 0. The raw pointer
// stays valid when the vector grows, since only the owning pointers move.
GameObject::GameObject(Key, std::string name, Scene& scene) : Object(std::move(name)), m_scene(&scene) {
  std::unique_ptr<Transform> transform(new Transform());
  transform->m_gameObject = this;
  transform->m_transform = transform.get();
  m_transform = transform.get();
  m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Last added first, the Transform last, so a component's destructor still finds its object whole.
  while (!m_components.empty()) m_components.pop_back();
}

GameObject& GameObject::Create(std::string name) {
  Scene& scene = Engine::Require().scenes().CreationScene();
  return scene.Adopt(std::make_unique<GameObject>(Key{}, std::move(name), scene), true);
}

// The child goes into its parent's scene, even when another scene is the active one.
GameObject& GameObject::Create(std::string name, Transform& parent) {
  Scene& scene = parent.gameObject().scene();
  GameObject& object = scene.Adopt(std::make_unique<GameObject>(Key{}, std::move(name), scene), true);
  object.transform().SetParent(&parent, false);
  return object;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Console::LogError("layer " + std::to_string(layer) + " is outside 0 to 31", this);
    return;
  }
  // Setting the same layer again leaves the version alone, so cached results keep their worth.
  if (m_layer != layer) ++g_layerVersion;
  m_layer = layer;
}

std::uint64_t GameObject::layerVersion() noexcept { return g_layerVersion; }

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  // The flag is stored before the lifecycle is told, so the handler sees the new state.
  m_activeSelf = active;
  Engine::Require().lifecycle().HierarchyActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::Require().lifecycle().Attach(*this, std::move(component));
}

GameObject* GameObject::ParentObject() const noexcept {
  Transform* parent = m_transform->parent();
  return parent ? &parent->gameObject() : nullptr;
}

bool GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  // A skipped subtree returns true, so its siblings are still visited; false ends the whole walk.
  if (!includeInactive && !m_activeInHierarchy) return true;
  if (!visit(*this)) return false;
  for (int i = 0; i < m_transform->childCount(); ++i)
    if (!m_transform->GetChild(i).gameObject().VisitTree(includeInactive, visit)) return false;
  return true;
}

GameObject* GameObject::Find(std::string_view name) {
  Engine* engine = Engine::Current();
  if (!engine || name.empty()) return nullptr;
  bool rootOnly = name.front() == '/';
  if (rootOnly) name.remove_prefix(1);
  std::string_view first = name.substr(0, name.find('/'));
  // "/Root/Child/Leaf" gives first "Root" and rest "Child/Leaf"; without a slash, first is the
  // whole name and rest is empty.
  std::string_view rest = first.size() < name.size() ? name.substr(first.size() + 1) : std::string_view();
  GameObject* found = nullptr;
  engine->scenes().ForEachScene([&](Scene& scene) {
    for (std::size_t i = 0; i < scene.objectCount() && !found; ++i) {
      GameObject& object = scene.ObjectAt(i);
      if (!object.activeInHierarchy() || object.GetName() != first) continue;
      if (rootOnly && object.transform().parent()) continue;
      if (rest.empty()) {
        found = &object;
      } else if (Transform* leaf = object.transform().Find(rest)) {
        // An inactive leaf does not end the search: a later object with the same first name may
        // still match.
        if (leaf->gameObject().activeInHierarchy()) found = &leaf->gameObject();
      }
    }
    return found == nullptr;
  });
  return found;
}

}  // namespace Platform
