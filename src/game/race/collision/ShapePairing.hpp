#pragma once
// The other shape of a pairwise test, as the class its kind names. A shape of another
// class is a scene error: it is logged and the test reports no hit.

#include <string>
#include <string_view>

#include "game/race/collision/ColliderDefault.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

template <typename T>
T* OtherShapeAs(ColliderDefault& other, Utilities::COLLISION_TYPE kind, const ColliderDefault& self) {
  if (auto* shape = dynamic_cast<T*>(&other)) return shape;
  Platform::Console::LogError("[Collisions] " + other.GetName() + " was passed as " +
                                  Platform::EnumName(kind) + " but is not of that shape; no hit.",
                              &self);
  return nullptr;
}

}  // namespace SKV
