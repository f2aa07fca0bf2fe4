#pragma once
// A screen overlay that flashes when a pad boost is announced: the image fades in to
// EndAlpha, then back out.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
}

namespace SKV {

class BoostZone_UI_VFX : public Platform::Behaviour {
 public:
  // A flash already running is cut off (the image goes clear) and the new one starts.
  void TriggerUIEffect();

  float ValueToEndAlpha() const;
  float ValueToStartAlpha() const;
  float FullAlphaDiff() const;
  // A flash that starts part-way in fades in only what is left.
  float TimeRemainingToFadeIn() const;

  float m_startAlpha = 0.0f;
  Platform::Ref<Platform::UI::Image> m_image;
  float EndAlpha = 0.5f;
  float FadeInDuration = 0.1f;
  float FadeOutDuration = 0.2f;
  bool EffectEnabled = true;
  Platform::Tweening::Ease FadeInEase = Platform::Tweening::Ease::OutSine;
  Platform::Tweening::Ease FadeOutEase = Platform::Tweening::Ease::Flash;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  float Alpha() const;
  void SetAlpha(float alpha);

  Platform::EventHandle m_subscription;
};

}  // namespace SKV
