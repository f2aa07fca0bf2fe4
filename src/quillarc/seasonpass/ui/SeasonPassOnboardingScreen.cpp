/*
 * Runs the introduction's carousel and keeps its title in step with the page. Start sets the first
 * title, subscribes to page changes and launches the coroutine that enables the carousel and sizes
 * its content. OnDestroy gives back the subscription.
 */
#include "quillarc/seasonpass/ui/SeasonPassOnboardingScreen.hpp"

#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassOnboardingScreen::Start() {
  // Page 0 carries the second title, shown here without waiting for a page event.
  SetTitle(_onboardingTitle2);
  if (Platform::UI::ScrollSnap* carousel = _simpleScroll.Get()) {
    // The handler captures this object, so the handle is kept for OnDestroy to remove.
    m_pageChanged = carousel->onPanelSelected().Add([this](int index) { OnFocusIndexChanged(index); });
  }
  StartCoroutine(SetupCarousel());

  // A landscape screen close to square leaves the pages too little height for the template's
  // spacing.
  const Platform::ScreenOrientation orientation = Platform::Screen::orientation();
  const float width = static_cast<float>(Platform::Screen::width());
  const float height = static_cast<float>(Platform::Screen::height());
  const bool portrait = orientation == Platform::ScreenOrientation::Portrait ||
                        orientation == Platform::ScreenOrientation::PortraitUpsideDown;
  // A 2048 by 1536 screen gives 0.75 and gets the tighter spacing; 1920 by 1080 gives about 0.56
  // and keeps the template's.
  if (!portrait && width >= height && height / width >= 0.6f) {
    if (Platform::UI::HorizontalOrVerticalLayoutGroup* tab = _tab1LayoutGroup.Get()) tab->SetSpacing(2.0f);
    if (Platform::UI::HorizontalOrVerticalLayoutGroup* tab = _tab2LayoutGroup.Get()) tab->SetSpacing(-8.0f);
  }
}

void SeasonPassOnboardingScreen::OnDestroy() {
  if (Platform::UI::ScrollSnap* carousel = _simpleScroll.Get()) carousel->onPanelSelected().Remove(m_pageChanged);
}

// The carousel lays its pages out only once the viewport has its size: it starts two frames in,
// then the content fills the viewport's height.
Platform::Routine SeasonPassOnboardingScreen::SetupCarousel() {
  if (!_onboardingContentRect || !_onboardingViewportRect || !_simpleScroll) co_return;
  co_await Platform::WaitForNextFrame{};
  if (Platform::UI::ScrollSnap* carousel = _simpleScroll.Get()) carousel->SetEnabled(true);
  co_await Platform::WaitForNextFrame{};
  // Looked up again after the waits, since the content may have been destroyed in between.
  Platform::UI::RectTransform* content = _onboardingContentRect.Get();
  if (!content) co_return;
  content->SetOffsetMin({content->offsetMin().x, 0.0f});
  content->SetOffsetMax({content->offsetMax().x, 0.0f});
  // Applies the new height at once instead of leaving it to a later layout pass.
  Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void SeasonPassOnboardingScreen::OnFocusIndexChanged(int index) {
  if (index == 0) SetTitle(_onboardingTitle2);
  else if (index == 1) SetTitle(_onboardingTitle1);
}

void SeasonPassOnboardingScreen::SetTitle(const Platform::LocalizedString& title) {
  if (Platform::UI::Text* label = _titleLabel.Get()) label->SetText(title.ToString());
}

}  // namespace Quillarc::UI::SeasonPass
