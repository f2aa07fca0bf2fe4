/*
 * Empties a transform of its children, counting down so that each detach leaves the indices still
 * to visit unchanged.
 */
#include "game/core/util/TransformExtensions.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace SKV {

void TransformExtensions::DestroyAllChildren(Platform::Transform& t) {
  for (int i = t.childCount() - 1; i >= 0; --i) {
    Platform::Transform& child = t.GetChild(i);
    child.SetParent(nullptr);
    Platform::Object::Destroy(child.gameObject());
  }
}

}  // namespace SKV
