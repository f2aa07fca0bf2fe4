#pragma once
// LevelCannon: a track hazard that fires projectiles along its forward direction every
// `fireRate` seconds, pulsing its barrel as it charges. Offline it runs on its own timer;
// online it takes its phase from the local player's race clock, so every device of a
// session fires together. Its projectiles are made on demand and reused once inactive.

#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class LevelProjectile;

class LevelCannon : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // Carries a LevelProjectile.
  Platform::Template projectilePrefab;
  float projectileSpeed = 1.0f;  // units per second
  float projectileLife = 1.0f;   // seconds
  float fireRate = 3.0f;         // seconds between shots
  bool isAutomatic = true;
  // A particle effect (IParticleSystem), played at each shot.
  Platform::Ref<Platform::GameObject> electricityParticles;
  float timer = 0.0f;  // seconds since the last shot
  std::vector<Platform::Ref<LevelProjectile>> projectilePool;
  Platform::Vector3 barrelStartScale = Platform::Vector3::one;
  Platform::Ref<Platform::GameObject> barrelGameobject;
  float animateTime = 3.0f;  // capped at fireRate
  Platform::AnimationCurve sizeCurve;
  int m_lastDivide = -1;  // whole firing periods of the race clock seen so far

  // Makes the cannon fire on its next frame.
  void Fire() { timer = fireRate; }
  // An inactive projectile of the pool, else a new one under the cannon; null without a
  // template that makes one.
  LevelProjectile* GetProjectile();

  // The shots' reach, in red.
  void OnDrawGizmos() override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
