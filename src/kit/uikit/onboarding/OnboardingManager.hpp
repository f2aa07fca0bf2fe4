#pragma once
// OnboardingManager: the interface kit's onboarding carousel (not the game's onboarding
// progress, which only shares the short name). On the carousel's object it fills the carousel
// with one slide per visible slide of its data, keeps the page dots and the skip button with
// the selected slide, and tilts, lowers and fades the panels by their distance from the centre
// while they scroll.
//
// The slides are made once, when the component is created (or the carousel's content already
// holds exactly one per visible slide, which are then filled instead); enabling it wires the
// carousel, the page dots and slide 0's skip button, disabling it unwires the carousel.

#include <memory>
#include <string>
#include <vector>

#include "kit/uikit/onboarding/OnboardingData.hpp"
#include "kit/uikit/onboarding/OnboardingSlide.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform::UI {
class Button;
class ScrollSnap;
}  // namespace Platform::UI
namespace Pagination {
class PaginationControlsHandler;
}

namespace Tessarine::UIKit::Onboarding {

class OnboardingManager : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::shared_ptr<const OnboardingData> _slides;
  Platform::Template _slidePrefab;  // its root carries an OnboardingSlide
  Platform::Ref<Platform::UI::Button> _skipOnboardingButton;
  Platform::Ref<Pagination::PaginationControlsHandler> _paginationControls;
  float _slideRotation = 25.0f;  // degrees of tilt one panel width off centre
  float _slideYOffset = 50.0f;   // how far down one panel width off centre
  float _slideFadeAmount = 1.0f;  // 0 to 1: how much one panel width off centre fades
  Platform::Ref<Platform::UI::ScrollSnap> _scrollSnap;  // found on the same object when not set

  Platform::Event<> OnSkipAllSlides;

  // The data asset's name, or "Null" without data.
  std::string SlideDataID() const;
  const std::vector<Platform::Ref<OnboardingSlide>>& instantiatedSlides() const noexcept { return _instantiatedSlides; }

  void Initialise();
  void OnSlideChanged(int index);
  // For a panel `delta` from the carousel's centre.
  void Transition(Platform::GameObject& target, float delta);
  void SkipAllSlides();

 protected:
  void Awake() override;
  void OnEnable() override { Initialise(); }
  void OnDisable() override;

 private:
  int VisibleSlideCount() const;
  std::vector<OnboardingSlide*> SlidesInContent() const;
  void CreateSlides();

  std::vector<Platform::Ref<OnboardingSlide>> _instantiatedSlides;
  Platform::EventHandle m_panelSelectedListener, m_transitionListener;
};

}  // namespace Tessarine::UIKit::Onboarding
