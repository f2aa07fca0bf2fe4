#pragma once
// Drag catch-up: ships ahead of their reference fly with a little more drag, ships behind
// with a little less. Called from the ship's physics step and from the look-ahead.

namespace SKV {

class NetworkedShip;

class BaseSpeed_PlayerAssist {
 public:
  // 2 - [0.9 .. 1.05] over average - own in [-scalar, scalar]: 1.1 at a scalar or more ahead,
  // 0.95 at a scalar or more behind.
  static float PlayerDragMultiplier(float averageDistance, float ownDistance, float distanceScalar);
  // 2 - [0.9 .. 1 + 0.2 x rubberbandScale] over ahead - own in +-scalar x rubberbandDistanceScale.
  static float BotDragMultiplier(float distanceAhead, float ownDistance, float distanceScalar,
                                 float rubberbandDistanceScale, float rubberbandScale);
  // The entry of the physics step and the look-ahead; no catch-up until the assists bring it.
  static void BaseSpeed(float& linearDragMultiplier, NetworkedShip* networkedShip) { linearDragMultiplier = 1.0f; }
};

}  // namespace SKV
