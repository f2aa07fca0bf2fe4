#pragma once
// A canvas-group fade as one record, with its four stock forms. Applying it ends the group's
// running fades, sets interactable and touch blocking at once and fades the alpha.

#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/tween/Ease.hpp"

namespace SKV::UI {

struct CanvasGroupAnimParams {
  bool Interactable = false;
  float Alpha = 0.0f;
  bool BlocksRaycasts = false;
  float Duration = 0.75f;
  Platform::Tweening::Ease Ease = Platform::Tweening::Ease::OutQuad;

  static CanvasGroupAnimParams Show() { return {true, 1.0f, true, 0.75f}; }
  static CanvasGroupAnimParams ShowInstant() { return {true, 1.0f, true, 0.0f}; }
  static CanvasGroupAnimParams Hide() { return {false, 0.0f, false, 0.75f}; }
  static CanvasGroupAnimParams HideInstant() { return {false, 0.0f, false, 0.0f}; }

  void ApplyTo(Platform::UI::CanvasGroup& group) const;
};

}  // namespace SKV::UI
