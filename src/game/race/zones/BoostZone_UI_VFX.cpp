/*
 * Plays a fade-in and fade-out on the overlay image when the instant-boost event fires. Awake
 * subscribes and OnDisable removes the subscription; in between, the event calls TriggerUIEffect,
 * which clears a running flash and starts a new sequence.
 */
#include "game/race/zones/BoostZone_UI_VFX.hpp"

#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV {

using Platform::Mathf;
using namespace Platform::Tweening;

void BoostZone_UI_VFX::Awake() {
  m_image = GetComponent<Platform::UI::Image>();
  // The callback holds a Ref rather than a bare this, so an event that arrives after the overlay
  // is destroyed does nothing.
  Platform::Ref<BoostZone_UI_VFX> self(this);
  m_subscription = BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered.Add([self] {
    if (BoostZone_UI_VFX* overlay = self.Get()) overlay->TriggerUIEffect();
  });
}

void BoostZone_UI_VFX::OnDisable() {
  BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered.Remove(m_subscription);
  m_subscription = {};
}

float BoostZone_UI_VFX::Alpha() const {
  const Platform::UI::Image* image = m_image.Get();
  return image ? image->color().a : 0.0f;
}

void BoostZone_UI_VFX::SetAlpha(float alpha) {
  Platform::UI::Image* image = m_image.Get();
  if (!image) return;
  Platform::Color colour = image->color();
  colour.a = alpha;
  image->SetColor(colour);
}

float BoostZone_UI_VFX::ValueToEndAlpha() const { return Mathf::Abs(EndAlpha - Alpha()); }
float BoostZone_UI_VFX::ValueToStartAlpha() const { return Mathf::Abs(m_startAlpha - Alpha()); }
float BoostZone_UI_VFX::FullAlphaDiff() const { return Mathf::Abs(EndAlpha - m_startAlpha); }
float BoostZone_UI_VFX::TimeRemainingToFadeIn() const {
  // With EndAlpha 0.5, a start of 0 and a current alpha of 0.2, 0.3 of 0.5 remains, so the fade
  // takes 0.1 * 0.6 = 0.06 seconds.
  return FadeInDuration * Mathf::Clamp01(ValueToEndAlpha() / FullAlphaDiff());
}

void BoostZone_UI_VFX::TriggerUIEffect() {
  Platform::UI::Image* image = m_image.Get();
  if (!image) return;
  // Tweens name their target by its engine object.
  const Platform::Object* target = image;
  if (Tween::IsTweening(target)) {
    Tween::Kill(target);
    SetAlpha(0.0f);
  }
  if (!EffectEnabled) {
    SetAlpha(0.0f);
    return;
  }
  // The sequence is tagged with the image so that IsTweening and Kill above can find it at the
  // next trigger.
  Sequence::Create()
      .Append(DOFade(*image, EndAlpha, TimeRemainingToFadeIn()).SetEase(FadeInEase))
      .Append(DOFade(*image, m_startAlpha, FadeOutDuration).SetEase(FadeOutEase))
      .SetTarget(*image);
}

}  // namespace SKV
