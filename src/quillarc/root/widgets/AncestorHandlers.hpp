#pragma once
// Hands a pointer event to every handler of its kind on every object above an object,
// nearest first: how a nested list passes on a drag that belongs to the list around it.

#include "platform/engine/core/GameObject.hpp"

namespace Quillarc {

template <typename Handler, typename Call>
void ForAncestorHandlers(Platform::GameObject& object, Call&& call) {
  for (Platform::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
    for (Handler* handler : parent->gameObject().GetComponents<Handler>()) call(*handler);
}

}  // namespace Quillarc
