#pragma once
// A ship's sounds, as the race drives them.

#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {
class ISoundCueTrigger;
}

namespace SKV {

class IShipVisuals;
class IRacer;

class IShipAudio {
 public:
  virtual ~IShipAudio() = default;

  // Stops every engine, thruster, wall and boost sound of the ship.
  virtual void StopRemainingAudio() = 0;
  // The wall impact sound and haptic (and a voice line on a hard hit).
  virtual void WallCollisionSounds() = 0;
  // The ship-to-ship impact sound and haptic, graded by strength.
  virtual void ShipCollisionPlayerSounds(IRacer* myRacer, IRacer* otherRacer,
                                         float strength) = 0;
  virtual void BoostActivate() = 0;
  virtual void PlayBoostSound() = 0;
  // The player's engine sounds from the lengths of the thrust power and the velocity.
  virtual void PlayPlayerEngineSounds(float thrust, float speed) {}

  // A wall contact faster than the threshold sets hitWallTimer to hitWallMaxTime.
  float wall_impact_threshold = 0.05f;
  float hitWallTimer = 0.0f;
  float hitWallMaxTime = 0.5f;
  // Stopped on cut-outs and at the finish; the engine loop comes back once the zone logic's
  // engine cut-out time has run out.
  Platform::Ref<Tessarine::Audio::ISoundCueTrigger> stallSoundCue;
  Platform::Ref<Tessarine::Audio::ISoundCueTrigger> baseEngineLoop;
  // The built model's visual, whose flames the engine sounds follow.
  Platform::Ref<IShipVisuals> shipVisuals;
};

}  // namespace SKV
