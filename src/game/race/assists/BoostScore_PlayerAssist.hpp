#pragma once
// The grind catch-up: grinding a wall charges the boost ability by race position, and a
// grind that ends cleanly turns its score into a short forward push (in practice only for
// bots with a strong rubber band; a player's push never gets going).

#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class IParticleSystem;
class IRacer;

class BoostScore_PlayerAssist {
 public:
  // One frame of a grind: the racer's boost charge grows by the thrust spent, scaled by how
  // far the racer is behind its reference. The particles are not used.
  static void BoostDuringGrind(IRacer* networkedShip, float currentThrust, IParticleSystem* chargeParticles);
  // A grind ended without a wall hit: with a score of 0 or more, a push runs on the racer,
  // resumed once per frame.
  static void BoostAfterScore(IRacer* networkedShip, float score);

  // --- data in, data out ---
  // The charge factor: [0.1 .. top] over (reference - own) in [-scalar, spanScale x scalar].
  static float GrindChargeFactor(float referenceDistance, float ownDistance, float distanceScalar, float spanScale,
                                 float top);
  // The score push's strength m: the score over [0, 100] onto [0, 0.2] plus the distance
  // behind the reference over [0, span] onto [-0.2, top], never below 0.
  static float ScorePushStrength(float score, float referenceDistance, float ownDistance, float span, float top);
  // The push's speed this frame, moved from `current`: first towards the target by the rise
  // speed while more than 1 away, then (`decaying`) back towards 0 by 5 per second while above
  // 1. False when the push is over.
  static bool StepScorePush(float& current, bool& decaying, float target, float riseSpeed, float dt);

 private:
  static Platform::Routine ScorePush(Platform::Ref<IRacer> racer, float strength);
};

}  // namespace SKV
