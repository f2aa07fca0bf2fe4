/*
 * Adds opacity fades of the canvas group to the show and hide sequences of the base class.
 */
#include "game/ui/transitions/VignetteOverlay.hpp"

#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

void VignetteOverlay::Load() {
  // Fetched before the base loads, because SetupSequences adds no fades without the group.
  _canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
  UIElementAnimated::Load();
}

void VignetteOverlay::SetupSequences() {
  UIElementAnimated::SetupSequences();
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) {
    showSequence.Append(Platform::Tweening::DOFade(*group, 1.0f, 1.0f));
    hideSequence.Append(Platform::Tweening::DOFade(*group, 0.0f, 1.0f));
  }
}

}  // namespace SKV::UI
