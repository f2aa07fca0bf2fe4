#pragma once
// Transform: the position of a game object in its hierarchy. Every game object has exactly
// one, made with it and torn down with it. It keeps the parent and the ordered children.

#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"

namespace Platform {

class Transform final : public Component {
 public:
  Transform* parent() const noexcept { return m_parent; }
  // Moves this object under `parent` (null: to the root of its scene), as the last child.
  // Refused with an error when `parent` is this object or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void SetParent(Transform& parent, bool worldPositionStays = true) { SetParent(&parent, worldPositionStays); }

  Transform& root() noexcept;
  bool IsChildOf(const Transform& ancestor) const noexcept;  // true for itself too

  int childCount() const noexcept { return static_cast<int>(m_children.size()); }
  // Throws std::out_of_range for a bad index, as the original engine does.
  Transform& GetChild(int index) const;

  // Index among the parent's children (among the scene's roots for a root).
  int GetSiblingIndex() const noexcept;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(childCountOfParent() - 1); }

  // A descendant by name ("Child") or path ("Child/Grandchild"), inactive ones included.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class ObjectLifecycle;
  friend class Scene;
  friend class SceneSystem;

  Transform() = default;
  int childCountOfParent() const noexcept;
  void RemoveChild(Transform& child) noexcept;

  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
};

}  // namespace Platform
