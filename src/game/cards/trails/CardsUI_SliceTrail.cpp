/*
 * Casts a ray from the first touch onto a plane before the pack and moves this object there, so
 * the custom trail, which throws points from its own position, draws the finger's path. Each
 * Update either follows a touch and returns early, or falls through to the idle part that fades
 * and stops things. Link has to come first: without both a sequence and a trail, Update does
 * nothing.
 */
#include "game/cards/trails/CardsUI_SliceTrail.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace CardCollection {

void CardsUI_SliceTrail::Link(CardsUI_UnlockAnimation* unlockAnimation, CardsUI_CustomTrail* trail,
                              Platform::ParticleSystem* sliceParticles, Platform::ParticleSystem* touchParticles) {
  _unlockAnimation = unlockAnimation;
  _trailRenderer = trail;
  _sliceParticles = sliceParticles;
  _touchParticles = touchParticles;
}

void CardsUI_SliceTrail::Update() {
  CardsUI_UnlockAnimation* sequence = _unlockAnimation.Get();
  CardsUI_CustomTrail* trail = _trailRenderer.Get();
  // While the pack itself is dragged or turning back, nothing here changes, not even the emitting
  // flag.
  if (!sequence || !trail || sequence->IsInspectingCardPack()) return;
  const float now = Platform::Time::unscaledTime();
  const bool waiting = sequence->OpeningState() == CardsUI_UnlockAnimation::State::WaitToOpen;
  if (waiting) _lastWaitToOpenUnscaledTime = now;
  // A wait that ended at 10.00 s still counts at 10.05. The field's start value of -1000 keeps the
  // linger from applying before the first wait.
  const bool active = waiting || now - _lastWaitToOpenUnscaledTime <= _continueEmittingLingerTime;
  Platform::Touchscreen* screen = Platform::Touchscreen::current();
  const bool pressed = screen && screen->touchCount() > 0;
  const auto& scene = sequence->SceneParts();
  const Platform::Touch* first = CardsUI_UnlockAnimation::FirstTouch();
  if (active && pressed && first && scene.renderCamera && sequence->MiddleCollider()) {
    const Platform::Vector2 finger = first->position;
    const Platform::Ray ray = scene.renderCamera->ScreenPointToRay({finger.x, finger.y, 0.0f});
    const Platform::Vector3 normal = -scene.renderCamera->transform().forward();
    const Platform::Vector3 onPlane = sequence->MiddleCollider()->transform().position() - Platform::Vector3{0.0f, 0.0f, 0.25f};
    const float facing = Platform::Vector3::Dot(ray.direction(), normal);
    // Camera at z 0 looking along +z, collider at z 8: the plane is at 7.75, and the central ray
    // gives -7.75 / -1 = 7.75. A ray parallel to the plane gets -1 and is treated as a miss.
    const float along = std::fabs(facing) < 1e-6f ? -1.0f : Platform::Vector3::Dot(onPlane - ray.origin(), normal) / facing;
    if (along < 0.0f) {
      trail->emitting = false;
      return;
    }
    const Platform::Vector3 point = ray.origin() + ray.direction() * along;
    if (_touchParticles && !_touchParticles->isPlaying()) {
      _touchParticles->Play();
      trail->SetColour(_touchColor);
    }
    if (_sliceParticles) {
      // Measured before SetPosition, so this is the distance moved since the last placed point.
      const bool fast = Platform::Vector3::Distance(point, transform().position()) >= _minSliceDistForParticles;
      if (fast && !_sliceParticles->isPlaying()) _sliceParticles->Play();
      if (!fast && _sliceParticles->isPlaying()) _sliceParticles->Stop();
    }
    transform().SetPosition(point);
    if (!trail->emitting) trail->Clear();
    trail->emitting = true;
    return;
  }
  // Idle: the trail's alpha keys move toward the fade colour's.
  const float fraction = Platform::Mathf::Clamp01(5.0f * Platform::Time::unscaledDeltaTime());
  std::vector<Platform::GradientAlphaKey> alphas = trail->color.alphaKeys();
  const auto& fade = _fadeColor.alphaKeys();
  // At 60 frames a second each step closes about a twelfth of the gap. Keys beyond the shorter
  // list keep their alpha.
  for (std::size_t i = 0; i < alphas.size() && i < fade.size(); ++i)
    alphas[i].alpha += (fade[i].alpha - alphas[i].alpha) * fraction;
  Platform::Gradient faded;
  faded.SetKeys(trail->color.colorKeys(), alphas);
  trail->SetColour(faded);
  trail->emitting = false;
  if (_sliceParticles && _sliceParticles->isPlaying()) _sliceParticles->Stop();
  if (_touchParticles && _touchParticles->isPlaying()) _touchParticles->Stop();
}

}  // namespace CardCollection
