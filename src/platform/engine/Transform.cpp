/*
 * Keeps the object tree consistent: a transform is listed either among its parent's children or
 * among its scene's roots, and m_parent tells which. SetParent and SetSiblingIndex take it out of
 * that list before putting it back, and the index and search methods rely on the order of these
 * lists.
 */
#include "platform/engine/Transform.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Console.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneSystem.hpp"

namespace Platform {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // IsChildOf counts the object itself, so this also stops an object from becoming its own parent.
  // A cycle would make the upward walks endless.
  if (parent && parent->IsChildOf(*this)) {
    Console::LogError("cannot put '" + GetName() + "' under '" + parent->GetName() + "', its own descendant", this);
    return;
  }
  GameObject& object = gameObject();
  Scene& from = object.scene();
  if (m_parent)
    m_parent->RemoveChild(*this);
  else
    from.RemoveRoot(object);
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(this);
    Scene& to = parent->gameObject().scene();
    // Scene membership covers the whole subtree, so the descendants have to change scene too.
    if (&to != &from) Scene::MoveTree(object, to);
  } else {
    from.AddRoot(object);
  }
  // Told last, when the parent link and both lists already agree.
  Engine::Require().lifecycle().HierarchyActivationChanged(object);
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
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  index = std::clamp(index, 0, std::max(count - 1, 0));
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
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
    // Drops the name and its slash: "A/B" leaves "B", then nothing. The min covers the last name,
    // which has no slash after it.
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    const Transform* next = nullptr;
    for (const Transform* child : current->m_children)
      if (child->GetName() == name) {
        next = child;
        // The first child of that name is taken for good; a later namesake is not tried if the
        // rest of the path fails.
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  // An empty path matches nothing, not this object.
  return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::RemoveChild(Transform& child) noexcept { std::erase(m_children, &child); }

}  // namespace Platform
