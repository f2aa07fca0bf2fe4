#pragma once
// The race as the HUD's widgets read it: the player's racer and ship, the loaded racers, the
// track's multi-lap rules, the game flow's questions and where the main camera sees a point.

#include <cstdint>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class Multilap;
class NetworkedShip;
class Ship;

namespace RaceView {

NetworkedShip* PlayerRacer();
Ship* PlayerShip();
// The multi-lap rules of the track when its rules type is Multilap; null otherwise.
Multilap* MultilapRules();
bool InPlayState();
bool IsNetworked();
// x and y as shares of the camera's pixel size (0..1 on screen), z the depth in front of it.
Platform::Vector3 WorldToViewportPoint(const Platform::Camera& camera, Platform::Vector3 world);

}  // namespace RaceView

}  // namespace SKV
