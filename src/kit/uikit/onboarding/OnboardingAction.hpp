#pragma once
// OnboardingAction: one button of an onboarding slide: whether it shows, its label and what a
// click raises. Copies share the event, as the editor's references to one action would.

#include <memory>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

namespace Tessarine::UIKit::Onboarding {

struct OnboardingAction {
  bool _isActive = false;
  Platform::LocalizedString _label;
  std::shared_ptr<Platform::Event<>> _onAction = std::make_shared<Platform::Event<>>();

  bool IsActive() const noexcept { return _isActive; }
  const Platform::LocalizedString& Label() const noexcept { return _label; }
  Platform::Event<>& OnAction() const { return *_onAction; }
};

}  // namespace Tessarine::UIKit::Onboarding
