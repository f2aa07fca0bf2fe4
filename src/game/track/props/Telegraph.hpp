#pragma once
// Telegraph: the marker where a lobbed sponge will land: a ground circle that grows in,
// spins down and fades out, and a warning sign that bobs over it facing the camera. It
// removes itself once faded.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
class SpriteRenderer;
}  // namespace Platform

namespace SKV {

class ISpinner;

class Telegraph : public Platform::Behaviour {
 public:
  // The ground circle carries a sprite and a spinner (ISpinner); the sign a sprite.
  Platform::Ref<Platform::GameObject> circle;
  Platform::Ref<Platform::GameObject> warning;
  float spinSpeed = 360.0f;  // degrees per second at first
  float spinDecay = 0.9f;    // share of the spin lost per second
  Platform::Ref<Platform::SpriteRenderer> circleSpriteRenderer;
  Platform::Ref<Platform::SpriteRenderer> warningSpriteRenderer;
  // -1 stands for the object's own scale.
  float circleStartScale = -1.0f;
  float warningStartScale = -1.0f;
  Platform::Vector3 warningStartPos;
  float timer = 0.0f;
  float timeToTransition = 0.33f;
  float timeToPersist = 2.0f;
  float timeToRemove = 0.25f;
  Platform::AnimationCurve curve1;  // grow-in

  void Init(float circleSize, float warningSize);
  // The circle's spinner, none without one.
  ISpinner* circleSpinner() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
