#pragma once
// A ship's responder to instant-boost pads: the pad's strength for the physics step's push,
// the remote call that lets the other devices show the pad effect, the player's camera
// effects, and the flames that flare (over-scale, boosting colours and a shake) for half a
// second after each pad.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;
class IParticleSystem;
class IShip_Shake;
class IThrustsCamera;
class Ship;

class BoostZone_InstantBoost : public Platform::Behaviour {
 public:
  // A ship entered a pad: from the zone logic, or from the look-ahead's level collision with
  // isPrediction (which changes only the strength).
  void OnPlayerBoostZoneTriggered(Ship& ship, bool isPrediction, float multiply);
  // Plays the pad effect on the ship; also what the other devices do on the remote call.
  void PlayParticles();
  // Tells each flame material of the ship's racer whether it is boosting.
  void UpdateBoostMats(bool boost, Ship& ship);

  Platform::Ref<Ship> ship;
  Platform::Ref<BoostAbility_PlayerAssist> boostAbility;
  Platform::Ref<IShip_Shake> shipShake;
  Platform::Ref<IThrustsCamera> cam;
  // Read by the ship's flame visuals.
  float overscaleAmount = 1.5f;
  float scaleUpAmount = 1.5f;
  float scaleDownTimer = 0.0f;
  float maxScaleDownTime = 0.5f;
  float initialOverscaleAmount = 1.5f;
  float maxOverscaleAmount = 3.0f;
  bool canScale = true;
  bool changeFlameColour = true;
  Platform::AnimationCurve posCurve;
  Platform::Ref<IParticleSystem> particles;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace SKV
