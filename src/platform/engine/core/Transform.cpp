/*
 * Stores each pose relative to the parent and derives the world pose on demand. Setters end in
 * Changed, which stamps a new version and marks the subtree stale; the next world read calls
 * Refresh, which pulls fresh values from the parent first. World setters convert into the parent's
 * space and then use the local ones. SetParent relinks the tree and the scene's root list before
 * any handler runs, since handlers may change the hierarchy again.
 */
#include "platform/engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"

namespace Platform {

namespace {
// One counter for all transforms, so stamps taken on different objects can be compared. It starts
// at 0 and is raised before each use, so a new transform, never cleared, counts as changed.
std::uint64_t g_changeVersion = 0;

// Keeps a world scale under a new parent where the parent's scale allows it.
float KeepScale(float world, float parent, float current) {
  // World scale 6 under parent scale 2 gives local 3. Under a parent scale of about 0 no local
  // value can restore it, so the current one stays.
  return std::fabs(parent) > 1e-6f ? world / parent : current;
}
}  // namespace

Transform::Transform() : m_changedAt(++g_changeVersion) {}

// --- pose ------------------------------------------------------------------------------------

void Transform::Changed() noexcept {
  m_changedAt = ++g_changeVersion;
  MarkStale();
}

void Transform::MarkStale() noexcept {
  m_stale = true;
  m_inverseStale = true;
  // A stale child can be skipped with its whole subtree, because stale transforms have only stale
  // descendants. Refresh keeps that true by refreshing the ancestors before this transform becomes
  // fresh.
  for (Transform* child : m_children)
    if (!child->m_stale) child->MarkStale();
}

void Transform::Refresh() const {
  Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  if (m_parent) {
    m_localToWorld = m_parent->localToWorldMatrix() * local;
    // Kept as its own product instead of being read back from the matrix, where scale is mixed in.
    m_worldRotation = m_parent->rotation() * m_localRotation;
  } else {
    m_localToWorld = local;
    m_worldRotation = m_localRotation;
  }
  m_stale = false;
  m_inverseStale = true;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  if (m_stale) Refresh();
  // Refresh only flags the inverse, so the inversion is paid for by the first reader that needs it
  // and not by every move.
  if (m_inverseStale) {
    m_worldToLocal = m_localToWorld.inverse();
    m_inverseStale = false;
  }
  return m_worldToLocal;
}

void Transform::SetLocalPosition(Vector3 position) {
  m_localPosition = position;
  Changed();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  m_localRotation = rotation;
  Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
  m_localScale = scale;
  Changed();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
  m_localPosition = position;
  m_localRotation = rotation;
  Changed();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m(0, 3), m(1, 3), m(2, 3)};
}

void Transform::SetPosition(Vector3 position) {
  // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
  SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  if (m_stale) Refresh();
  return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  if (m_parent)
    SetLocalPositionAndRotation(m_parent->InverseTransformPoint(position),
                                Quaternion::Inverse(m_parent->rotation()) * rotation);
  else
    SetLocalPositionAndRotation(position, rotation);
}

Vector3 Transform::lossyScale() const {
  // Undo the world rotation; what is left on the diagonal is the scale.
  Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
  return {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(Vector3 translation, const Transform& relativeTo) {
  SetPosition(position() + relativeTo.TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(m_localRotation * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(m_localRotation * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion turn = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the point and the orientation alike: an object at x = 6 turned 180
  // degrees about the Y axis through x = 5 lands at x = 4.
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 direction = worldPosition - position();
  if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

std::uint64_t Transform::changeVersion() noexcept { return g_changeVersion; }

bool Transform::hasChanged() const noexcept {
  // Ancestors' change stamps are compared with this transform's own clearing stamp. With the
  // parent changed at 7 and this one cleared at 5 the answer is true; clearing this one at 8 makes
  // it false without affecting its siblings.
  for (const Transform* t = this; t; t = t->m_parent)
    if (t->m_changedAt > m_clearedAt) return true;
  return false;
}

// Touches the stamps only: the pose is the same, so the cache stays valid.
void Transform::SetHasChanged(bool changed) noexcept {
  if (changed)
    m_changedAt = ++g_changeVersion;
  else
    m_clearedAt = ++g_changeVersion;
}

// --- hierarchy -------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // IsChildOf is true for the object itself too, so this also refuses making it its own parent. A
  // cycle would make the walks up the parents endless.
  if (parent && parent->IsChildOf(*this)) {
    Console::LogError("cannot put '" + GetName() + "' under '" + parent->GetName() + "', its own descendant", this);
    return;
  }
  Vector3 worldPosition, worldScale;
  Quaternion worldRotation;
  // Read before relinking, because the world pose is computed through the old parent.
  if (worldPositionStays) {
    worldPosition = position();
    worldRotation = rotation();
    worldScale = lossyScale();
  }
  GameObject& object = gameObject();
  Scene& from = object.scene();
  Transform* previous = m_parent;
  // An object is listed either among its parent's children or among its scene's roots, so it
  // leaves one list before it enters the other.
  if (m_parent)
    m_parent->RemoveChild(*this);
  else
    from.RemoveRoot(object);
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(this);
    Scene& to = parent->gameObject().scene();
    if (&to != &from) Scene::MoveTree(object, to);
  } else {
    from.AddRoot(object);
  }
  // The local values are the same but the parent is not, so the cached world pose of the whole
  // subtree is out of date.
  Changed();
  if (worldPositionStays) {
    if (parent) {
      Vector3 parentScale = parent->lossyScale();
      // Written without Changed, as SetPositionAndRotation below marks the subtree stale.
      m_localScale = {KeepScale(worldScale.x, parentScale.x, m_localScale.x),
                      KeepScale(worldScale.y, parentScale.y, m_localScale.y),
                      KeepScale(worldScale.z, parentScale.z, m_localScale.z)};
    } else {
      m_localScale = worldScale;
    }
    SetPositionAndRotation(worldPosition, worldRotation);
  }
  // Handlers may destroy any of these three objects, so each is held by Ref and checked again
  // before its next use.
  Ref<GameObject> self(object);
  Ref<Transform> oldParent(previous), newParent(parent);
  NotifyParentChanged(worldPositionStays);
  if (Transform* old = oldParent.Get()) old->NotifyChildrenChanged();
  if (Transform* now = newParent.Get()) now->NotifyChildrenChanged();
  if (self) Engine::Require().lifecycle().HierarchyActivationChanged(object);
}

namespace {

// The snapshots below are taken at every reparenting, and handlers may reparent again while
// one is walked: each nesting level borrows its own list, and the lists' storage is kept for
// the next time. Main thread only, as the hierarchy is.
template <typename T>
class Borrowed {
 public:
  Borrowed() {
    if (!Spare().empty()) {
      m_list = std::move(Spare().back());
      Spare().pop_back();
    }
  }
  ~Borrowed() {
    // Emptied before it goes back, so the next borrower starts with no elements but with the
    // capacity already grown.
    m_list.clear();
    Spare().push_back(std::move(m_list));
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  std::vector<T>& operator*() noexcept { return m_list; }

 private:
  static std::vector<std::vector<T>>& Spare() {
    static std::vector<std::vector<T>> spare;
    return spare;
  }
  std::vector<T> m_list;
};

}  // namespace

void Transform::NotifyParentChanged(bool worldPositionStays) {
  // Handlers may add, remove or destroy components and objects: walk a snapshot.
  Borrowed<Ref<Component>> borrowedComponents;
  Borrowed<Transform*> borrowedPending;
  std::vector<Ref<Component>>& components = *borrowedComponents;
  std::vector<Transform*>& pending = *borrowedPending;
  pending.push_back(this);
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    for (const auto& component : t->gameObject().m_components) components.emplace_back(component.get());
    // Pushed in reverse so that the first child is popped first: with children A (holding A1) and
    // B, the order is this object, A, A1, B. No handler runs during this gathering, so raw
    // pointers are enough.
    for (auto it = t->m_children.rbegin(); it != t->m_children.rend(); ++it) pending.push_back(*it);
  }
  // A component destroyed by an earlier handler gives null here and is skipped.
  for (auto& ref : components)
    if (Component* c = ref.Get())
      ObjectLifecycle::Guard(c, [c, worldPositionStays] { c->OnTransformParentChanged(worldPositionStays); });
}

void Transform::NotifyChildrenChanged() {
  Borrowed<Ref<Component>> borrowed;
  std::vector<Ref<Component>>& components = *borrowed;
  for (const auto& component : gameObject().m_components) components.emplace_back(component.get());
  for (auto& ref : components)
    if (Component* c = ref.Get()) ObjectLifecycle::Guard(c, [c] { c->OnTransformChildrenChanged(); });
}

Transform& Transform::root() noexcept {
  Transform* top = this;
  while (top->m_parent) top = top->m_parent;
  return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("child index " + std::to_string(index) + " out of range of '" + GetName() + "'");
  return *m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const noexcept {
  if (!m_parent) return gameObject().scene().RootIndex(gameObject());
  auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
  return static_cast<int>(it - m_parent->m_children.begin());
}

int Transform::childCountOfParent() const noexcept {
  return m_parent ? m_parent->childCount() : gameObject().scene().rootCount();
}

void Transform::SetSiblingIndex(int index) {
  int count = childCountOfParent();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With 4 siblings, index 9 becomes 3.
  index = std::clamp(index, 0, std::max(count - 1, 0));
  if (m_parent) {
    if (GetSiblingIndex() == index) return;
    auto& siblings = m_parent->m_children;
    // Erased first, so the index counts places in the final order: moving A to 2 in A B C D gives
    // B C A D.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    m_parent->NotifyChildrenChanged();
  } else {
    Scene& scene = gameObject().scene();
    scene.RemoveRoot(gameObject());
    scene.AddRoot(gameObject(), index);
  }
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::string_view name = path.substr(0, path.find('/'));
    // Drops the name and its slash; the min covers the last name, which has no slash after it.
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    const Transform* next = nullptr;
    for (const Transform* child : current->m_children)
      if (child->GetName() == name) {
        // The first sibling with the name is taken and the search never backtracks: if only a
        // second "Arm" holds a "Hand", "Arm/Hand" gives null.
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// Unlinks one side only; the child's m_parent is left for the caller to set.
void Transform::RemoveChild(Transform& child) noexcept { std::erase(m_children, &child); }

}  // namespace Platform
