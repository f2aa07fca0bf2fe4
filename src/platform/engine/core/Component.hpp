#pragma once
// Component: a part of a game object. The object owns its components; a component reaches
// its object, its transform and its sibling components through the forwards below.
// Components that need the life cycle (Awake, OnEnable, Update...) derive from Behaviour.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Object.hpp"

namespace Platform {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const noexcept { return *m_gameObject; }
  // Held beside the object: nearly every component reads it every frame.
  Transform& transform() const noexcept { return *m_transform; }

  const std::string& GetName() const override;
  void SetName(std::string name) override;
  // Pending when the component or its game object was destroyed this frame.
  bool IsDestroyPending() const noexcept override;

  const std::string& tag() const noexcept;
  bool CompareTag(std::string_view tag) const noexcept;

  // Forwards to the game object (defined in GameObject.hpp).
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  bool TryGetComponent(T*& component) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

 protected:
  Component() = default;

  // Engine notifications for components that keep track of their place in the hierarchy
  // (the interface layout does). Exceptions out of them are logged, as for callbacks.
  //   OnAttached                  once, right after the component joins its object (before
  //                               Awake): the place to add components it cannot work without
  //   OnTransformParentChanged    to every component of an object that changed parent, and
  //                               of its descendants; worldPositionStays tells how it moved
  //   OnTransformChildrenChanged  to every component of an object whose children were
  //                               added, removed (re-parented or torn down) or reordered
  virtual void OnAttached() {}
  virtual void OnTransformParentChanged(bool worldPositionStays) {}
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  friend class ObjectLifecycle;
  friend class Transform;

  GameObject* m_gameObject = nullptr;
  Transform* m_transform = nullptr;  // the object's, which it keeps for life
};

// The component as a T, or null. A final class has no subclasses, so the component's type
// alone answers what a dynamic_cast finds by walking the class tree: the look-ups of engine
// components (canvases, images, sources) run many times a frame.
template <typename T>
T* ComponentAs(Component* component) noexcept {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}

}  // namespace Platform

// The forwarding templates need the whole GameObject; including it here lets a component
// header include just this file.
#include "platform/engine/core/GameObject.hpp"
