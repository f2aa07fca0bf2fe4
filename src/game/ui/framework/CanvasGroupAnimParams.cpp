/*
 * Applies a fade record to a canvas group.
 */
#include "game/ui/framework/CanvasGroupAnimParams.hpp"

#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

void CanvasGroupAnimParams::ApplyTo(Platform::UI::CanvasGroup& group) const {
  // Ends earlier tweens on this group first, or they would keep changing the alpha against the new
  // fade.
  Platform::Tweening::Tween::Kill(&group);
  group.SetInteractable(Interactable);
  group.SetBlocksRaycasts(BlocksRaycasts);
  if (Duration <= 0.0f) {
    group.SetAlpha(Alpha);
    return;
  }
  Platform::Tweening::DOFade(group, Alpha, Duration).SetEase(Ease);
}

}  // namespace SKV::UI
