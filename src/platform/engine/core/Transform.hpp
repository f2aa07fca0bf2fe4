#pragma once
// Transform: where a game object is (position, rotation, scale relative to its parent) and
// its place in the hierarchy (parent, ordered children). Every game object has exactly one,
// made with it and torn down with it.
//
// The local-to-world matrix and the world rotation are cached and rebuilt on first use
// after a change: moving an object marks it and its descendants stale (stopping at
// descendants that are stale already), and reads of position, rotation and the
// Transform* functions cost a matrix product only after a change. Nothing here allocates.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Matrix4x4.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

AERORIG_ENUM(Space, int, (World, 0), (Self, 1));

class Transform final : public Component {
 public:
  // --- local pose, relative to the parent ---
  Vector3 localPosition() const noexcept { return m_localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion localRotation() const noexcept { return m_localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 localScale() const noexcept { return m_localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

  // --- world pose ---
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The world scale as well as three numbers can hold it (skew under rotated, unevenly
  // scaled parents is lost), as the original engine reports it.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward; }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
  Vector3 right() const { return rotation() * Vector3::right; }
  void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right, direction)); }
  Vector3 up() const { return rotation() * Vector3::up; }
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up, direction)); }

  // Inline: the physics reads it for every moving body before every query.
  const Matrix4x4& localToWorldMatrix() const {
    if (m_stale) Refresh();
    return m_localToWorld;
  }
  const Matrix4x4& worldToLocalMatrix() const;

  // --- moving ---
  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Translate(Vector3 translation, const Transform& relativeTo);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  // Turns forward towards the target with up as close to worldUp as it can be; nothing
  // happens when the target is at this position.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

  // --- between spaces ---
  Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
  Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
  // Rotation only: unaffected by scale.
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }
  // Rotation and scale, no translation.
  Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
  Vector3 InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

  // True after any change of this transform or of an ancestor since it was last cleared;
  // true for a new transform. Nothing clears it but SetHasChanged(false).
  bool hasChanged() const noexcept;
  // Moves on with every change of any transform: equal readings mean no transform changed.
  static std::uint64_t changeVersion() noexcept;
  // Whether this transform or an ancestor changed after `version`, a changeVersion reading.
  bool ChangedSince(std::uint64_t version) const noexcept {
    for (const Transform* t = this; t; t = t->m_parent)
      if (t->m_changedAt > version) return true;
    return false;
  }
  void SetHasChanged(bool changed) noexcept;

  // --- hierarchy ---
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

  Transform();
  int childCountOfParent() const noexcept;
  void RemoveChild(Transform& child) noexcept;
  void Changed() noexcept;
  void MarkStale() noexcept;
  void Refresh() const;
  // Component notifications of a hierarchy change (see Component).
  void NotifyParentChanged(bool worldPositionStays);
  void NotifyChildrenChanged();

  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::one;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;

  // Cache, rebuilt by Refresh: a stale transform has stale descendants.
  mutable Matrix4x4 m_localToWorld = Matrix4x4::identity;
  mutable Matrix4x4 m_worldToLocal = Matrix4x4::identity;
  mutable Quaternion m_worldRotation;
  mutable bool m_stale = true;
  mutable bool m_inverseStale = true;

  // hasChanged as versions: a change of this transform stamps it, and a transform has
  // changed when it or an ancestor was stamped after its own clearing.
  std::uint64_t m_changedAt = 0;
  std::uint64_t m_clearedAt = 0;
};

}  // namespace Platform
