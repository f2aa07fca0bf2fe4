#pragma once
// LevelProjectile: one shot of a track cannon. It flies in a straight line for its life and
// then hides until the cannon hands it out again. What it does to a ship comes from the
// collider and tag it carries. Online it is destroyed when another device's racer reaches
// it, so the cannon makes a new one the next time it needs one.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
class SphereCollider;
class SpriteRenderer;
}  // namespace Platform

namespace SKV {

class LevelProjectile : public Platform::Behaviour {
 public:
  // The collider and the shadow are optional.
  Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
  Platform::Ref<Platform::SphereCollider> sphereCollider;
  Platform::Ref<Platform::GameObject> fakeShadow;

  bool isActive = false;
  float life = 0.0f;
  Platform::Vector3 speed;  // velocity
  Platform::Vector3 startPos;
  float startLife = 0.0f;

  bool Active() const noexcept { return isActive; }
  void Activate(Platform::Vector3 _pos, Platform::Vector3 _dir, float _life, float _speed);

 protected:
  void Update() override;

 private:
  void Deactivate();
  // Whether a racer of another device has reached the shot.
  bool HitsRemoteRacer() const;
};

}  // namespace SKV
