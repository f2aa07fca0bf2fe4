#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and
// a list of components that it owns. Game objects are owned by their scene (or by the set
// that survives scene loads); everything else holds Ref<GameObject>.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/Object.hpp"

namespace Platform {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // A new active object at the world origin, in the scene being built, else the active scene.
  static GameObject& Create(std::string name = "New Game Object");
  // A new active object under `parent`, at the parent's origin.
  static GameObject& Create(std::string name, Transform& parent);

  ~GameObject() override;

  Transform& transform() const noexcept { return *m_transform; }
  Scene& scene() const noexcept { return *m_scene; }

  const std::string& tag() const noexcept { return m_tag; }
  void SetTag(std::string tag) {
    m_tag = std::move(tag);
    ObjectRegistry::NoteSceneChange();
  }
  bool CompareTag(std::string_view tag) const noexcept { return m_tag == tag; }

  int layer() const noexcept { return m_layer; }
  // Layers are 0 to 31; anything else is refused with an error.
  void SetLayer(int layer);
  // Moves on with every layer change of any object: equal readings mean no layer changed.
  static std::uint64_t layerVersion() noexcept;

  bool activeSelf() const noexcept { return m_activeSelf; }
  bool activeInHierarchy() const noexcept { return m_activeInHierarchy; }
  void SetActive(bool active);

  // Adds a component built from the arguments. On an active object it wakes at once
  // (Awake, then OnEnable when enabled); on an inactive one at its first activation.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component class");
    static_assert(!std::is_same_v<T, Transform>, "every game object has its one Transform already");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  // The first component (in add order) that is a T; T may be a base class or an interface.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : m_components)
      if (T* t = ComponentAs<T>(component.get())) return t;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components)
      if (T* t = ComponentAs<T>(component.get())) found.push_back(t);
    return found;
  }

  template <typename T>
  bool TryGetComponent(T*& component) const {
    component = GetComponent<T>();
    return component != nullptr;
  }

  // This object first, then its descendants depth-first; inactive objects are skipped
  // unless asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&found](const GameObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&found](const GameObject& object) {
      for (const auto& component : object.m_components)
        if (T* t = ComponentAs<T>(component.get())) found.push_back(t);
      return true;
    });
    return found;
  }

  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object; object = object->ParentObject())
      if (includeInactive || object->m_activeInHierarchy)
        if (T* t = object->GetComponent<T>()) return t;
    return nullptr;
  }

  std::size_t componentCount() const noexcept { return m_components.size(); }
  Component& GetComponentAt(std::size_t index) const { return *m_components.at(index); }
  // Changes whenever a component is added or removed: lets code cache what it found.
  std::uint32_t componentsVersion() const noexcept { return m_componentsVersion; }

  // An active object by name across the loaded scenes, or by path ("Root/Child/Leaf",
  // "/Root" for a root only). Null when there is none.
  static GameObject* Find(std::string_view name);

 private:
  friend class ObjectLifecycle;
  friend class Scene;
  friend class SceneSystem;
  friend class Transform;

  struct Key {};  // only the engine makes game objects

 public:
  GameObject(Key, std::string name, Scene& scene);

 private:
  void Attach(std::unique_ptr<Component> component);
  GameObject* ParentObject() const noexcept;
  // Pre-order walk; stops when visit returns false. Inactive subtrees are skipped unless asked.
  bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  std::vector<std::unique_ptr<Component>> m_components;  // the Transform first
  Transform* m_transform = nullptr;
  Scene* m_scene = nullptr;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  std::uint32_t m_componentsVersion = 0;
};

}  // namespace Platform

// Component's forwards, now that GameObject is whole.
namespace Platform {

template <typename T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
  return m_gameObject->GetComponents<T>();
}
template <typename T>
bool Component::TryGetComponent(T*& component) const {
  return m_gameObject->TryGetComponent<T>(component);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Platform

// Most users of a game object reach for its transform.
#include "platform/engine/core/Transform.hpp"
