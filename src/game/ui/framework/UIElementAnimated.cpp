#include "game/ui/framework/UIElementAnimated.hpp"

#include <utility>

#include "game/ui/framework/UIElementUtilities.hpp"

namespace SKV::UI {

void UIElementAnimated::Load() { SetupSequences(); }

void UIElementAnimated::SetupSequences() {
  showSequence = UIElementUtilities::CreateManualSequence(*this);
  hideSequence = UIElementUtilities::CreateManualSequence(*this);
}

void UIElementAnimated::Show(Completed completed) { Play(true, showSequence, hideSequence, std::move(completed)); }

void UIElementAnimated::Hide(Completed completed) { Play(false, hideSequence, showSequence, std::move(completed)); }

void UIElementAnimated::Play(bool visible, Platform::Tweening::Sequence& sequence,
                             Platform::Tweening::Sequence& other, Completed completed) {
  if (sequence.IsPlaying()) {
    if (completed) sequence.AddOnComplete(std::move(completed));
    return;
  }
  if (IsVisible() == visible) {
    if (completed) completed();
    return;
  }
  SetIsVisible(visible);
  if (other.IsPlaying()) other.Complete();
  if (!sequence) {
    // Not loaded: nothing to play.
    if (completed) completed();
    return;
  }
  sequence.OnComplete(std::move(completed));
  sequence.Restart(true);
}

void UIElementAnimated::Free() {
  UIElement::Free();
  hideSequence.Kill();
  showSequence.Kill();
  hideSequence = {};
  showSequence = {};
}

}  // namespace SKV::UI
