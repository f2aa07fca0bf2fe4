#pragma once
// OnboardingSlideData: what one slide of the onboarding carousel shows.

#include <memory>
#include <string>
#include <utility>

#include "kit/uikit/onboarding/OnboardingAction.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Tessarine::UIKit::Onboarding {

struct OnboardingSlideData {
  bool _hideThisSlide = false;  // left out of the carousel
  Platform::LocalizedString _title;
  Platform::LocalizedString _description;
  std::shared_ptr<Platform::Sprite> _image;
  bool _showSkipButton = true;  // while this slide is selected
  OnboardingAction _primaryAction;
  OnboardingAction _secondaryAction;
  Platform::Template _customSlot;  // extra interface placed into the slide; none when empty

  bool IsHidden() const noexcept { return _hideThisSlide; }
  std::string GetTitle() const { return _title.ToString(); }
  std::string GetDescription() const { return _description.ToString(); }
  const std::shared_ptr<Platform::Sprite>& GetImage() const noexcept { return _image; }
  bool IsSkipButtonEnabled() const noexcept { return _showSkipButton; }
  std::pair<OnboardingAction, OnboardingAction> GetActions() const { return {_primaryAction, _secondaryAction}; }
  // The custom template when one is set.
  bool GetCustomSlot(const Platform::Template*& slot) const {
    slot = _customSlot ? &_customSlot : nullptr;
    return slot != nullptr;
  }
};

}  // namespace Tessarine::UIKit::Onboarding
