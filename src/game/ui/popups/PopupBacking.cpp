/*
 * Fades a full-screen canvas group in and out and gates input around the fades. Show and Hide set
 * the visible flag at once, store the caller's completion and restart the matching sequence;
 * Played applies the other half of the input change when the fade ends. If the requested state
 * already holds, they snap to its final values and complete immediately.
 */
#include "game/ui/popups/PopupBacking.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/ui/framework/UIElementUtilities.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

void PopupBacking::Load() {
  _group = GetComponent<Platform::UI::CanvasGroup>();
  _canvas = GetComponent<Platform::UI::Canvas>();
  _button = GetComponent<Platform::UI::Button>();
  if (Platform::UI::Button* button = _button.Get())
    button->onClick().Add([self = Platform::Ref<PopupBacking>(this)] {
      if (self) self->BackingPressed();
    });
  // The hidden state is set before the base class loads, so the veil starts transparent and lets
  // input through.
  SetIsVisible(false);
  if (Platform::UI::CanvasGroup* group = _group.Get()) {
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    group->SetAlpha(0.0f);
  }
  UIElementAnimated::Load();
}

void PopupBacking::SetupSequences() {
  UIElementAnimated::SetupSequences();
  // Sequences from an earlier setup are killed before being replaced, or they could go on driving
  // the same alpha.
  showSequence.Kill();
  hideSequence.Kill();
  showSequence = UIElementUtilities::CreateManualSequence(*this);
  hideSequence = UIElementUtilities::CreateManualSequence(*this);
  if (Platform::UI::CanvasGroup* group = _group.Get()) {
    showSequence.Append(DOFade(*group, 1.0f, fadeInDuration));
    hideSequence.Append(DOFade(*group, 0.0f, fadeOutDuration));
  }
}

void PopupBacking::Show(Completed completed) {
  Platform::UI::CanvasGroup* group = _group.Get();
  if (IsVisible()) {
    if (group) {
      group->SetBlocksRaycasts(true);
      group->SetInteractable(true);
      group->SetAlpha(1.0f);
    }
    if (completed) completed();
    return;
  }
  SetIsVisible(true);
  // The opposite fade is paused first, so that two sequences do not pull the alpha in different
  // directions.
  hideSequence.Pause();
  // Input beneath is blocked from the first frame of the fade, but the veil's own button responds
  // only after Played.
  if (group) group->SetBlocksRaycasts(true);
  WaitingOn(true) = std::move(completed);
  showSequence.Restart(true);
}

void PopupBacking::Hide(Completed completed) {
  Platform::UI::CanvasGroup* group = _group.Get();
  if (!IsVisible()) {
    if (group) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
      group->SetAlpha(0.0f);
    }
    if (completed) completed();
    return;
  }
  SetIsVisible(false);
  showSequence.Pause();
  // Taps on the veil stop counting at once, yet it still shields the interface beneath until the
  // fade-out ends.
  if (group) group->SetInteractable(false);
  WaitingOn(false) = std::move(completed);
  hideSequence.Restart(true);
}

void PopupBacking::Played(bool visible) {
  if (Platform::UI::CanvasGroup* group = _group.Get()) {
    if (visible)
      group->SetInteractable(true);
    else
      group->SetBlocksRaycasts(false);
  }
  UIElementAnimated::Played(visible);
}

void PopupBacking::Free() {
  showSequence.Kill();
  hideSequence.Kill();
  showSequence = {};
  hideSequence = {};
  // Dropping the stored completions releases whatever they captured and keeps them from running
  // after the veil is freed.
  WaitingOn(true) = nullptr;
  WaitingOn(false) = nullptr;
}

void PopupBacking::BackingPressed() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>())
    ui->CloseCurrentPopup({});
}

}  // namespace SKV::UI
