/*
 * Sizes and aligns a tab bar's tabs each time the component is enabled. Awake stores the TabGroup
 * found on the same object; OnEnable runs SetupLayout, which reaches ResetLayout directly or
 * through a coroutine. ResetLayout does the work and can be called again at will, since it sets
 * each tab from the orientation of that moment.
 */
#include "quillarc/root/profile/ProfileEditTabButtons.hpp"

#include "kit/uikit/controls/TabGroup.hpp"
#include "kit/uikit/controls/TabGroupItem.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"

namespace Quillarc {

bool ProfileEditTabButtons::IsPortrait() { return Platform::Screen::width() < Platform::Screen::height(); }

void ProfileEditTabButtons::Awake() { _tabGroup = GetComponent<Tessarine::UIKit::TabGroup>(); }

void ProfileEditTabButtons::SetupLayout() {
  if (IsPortrait())
    ResetLayout();
  else
    StartCoroutine(LayoutAfterTwoFrames());
}

Platform::Routine ProfileEditTabButtons::LayoutAfterTwoFrames() {
  co_await Platform::WaitForEndOfFrame{};
  co_await Platform::WaitForEndOfFrame{};
  ResetLayout();
}

void ProfileEditTabButtons::ResetLayout() {
  Tessarine::UIKit::TabGroup* group = _tabGroup.Get();
  if (!group) return;
  // Read afresh, so a rotation during the two-frame wait gets the layout of the new orientation.
  const bool portrait = IsPortrait();
  const Platform::UI::RectTransform* bar =
      group->ScrollRect() ? Platform::UI::RectTransform::Find(group->ScrollRect()->gameObject()) : nullptr;
  for (const auto& tab : group->TabGroupItems()) {
    if (!tab) continue;
    Platform::GameObject& object = tab->gameObject();
    // The fitter goes off in landscape because it would otherwise set the width that is written
    // below.
    if (auto* fitter = object.GetComponent<Platform::UI::ContentSizeFitter>()) fitter->SetEnabled(portrait);
    if (auto* row = object.GetComponent<Platform::UI::HorizontalLayoutGroup>())
      row->SetChildAlignment(portrait ? Platform::UI::TextAnchor::MiddleCenter : Platform::UI::TextAnchor::MiddleLeft);
    // Portrait writes no width: the enabled fitter decides it.
    if (!portrait && bar)
      if (Platform::UI::RectTransform* rect = Platform::UI::RectTransform::Find(object))
        rect->SetSizeWithCurrentAnchors(Platform::UI::RectTransform::Axis::Horizontal, bar->rect().width);
  }
}

}  // namespace Quillarc
