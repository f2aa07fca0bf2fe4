/*
 * Resolves IMobileVibration through the engine's object search, caching nothing between calls.
 */
#include "game/presentation/IMobileVibration.hpp"

#include "platform/engine/core/Object.hpp"

namespace SKV {

IMobileVibration* IMobileVibration::Find() {
  return Platform::Object::FindFirstObjectOfType<IMobileVibration>();
}

}  // namespace SKV
