#pragma once
// Lookups on components that the engine's own calls do not offer.

#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Utilities {

struct ComponentExtensions {
  // The first T on the component's object, else on its active descendants, depth-first.
  template <typename T>
  static bool TryGetComponentInChildren(const Platform::Component& component, T*& result) {
    result = component.GetComponent<T>();
    const Platform::Transform& transform = component.transform();
    for (int i = 0; !result && i < transform.childCount(); ++i)
      result = transform.GetChild(i).gameObject().GetComponentInChildren<T>();
    return result != nullptr;
  }
};

}  // namespace Utilities
