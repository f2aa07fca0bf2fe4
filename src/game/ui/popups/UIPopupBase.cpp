/*
 * Adds a scale tween to the show and hide sequences of an animated element.
 */
#include "game/ui/popups/UIPopupBase.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

void UIPopupBase::Awake() { mainRect = &rectTransform(); }

void UIPopupBase::SetupSequences() {
  UIElementAnimated::SetupSequences();
  Platform::Transform& popup = transform();
  Platform::Ref<Platform::Transform> scaled(popup);
  // Each sequence first snaps to its starting scale, so a popup interrupted halfway, say at 0.4,
  // still grows from 0 or shrinks from 1. The Ref guards against a transform destroyed meanwhile.
  showSequence.AppendCallback([scaled] {
    if (scaled) scaled->SetLocalScale(Platform::Vector3::zero);
  });
  showSequence.Append(DOScale(popup, 1.0f, kScaleDuration).SetEase(Ease::OutCirc));
  hideSequence.AppendCallback([scaled] {
    if (scaled) scaled->SetLocalScale(Platform::Vector3::one);
  });
  hideSequence.Append(DOScale(popup, 0.0f, kScaleDuration).SetEase(Ease::OutCirc));
}

void UIPopupBase::Free() {
  Platform::Console::Log("[Settings] Free popup sequences: " + GetName());
  UIElementAnimated::Free();
}

}  // namespace SKV::UI
