/*
 * Keeps no pointer: each Find asks the engine for an ICameraAddons.
 */
#include "game/presentation/ICameraAddons.hpp"

#include "platform/engine/core/Object.hpp"

namespace SKV {

ICameraAddons* ICameraAddons::Find() { return Platform::Object::FindFirstObjectOfType<ICameraAddons>(); }

}  // namespace SKV
