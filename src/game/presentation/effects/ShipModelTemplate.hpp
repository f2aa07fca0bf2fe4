#pragma once
// The ship model a racer builds under its visuals root when the catalogue names no other: a
// body with its own material, a trail anchor behind each thruster, and the visuals that
// drive the flames and trails hung there.

#include "platform/engine/scenes/Template.hpp"

namespace SKV {

Platform::Template MakeShipModelTemplate();

}  // namespace SKV
