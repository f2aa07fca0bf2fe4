#include "game/ui/framework/UIElementAnimated.hpp"

#include <utility>

#include "game/ui/framework/UIElementUtilities.hpp"

namespace SKV::UI {

void UIElementAnimated::Load() {
  SetupSequences();
  // Set once: each show or hide only moves its completion into the slot the sequence runs.
  const Platform::Ref<UIElementAnimated> self(this);
  showSequence.OnComplete([self] {
    if (self) self->Played(true);
  });
  hideSequence.OnComplete([self] {
    if (self) self->Played(false);
  });
}

void UIElementAnimated::SetupSequences() {
  showSequence = UIElementUtilities::CreateManualSequence(*this);
  hideSequence = UIElementUtilities::CreateManualSequence(*this);
}

void UIElementAnimated::Show(Completed completed) { Play(true, showSequence, hideSequence, std::move(completed)); }

void UIElementAnimated::Hide(Completed completed) { Play(false, hideSequence, showSequence, std::move(completed)); }

void UIElementAnimated::Play(bool visible, Platform::Tweening::Sequence& sequence,
                             Platform::Tweening::Sequence& other, Completed completed) {
  Completed& waiting = WaitingOn(visible);
  if (sequence.IsPlaying()) {
    // Joins the one playing, after the completions it already has.
    if (!completed) return;
    if (!waiting) {
      waiting = std::move(completed);
      return;
    }
    waiting = [before = std::move(waiting), after = std::move(completed)] {
      before();
      after();
    };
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
  waiting = std::move(completed);
  sequence.Restart(true);
}

void UIElementAnimated::Played(bool visible) {
  // Out of its slot first: the completion may start the next show or hide.
  Completed completed = std::exchange(WaitingOn(visible), nullptr);
  if (completed) completed();
}

void UIElementAnimated::Free() {
  UIElement::Free();
  hideSequence.Kill();
  showSequence.Kill();
  hideSequence = {};
  showSequence = {};
  m_showCompleted = nullptr;
  m_hideCompleted = nullptr;
}

}  // namespace SKV::UI
