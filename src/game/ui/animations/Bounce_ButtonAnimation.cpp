/*
 * Gives a button's press feedback and times its click against a bounce. Pressed starts the timer,
 * and Update carries it from 0 to 1 while scaling the image from the size that Awake or Reinit
 * took.
 */
#include "game/ui/animations/Bounce_ButtonAnimation.hpp"

#include <algorithm>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

void Bounce_ButtonAnimation::Awake() {
  ButtonAnimation::Awake();
  startingScale = transform().localScale();
  bounceCurve = UI::AnimationCurvesContainer::Instance().GetCurve(bounceCurveId);
}

void Bounce_ButtonAnimation::Start() { _audioManager = GameManager::Instance() ? GameManager::Get<Managers::IAudioManager>() : nullptr; }

void Bounce_ButtonAnimation::Reinit() { startingScale = transform().localScale(); }

void Bounce_ButtonAnimation::Pressed() {
  if (m_playHaptics)
    if (IMobileVibration* vibration = IMobileVibration::Find()) vibration->UIFeedback();
  if (m_playAudio && _audioManager) {
    // The scope has to enclose all the PlaySound calls, so that their random draws come from
    // m_random.
    Platform::RandomScope own(m_random);
    _audioManager->PlaySound(uiSoundName, transform().position());
    for (ESoundName sound : additionalUISounds) _audioManager->PlaySound(sound, transform().position());
  }
  if (animating) return;
  animating = true;
  animateTime = 0.0f;
  if (!doAfterAnimation) Clicked();
}

void Bounce_ButtonAnimation::Update() {
  if (!animating) return;
  Platform::UI::Image* image = buttonImage.Get();
  // The last scale and the click come one frame after the curve's end.
  if (animateTime >= 1.0f) {
    // Cleared before Clicked, so a handler that presses the button again can start a new bounce.
    animating = false;
    if (image) image->transform().SetLocalScale(startingScale);
    if (doAfterAnimation) Clicked();
    return;
  }
  // animateRate is bounces per second: 2 ends the curve in half a second. The clamp makes the last
  // sample fall exactly on 1.
  animateTime = std::min(animateTime + animateRate * Platform::Time::deltaTime(), 1.0f);
  // With playAnimation off only the scaling is skipped; the timer still runs and still delays the
  // click.
  if (playAnimation && image) image->transform().SetLocalScale(startingScale * bounceCurve.Evaluate(animateTime));
}

}  // namespace SKV
