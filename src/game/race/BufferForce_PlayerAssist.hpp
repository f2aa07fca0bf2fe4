#pragma once
// The buffer-force catch-up by race position, used by the look-ahead.
// Only what the ship's frame needs so far (the force as given); the assists bring the
// formula.

namespace SKV {

class NetworkedShip;

class BufferForce_PlayerAssist {
 public:
  static float BufferForce(float& bufferForce, NetworkedShip* networkedShip) { return bufferForce; }
};

}  // namespace SKV
