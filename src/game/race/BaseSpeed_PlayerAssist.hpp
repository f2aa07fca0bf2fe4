#pragma once
// The drag catch-up by race position, shared by the physics step and the look-ahead.
// Only what the ship's frame needs so far (no catch-up: a multiplier of 1); the assists
// bring the formula.

namespace SKV {

class NetworkedShip;

class BaseSpeed_PlayerAssist {
 public:
  static void BaseSpeed(float& linearDragMultiplier, NetworkedShip* networkedShip) { linearDragMultiplier = 1.0f; }
};

}  // namespace SKV
