#pragma once
// One slipstream point: left behind a moving racer for a short life, it pushes along the
// emitting ship's line any other ship that flies through it from behind with a booster
// firing.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IParticleSystem;
class IRacer;
class ShipSlipstream;

class SlipstreamParticle : public Platform::Behaviour {
 public:
  void InitSlipstream(Platform::Vector3 _pos, float _life, float _boost, const Platform::AnimationCurve& _curve,
                      Platform::Vector3 _dir, IRacer* _ship);
  // Ages the point and offers it to every other loaded ship.
  void UpdateSlipstream();
  // Places the visual effect at the point, turned along its direction, while it plays.
  void UpdatePosition();
  void BoostShip(IRacer& _ship, IRacer* _source);
  bool Active() const noexcept { return active; }

  // 0 when new, 1 when it dies.
  float Age() const noexcept { return startLife > 0.0f ? 1.0f - life / startLife : 1.0f; }
  // The radius a ship must come within, in the ground plane, at the point's age.
  float CurrentRadius() const { return radius * sizeOverLifetime.Evaluate(Age()); }

  bool showGizmos = false;
  // Not used.
  Platform::AnimationCurve distanceFromParticleCurve;
  Platform::AnimationCurve sizeOverLifetime = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  Platform::Ref<IParticleSystem> particles;
  bool active = false;
  float radius = 1.1f;
  float life = 0.0f;
  float startLife = 0.0f;
  float boostAmount = 1.0f;
  Platform::Vector3 dir;
  Platform::Ref<IRacer> myShip;
  Platform::Vector3 position;
  Platform::AnimationCurve boostCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  Platform::Ref<ShipSlipstream> myShipSS;

 protected:
  void Update() override;
};

}  // namespace SKV
