#pragma once
// Buffer-force catch-up: how hard the buffer lines push a ship off the walls, by race
// position. The look-ahead's level collision uses it.

namespace SKV {

class IRacer;

class BufferForce_PlayerAssist {
 public:
  // The buffer force scale for the racer; `bufferForce` is neither read nor written. Without
  // a racer or a race manager: the force as given.
  static float BufferForce(float& bufferForce, IRacer* networkedShip);

  // [0.2 .. 0.5] over average - own in [-scalar, scalar].
  static float PlayerBufferForce(float averageDistance, float ownDistance, float distanceScalar);
  // [0.2 .. 1.25 x rubberbandScale] over reference - own in [-scalar, scalar x rubberbandDistanceScale].
  static float BotBufferForce(float referenceDistance, float ownDistance, float distanceScalar,
                              float rubberbandDistanceScale, float rubberbandScale);
};

}  // namespace SKV
