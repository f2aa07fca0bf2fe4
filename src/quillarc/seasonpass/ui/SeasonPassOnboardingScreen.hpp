#pragma once
// The season pass's two-page introduction: a snapping carousel whose title follows the page
// in view.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassOnboardingScreen final : public Platform::Behaviour {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::UI::Text> _titleLabel;
  Platform::LocalizedString _onboardingTitle1;
  Platform::LocalizedString _onboardingTitle2;
  Platform::Ref<Platform::UI::RectTransform> _onboardingViewportRect;
  Platform::Ref<Platform::UI::RectTransform> _onboardingContentRect;
  Platform::Ref<Platform::UI::ScrollSnap> _simpleScroll;
  Platform::Ref<Platform::UI::HorizontalOrVerticalLayoutGroup> _tab1LayoutGroup;
  Platform::Ref<Platform::UI::HorizontalOrVerticalLayoutGroup> _tab2LayoutGroup;

  // Follows the carousel's page: page 0 carries the second title, page 1 the first, any
  // other page keeps the title it has.
  void OnFocusIndexChanged(int index);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine SetupCarousel();
  void SetTitle(const Platform::LocalizedString& title);

  Platform::EventHandle m_pageChanged;
};

}  // namespace Quillarc::UI::SeasonPass
