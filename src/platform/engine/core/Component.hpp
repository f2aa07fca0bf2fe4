#pragma once
// Component: a part of a game object. The object owns its components; a component reaches
// its object, its transform and its sibling components through the forwards below.
// Components that need the life cycle (Awake, OnEnable, Update...) derive from Behaviour.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.hpp"

namespace Platform {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const noexcept { return *m_gameObject; }
  Transform& transform() const noexcept;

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
};

}  // namespace Platform

// The forwarding templates need the whole GameObject; including it here lets a component
// header include just this file.
#include "platform/engine/core/GameObject.hpp"
