/*
 * Connects slide data, the carousel, the page controls and the skip button. Awake must run before
 * Initialise, since it finds the carousel and fills the content; Initialise then registers the
 * listeners through which the carousel drives OnSlideChanged and Transition. Indexes from the
 * carousel count visible slides, so they go through GetCorrectedIndex before reaching the data
 * list.
 */
#include "kit/uikit/onboarding/OnboardingManager.hpp"

#include <cmath>

#include "kit/uikit/support/ComponentsBelow.hpp"
#include "kit/uikit/onboarding/PaginationControlsHandler.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"

namespace Tessarine::UIKit::Onboarding {

using namespace Platform;
using namespace Platform::UI;

std::string OnboardingManager::SlideDataID() const { return _slides ? _slides->name : "Null"; }

int OnboardingManager::VisibleSlideCount() const { return _slides ? _slides->GetTotalVisibleSlides() : 0; }

std::vector<OnboardingSlide*> OnboardingManager::SlidesInContent() const {
  ScrollSnap* carousel = _scrollSnap.Get();
  RectTransform* content = carousel ? carousel->content() : nullptr;
  if (!content) return {};
  return ComponentsBelow<OnboardingSlide>(content->gameObject());
}

void OnboardingManager::Awake() {
  if (!_scrollSnap) _scrollSnap = GetComponent<ScrollSnap>();

  const int visible = VisibleSlideCount();
  std::vector<OnboardingSlide*> existing = SlidesInContent();
  // With 3 visible slides, exactly 3 ready-made ones are adopted; any other number, or none, makes
  // CreateSlides run.
  if (!existing.empty() && static_cast<int>(existing.size()) == visible) {
    _instantiatedSlides.assign(existing.begin(), existing.end());
    Console::Log("OnboardingManager: Using existing " + std::to_string(existing.size()) + " slides.", this);
  } else {
    CreateSlides();
  }

  if (!_slides) return;
  // Listed again because CreateSlides may have added some. The buttons get their actions only
  // here, for adopted and new slides alike.
  std::vector<OnboardingSlide*> slides = SlidesInContent();
  const auto& data = _slides->GetSlides();
  for (int i = 0; i < static_cast<int>(slides.size()) && i < visible; ++i) {
    // The loop stays below the visible count, so the corrected index is a real list position.
    const OnboardingSlideData& slide = data[static_cast<std::size_t>(_slides->GetCorrectedIndex(i))];
    slides[static_cast<std::size_t>(i)]->SetRuntimeText(slide);
    slides[static_cast<std::size_t>(i)]->SetRuntimeActions(slide);
  }
}

void OnboardingManager::CreateSlides() {
  ScrollSnap* carousel = _scrollSnap.Get();
  RectTransform* content = carousel ? carousel->content() : nullptr;
  if (!_slides) return;
  if (!_slidePrefab) {
    Console::LogWarning("OnboardingManager: No slide template to make the slides from.", this);
    return;
  }
  if (!content) {
    Console::LogWarning("OnboardingManager: No carousel content to make the slides in.", this);
    return;
  }
  const auto& data = _slides->GetSlides();
  for (std::size_t position = 0; position < data.size(); ++position) {
    if (data[position].IsHidden()) continue;
    GameObject* object = Object::Instantiate(_slidePrefab, &content->transform());
    OnboardingSlide* slide = object ? object->GetComponent<OnboardingSlide>() : nullptr;
    if (!slide) continue;
    _instantiatedSlides.emplace_back(slide);
    // Numbered by the data list, so hidden slides leave gaps.
    object->SetName("OnboardingSlide " + std::to_string(position + 1));
    // The pointer into the data list is used only during this call; the slide does not keep it.
    slide->Initialise(&data[position]);
  }
  // The count comes from the data, not from the slides made above.
  if (auto* pagination = _paginationControls.Get()) pagination->Initialise(VisibleSlideCount());
}

void OnboardingManager::Initialise() {
  if (!_slidePrefab || VisibleSlideCount() == 0) return;
  if (ScrollSnap* carousel = _scrollSnap.Get()) {
    // Old listeners go first, so calling this twice does not handle one selection twice.
    carousel->onPanelSelected().Remove(m_panelSelectedListener);
    carousel->onTransitionEffects().Remove(m_transitionListener);
    m_panelSelectedListener = carousel->onPanelSelected().Add([this](int index) { OnSlideChanged(index); });
    m_transitionListener =
        carousel->onTransitionEffects().Add([this](GameObject& panel, float delta) { Transition(panel, delta); });
  }
  if (auto* pagination = _paginationControls.Get()) pagination->Initialise(VisibleSlideCount());
  // Sets the skip button and page controls for the first visible slide without waiting for a
  // selection.
  OnSlideChanged(0);
}

void OnboardingManager::OnDisable() {
  ScrollSnap* carousel = _scrollSnap.Get();
  if (!carousel) return;
  carousel->onPanelSelected().Remove(m_panelSelectedListener);
  carousel->onTransitionEffects().Remove(m_transitionListener);
  // Cleared so that the next Initialise does not remove with stale handles.
  m_panelSelectedListener = m_transitionListener = {};
}

void OnboardingManager::OnSlideChanged(int index) {
  if (_slides) {
    // A carousel may hold more panels than there are visible slides (existing ones kept beside
    // new ones): past the data the skip button keeps its state.
    const std::size_t position = static_cast<std::size_t>(_slides->GetCorrectedIndex(index));
    // GetCorrectedIndex answers the list's length for an index past the visible slides, which
    // fails this test.
    if (position < _slides->GetSlides().size())
      if (Button* skip = _skipOnboardingButton.Get())
        skip->gameObject().SetActive(_slides->GetSlides()[position].IsSkipButtonEnabled());
  }
  if (auto* pagination = _paginationControls.Get()) pagination->OnSlideChanged(index);
}

void OnboardingManager::Transition(GameObject& target, float delta) {
  ScrollSnap* carousel = _scrollSnap.Get();
  if (!carousel || !RectTransform::Find(carousel->gameObject())) return;
  // At panel width 1000 and the default settings, delta -250 gives 0.25: tilt -6.25 degrees, y
  // -12.5 and alpha 0.75. From one panel width outward the effect stays at its full strength.
  const float amount = Mathf::Clamp01(std::fabs(delta) / carousel->panelSize().x);
  Transform& panel = target.transform();
  const float tilt = _slideRotation * amount;
  panel.SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, delta < 0.0f ? -tilt : tilt));
  Vector3 position = panel.localPosition();
  // Assigned outright rather than added, so repeated calls while scrolling do not pile up; x and z
  // are kept.
  position.y = -_slideYOffset * amount;
  panel.SetLocalPosition(position);
  CanvasGroup* group = target.GetComponent<CanvasGroup>();
  // Added on a panel's first transition and found again on later ones.
  if (!group) group = &target.AddComponent<CanvasGroup>();
  group->SetAlpha(1.0f - amount * _slideFadeAmount);
}

void OnboardingManager::SkipAllSlides() { OnSkipAllSlides.Invoke(); }

}  // namespace Tessarine::UIKit::Onboarding
