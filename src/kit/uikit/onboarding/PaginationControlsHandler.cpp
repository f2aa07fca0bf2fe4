/*
 * Keeps a row of toggles and two buttons in step with the index of the current slide. Initialise
 * stores the slide count, adds missing dots, gathers the toggles and then selects slide 0; from
 * there OnSlideChanged derives the toggle and both buttons from the index and the stored count.
 * Set the count through Initialise before reporting slides, because the last slide is recognised
 * by comparing against it. The buttons' canvas groups are looked up on demand, so it does not
 * matter which entry point runs first.
 */
#include "kit/uikit/onboarding/PaginationControlsHandler.hpp"

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Pagination {

using namespace Platform;
using namespace Platform::UI;

void PaginationControlsHandler::Start() {
  if (!_selfInitialiseOnStart) return;
  // The dots already in the container define the count here, so Initialise finds nothing missing
  // and creates none.
  ToggleGroup* container = _paginationItemContainer.Get();
  Initialise(container ? container->transform().childCount() : 0);
}

void PaginationControlsHandler::OnEnable() { TakeCanvasGroups(); }

void PaginationControlsHandler::TakeCanvasGroups() {
  Button* next = _nextButton.Get();
  Button* prev = _prevButton.Get();
  // Both buttons must be assigned before either group is taken. Once both groups are known the
  // lookup is skipped, which makes repeated calls cheap.
  if (!next || !prev || (_nextButtonCanvasGroup && _prevButtonCanvasGroup)) return;
  _nextButtonCanvasGroup = next->GetComponent<CanvasGroup>();
  _prevButtonCanvasGroup = prev->GetComponent<CanvasGroup>();
}

std::string PaginationControlsHandler::GetPaginationItemLabel(int index, int existingItemCount) {
  // With 3 existing dots, the first created one has index 0 and is named "4".
  return std::to_string(index + existingItemCount + 1);
}

void PaginationControlsHandler::Initialise(int slideCount) {
  TakeCanvasGroups();
  _totalSlideCount = slideCount;
  if (ToggleGroup* container = _paginationItemContainer.Get()) {
    const int existing = container->transform().childCount();
    if (existing < slideCount) {
      const int missing = slideCount - existing;
      Console::Log("PaginationControlsHandler: Creating " + std::to_string(missing) + " missing pagination items.",
                   this);
      for (int i = 0; i < missing; ++i)
        if (GameObject* item = Object::Instantiate(_paginationItemPrefab, &container->transform()))
          item->SetName(GetPaginationItemLabel(i, existing));
    } else if (existing > slideCount) {
      // Surplus dots are only reported, not removed, so the container can hold more toggles than
      // there are slides.
      Console::LogWarning("PaginationControlsHandler: More pagination items (" + std::to_string(existing) +
                              ") than expected (" + std::to_string(slideCount) + ").",
                          this);
    } else {
      Console::Log("PaginationControlsHandler: Using existing " + std::to_string(existing) + " pagination items.",
                   this);
    }
  }
  SetupPaginationToggles();
  // Comes last because it indexes the toggles gathered just above and compares with the new count.
  // With a single slide both buttons are faded out.
  OnSlideChanged(0);
}

void PaginationControlsHandler::SetupPaginationToggles() {
  _toggles.clear();
  ToggleGroup* container = _paginationItemContainer.Get();
  if (!container) return;
  // A toggle's position in this list is the slide index that OnSlideChanged looks up.
  for (Toggle* toggle : container->GetComponentsInChildren<Toggle>()) _toggles.emplace_back(toggle);
  if (_toggles.empty()) return;
  // Set silently, so that setup itself does not report a change for the first dot.
  _toggles.front()->SetIsOnWithoutNotify(true);
  for (const Ref<Toggle>& ref : _toggles) {
    Toggle& toggle = *ref;
    toggle.SetInteractable(_isInteractable);
    toggle.SetGroup(container);
    // Clearing first keeps a repeated setup from forwarding each change twice. It also drops
    // listeners that other code added to the toggle.
    toggle.onValueChanged().Clear();
    toggle.onValueChanged().Add([this](bool on) { _onToggleChangeEvents.Invoke(on); });
  }
}

void PaginationControlsHandler::OnSlideChanged(int currentIndex) {
  TakeCanvasGroups();
  // An index outside the list leaves the dots as they are, but the buttons below are still updated
  // from it.
  if (currentIndex >= 0 && currentIndex < static_cast<int>(_toggles.size()))
    if (Toggle* toggle = _toggles[static_cast<std::size_t>(currentIndex)].Get()) toggle->SetIsOn(true);
  SetPrevButtonVisibility(currentIndex != 0);
  // With 4 slides, index 3 gives 3 + 1 == 4, so the next button goes.
  SetNextButtonVisibility(currentIndex + 1 != _totalSlideCount);
}

void PaginationControlsHandler::SetPrevButtonVisibility(bool show) {
  SetButtonVisibility(show, _prevButton.Get(), _prevButtonCanvasGroup.Get());
}

void PaginationControlsHandler::SetNextButtonVisibility(bool show) {
  SetButtonVisibility(show, _nextButton.Get(), _nextButtonCanvasGroup.Get());
}

void PaginationControlsHandler::SetButtonVisibility(bool show, Button* button, CanvasGroup* group) {
  if (!group) return;
  Ref<GameObject> object(button ? &button->gameObject() : &group->gameObject());
  Ref<CanvasGroup> groupRef(group);
  if (show) {
    object->SetActive(true);
    // Stopped before the alpha is checked, since a fade-out left running would end by deactivating
    // the object that was just shown.
    const bool interrupted = Tweening::Tween::Kill(group) > 0;
    if (Mathf::Approximately(group->alpha(), 1.0f)) {
      if (interrupted) group->SetInteractable(true);  // a fade-out had only just begun
      return;
    }
    // The button accepts input only once it is fully faded in.
    group->SetInteractable(false);
    // The callback holds a Ref and tests it, because the group may be destroyed while the fade
    // runs.
    Tweening::DOFade(*group, 1.0f, kButtonFadeSeconds).SetUpdate(true).OnComplete([groupRef] {
      if (groupRef) groupRef->SetInteractable(true);
    });
  } else {
    Tweening::Tween::Kill(group);
    group->SetInteractable(false);
    // The object stays active until the fade ends; deactivating it at once would cut the fade
    // short.
    Tweening::DOFade(*group, 0.0f, kButtonFadeSeconds).SetUpdate(true).OnComplete([object, groupRef] {
      if (object) object->SetActive(false);
      if (groupRef) groupRef->SetAlpha(0.0f);
    });
  }
}

}  // namespace Pagination
