/*
 * Runs the marker off one clock, timer, in three stretches: growth until timeToTransition, a wait
 * until timeToPersist, then a fade over timeToRemove that ends with the object destroyed. Start
 * records the full scales and zeroes both pieces; Update multiplies those scales by the grow-in
 * curve. Either piece may be missing, so its pointer is checked before use.
 */
#include "game/track/props/Telegraph.hpp"

#include <cmath>

#include "game/presentation/ISpinner.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

void SetAlpha(Platform::SpriteRenderer* sprite, float alpha) {
  if (!sprite) return;
  Platform::Color colour = sprite->color();
  colour.a = alpha;
  sprite->SetColor(colour);
}

}  // namespace

// Call this before Start: a -1 passed here is then replaced by the object's own scale, while after
// Start it would be used as a scale.
void Telegraph::Init(float circleSize, float warningSize) {
  circleStartScale = circleSize;
  warningStartScale = warningSize;
}

ISpinner* Telegraph::circleSpinner() const {
  Platform::GameObject* object = circle.Get();
  return object ? object->GetComponent<ISpinner>() : nullptr;
}

void Telegraph::Start() {
  if (Platform::GameObject* ring = circle.Get()) {
    circleSpriteRenderer = ring->GetComponent<Platform::SpriteRenderer>();
    if (ISpinner* spinner = circleSpinner()) spinner->SetSpeed(spinSpeed);
    SetAlpha(circleSpriteRenderer.Get(), 0.0f);
    // Has to read the scale before the next line zeroes it. Only x is kept, so the circle grows
    // evenly on all axes.
    if (circleStartScale == -1.0f) circleStartScale = ring->transform().localScale().x;
    ring->transform().SetLocalScale(Vector3::zero);
  }
  if (Platform::GameObject* sign = warning.Get()) {
    warningSpriteRenderer = sign->GetComponent<Platform::SpriteRenderer>();
    if (warningStartScale == -1.0f) warningStartScale = sign->transform().localScale().x;
    sign->transform().SetLocalScale(Vector3::zero);
  }
}

void Telegraph::Update() {
  const float dt = Platform::Time::deltaTime();
  timer += dt;
  Platform::GameObject* ring = circle.Get();
  Platform::GameObject* sign = warning.Get();

  if (timer < timeToTransition) {
    const float a = curve1.Evaluate(timer / timeToTransition);
    SetAlpha(circleSpriteRenderer.Get(), a * 0.5f);
    if (ring) ring->transform().SetLocalScale(Vector3::one * (circleStartScale * a));
    if (sign) sign->transform().SetLocalScale(Vector3::one * (warningStartScale * a));
  }

  if (sign) {
    sign->transform().SetLocalPosition(warningStartPos + Vector3(0.0f, std::sin(timer * 5.0f) * 0.25f, 0.0f));
    if (Platform::Camera* camera = Platform::Camera::main()) {
      const Vector3 forward = camera->transform().forward();
      sign->transform().SetForward(forward);
      Vector3 flat(forward.x, 0.0f, forward.z);
      // A camera looking straight up or down has no level direction to turn to; the sign then
      // keeps the rotation from SetForward.
      if (flat.sqrMagnitude() > 1e-10f)
        sign->transform().SetLocalRotation(Quaternion::LookRotation(-flat, Vector3::up) *
                                           Quaternion::AngleAxis(-45.0f, Vector3::right));
    }
  }

  // The power of dt makes the loss independent of frame rate: at 0.9, a speed of 360 falls to 36
  // after one second and 3.6 after two.
  if (ISpinner* spinner = circleSpinner()) spinner->SetSpeed(spinner->Speed() * std::pow(1.0f - spinDecay, dt));

  if (timer >= timeToPersist) {
    SetAlpha(warningSpriteRenderer.Get(), 0.0f);
    // With the defaults, r is 0.5 at 2.125 seconds. A timeToRemove of zero gives 1 at once instead
    // of dividing by zero.
    const float r = timeToRemove > 0.0f ? Mathf::Clamp01((timer - timeToPersist) / timeToRemove) : 1.0f;
    SetAlpha(circleSpriteRenderer.Get(), 1.0f - r);
    if (1.0f - r <= 0.0f) Destroy(&gameObject());
  }
}

}  // namespace SKV
