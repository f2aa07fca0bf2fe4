/*
 * Offers a one-shot bounce run by the tween library and a continuous pulse computed from the
 * clock.
 */
#include "game/ui/framework/UIAnimations.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

Sequence UIAnimations::BounceUI(Platform::GameObject* object, float bounceScale, float duration, Ease easeIn,
                                Ease easeOut) {
  Sequence sequence = Sequence::Create();
  if (!object) return sequence;
  Platform::Transform& transform = object->transform();
  // The second half ends at scale 1 whatever scale the object began with.
  sequence.Append(DOScale(transform, bounceScale, duration * 0.5f).SetEase(easeIn))
      .Append(DOScale(transform, 1.0f, duration * 0.5f).SetEase(easeOut));
  return sequence;
}

void UIAnimations::SineScale_Image(Platform::UI::Image& image) {
  // Swings between 0.9 and 1.1 about every 1.26 seconds; sharing the global clock keeps several
  // images in step.
  const float scale = 1.0f + 0.1f * std::sin(5.0f * Platform::Time::time());
  image.transform().SetLocalScale({scale, scale, scale});
}

}  // namespace SKV::UI
