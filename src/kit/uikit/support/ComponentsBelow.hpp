#pragma once
// The components on an object and below it that count as switched on: nothing between one and
// the object is deactivated. Unlike the engine's active-only lookups this does not depend on
// whether the object itself is active yet, which it is not while its tree is still waking up
// (Awake of a component on a parent runs before its children are marked active).

#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Tessarine::UIKit {

template <typename T>
std::vector<T*> ComponentsBelow(const Platform::GameObject& root) {
  std::vector<T*> found;
  for (T* component : root.GetComponentsInChildren<T>(true)) {
    const Platform::Transform* at = &component->transform();
    while (at != &root.transform() && at->gameObject().activeSelf()) at = at->parent();
    if (at == &root.transform()) found.push_back(component);
  }
  return found;
}

template <typename T>
T* FirstComponentBelow(const Platform::GameObject& root) {
  for (T* component : root.GetComponentsInChildren<T>(true)) {
    const Platform::Transform* at = &component->transform();
    while (at != &root.transform() && at->gameObject().activeSelf()) at = at->parent();
    if (at == &root.transform()) return component;
  }
  return nullptr;
}

}  // namespace Tessarine::UIKit
