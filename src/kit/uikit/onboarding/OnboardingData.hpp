#pragma once
// OnboardingData: the slides of one onboarding carousel, hidden ones included, in display
// order. The carousel and its page dots count visible slides only; this list counts all.

#include <memory>
#include <string>
#include <vector>

#include "kit/uikit/onboarding/OnboardingSlideData.hpp"
#include "platform/engine/core/Event.hpp"

namespace Tessarine::UIKit::Onboarding {

struct OnboardingData {
  std::string name;  // the asset's name
  std::shared_ptr<Platform::Event<>> _onSkip = std::make_shared<Platform::Event<>>();  // held, never raised here
  std::vector<OnboardingSlideData> _slides;

  const std::vector<OnboardingSlideData>& GetSlides() const noexcept { return _slides; }
  int GetTotalVisibleSlides() const;
  // The list position of visible slide number `index`; the list's length when there are
  // not that many visible slides.
  int GetCorrectedIndex(int index) const;
};

}  // namespace Tessarine::UIKit::Onboarding
