#pragma once
// Component: a part of a game object. The object owns its components; a component reaches
// its object, its transform and its sibling components through the forwards below.
// Components that need the life cycle (Awake, OnEnable, Update...) derive from Behaviour.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.hpp"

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

 private:
  friend class GameObject;
  friend class ObjectLifecycle;

  GameObject* m_gameObject = nullptr;
};

}  // namespace Platform

// The forwarding templates need the whole GameObject; including it here lets a component
// header include just this file.
#include "platform/engine/GameObject.hpp"
