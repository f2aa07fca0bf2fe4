#pragma once
// Drag catch-up: ships ahead of their reference fly with a little more drag, ships behind
// with a little less. Called from the ship's physics step and from the look-ahead.

namespace SKV {

class IRacer;
namespace Managers {
class IRaceManager;
}  // namespace Managers

class BaseSpeed_PlayerAssist {
 public:
  // Writes the drag multiplier for the racer: a player against the race's average distance,
  // a bot against the distance ahead of its place with its rubber-band settings. Without a
  // racer or a race manager the multiplier is left as it is.
  static void BaseSpeed(float& linearDragMultiplier, IRacer* networkedShip);
  // The same against a race manager the caller holds.
  static void BaseSpeed(float& linearDragMultiplier, IRacer* networkedShip, const Managers::IRaceManager* raceManager);

  // 2 - [0.9 .. 1.05] over average - own in [-scalar, scalar]: 1.1 at a scalar or more ahead,
  // 0.95 at a scalar or more behind.
  static float PlayerDragMultiplier(float averageDistance, float ownDistance, float distanceScalar);
  // 2 - [0.9 .. 1 + 0.2 x rubberbandScale] over ahead - own in +-scalar x rubberbandDistanceScale.
  static float BotDragMultiplier(float distanceAhead, float ownDistance, float distanceScalar,
                                 float rubberbandDistanceScale, float rubberbandScale);
};

}  // namespace SKV
