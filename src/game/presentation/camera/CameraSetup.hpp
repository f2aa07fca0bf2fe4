#pragma once
// Puts the real cameras where the game makes them: the camera manager among the game root's
// managers, and the race rig (with the race's camera effects) on every player's ship.

#include "platform/engine/scenes/Template.hpp"

namespace SKV {

// The template a player's ship makes its rig from: the rig and the camera effects.
const Platform::Template& ThrustsCameraTemplate();

// Registers the camera manager with the manager factory and hands the rig's template to the
// racer template. Call before the game root is made.
void RegisterCameras();

}  // namespace SKV
