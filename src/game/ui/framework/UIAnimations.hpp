#pragma once
// Two stock interface animations.

#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/tween/Sequence.hpp"

namespace SKV::UI {

class UIAnimations {
 public:
  // A playing sequence that scales the object to `bounceScale` over half the duration and back
  // to 1 over the other half; empty for a missing object.
  static Platform::Tweening::Sequence BounceUI(Platform::GameObject* object, float bounceScale, float duration,
                                               Platform::Tweening::Ease easeIn, Platform::Tweening::Ease easeOut);
  // A uniform scale of 1 + 0.1 sin(5 t); its user calls it every frame.
  static void SineScale_Image(Platform::UI::Image& image);
};

}  // namespace SKV::UI
