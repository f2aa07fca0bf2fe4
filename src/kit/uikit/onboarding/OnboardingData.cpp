/*
 * Translates between visible slide numbers and list positions by skipping hidden slides.
 */
#include "kit/uikit/onboarding/OnboardingData.hpp"

namespace Tessarine::UIKit::Onboarding {

int OnboardingData::GetTotalVisibleSlides() const {
  int visible = 0;
  for (const OnboardingSlideData& slide : _slides)
    if (!slide.IsHidden()) ++visible;
  return visible;
}

// With slides shown, hidden, shown, index 1 gives position 2 and index 2 gives 3, the list's
// length.
int OnboardingData::GetCorrectedIndex(int index) const {
  int visible = 0;
  for (std::size_t position = 0; position < _slides.size(); ++position) {
    if (!_slides[position].IsHidden()) ++visible;
    if (visible > index) return static_cast<int>(position);
  }
  return static_cast<int>(_slides.size());
}

}  // namespace Tessarine::UIKit::Onboarding
