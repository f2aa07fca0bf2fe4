#pragma once
// The small moving props of the tracks: security cameras that follow the player's ship, set
// dressing chosen at random, movers along a curve, spinners and shadows that stay visible.

#include <vector>

#include "game/track/props/ISpinner.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class SpriteRenderer;
}

namespace SKV {

class NetworkedShip;

// Turns to look at the local player's ship, offset about its own up axis.
class SecurityCamera : public Platform::Behaviour {
 public:
  Platform::Ref<NetworkedShip> m_localShip;
  float m_rotateSpeed = 5.0f;
  float m_rotateYOffset = 90.0f;

 protected:
  void Awake() override;
  void Update() override;
};

// Switches on one of its options, chosen uniformly, at start.
class RandomObject : public Platform::Behaviour {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> options;

 protected:
  void Start() override;
};

// Moves along an axis by a curve over a period, starting at a phase of it.
class Mover : public Platform::Behaviour {
 public:
  Platform::AnimationCurve motionCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float curveStart = 0.0f;
  float time = 1.0f;
  float timer = 0.0f;
  Platform::Vector3 axis = Platform::Vector3::up;
  float displacement = 1.0f;
  Platform::Vector3 startPos;

 protected:
  void Start() override;
  void Update() override;
};

// Turns about its axis at a steady speed, overwriting any other change of its rotation.
class Spinner : public Platform::Behaviour, public ISpinner {
 public:
  float Speed() const override { return speed; }
  void SetSpeed(float degreesPerSecond) override { speed = degreesPerSecond; }

  Platform::Vector3 Axis = Platform::Vector3::up;
  float speed = 45.0f;
  bool useLateUpdate = true;
  // Starts from the object's own rotation.
  Platform::Quaternion lastRot;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Spin();
};

// Keeps its shadow sprite switched on.
class EntityShadows : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::SpriteRenderer> sprite;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
