#pragma once
// An interface element whose Show and Hide play two tween sequences, built once in Load and
// restarted on every show and hide. A show cuts a running hide short (its completions run
// first); a second show while one plays joins it. Unlike the base element, it raises neither
// OnOpened nor OnClosed.
//
// Subclasses fill the sequences in SetupSequences: call this one first, then append to
// showSequence and hideSequence (or replace them). Load gives both sequences their one
// completion, which runs the completion of the show or hide that played them; a subclass
// that plays them itself leaves its completion in WaitingOn.

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/tween/Sequence.hpp"

namespace SKV::UI {

class UIElementAnimated : public UIElement {
 public:
  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  // Drops the event subscribers and discards both sequences without completing them.
  void Free() override;

 protected:
  UIElementAnimated() = default;

  virtual void SetupSequences();
  // Runs when the show (visible) or hide sequence has played: the completion waiting on it.
  virtual void Played(bool visible);
  // The completion that Played runs for the show (visible) or the hide.
  Completed& WaitingOn(bool visible) noexcept { return visible ? m_showCompleted : m_hideCompleted; }

  Platform::Tweening::Sequence showSequence;
  Platform::Tweening::Sequence hideSequence;

 private:
  // Plays `sequence` for a change of visibility, after cutting `other` short.
  void Play(bool visible, Platform::Tweening::Sequence& sequence, Platform::Tweening::Sequence& other,
            Completed completed);

  Completed m_showCompleted;
  Completed m_hideCompleted;
};

}  // namespace SKV::UI
