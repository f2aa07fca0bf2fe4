#pragma once
// TabGroup: a tab bar. Each tab's button carries a TabGroupItem with a toggle; selecting a
// tab turns the other toggles off and slides the content panels sideways, the old one out
// and the new one in, on unscaled time. Panels are placed by their horizontal anchors in units
// of the parent's width: 0 to 1 fills it, parked panels lie outside.
//
// A selection from code changes the toggles with their notices, so the items raise their
// selection events as for a tap; the item of the new tab then finds the selection made and
// does nothing more. Either way a slide replaces a slide still running on the same panels.

#include <memory>
#include <vector>

#include "kit/uikit/controls/TabData.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Transform;
}
namespace Platform::UI {
class RectTransform;
class ScrollRect;
class ToggleGroup;
}  // namespace Platform::UI

namespace Tessarine::UIKit {

class TabGroupItem;

class TabGroup : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<std::shared_ptr<TabData>> tabData;
  bool enableTabScrolling = false;
  bool enableTabContentSizeFitter = false;
  Platform::Ref<Platform::UI::ToggleGroup> toggleGroup;  // else the first one below the group
  Platform::Ref<Platform::UI::ScrollRect> scrollRect;    // the tab bar; tab buttons go into its content
  std::vector<Platform::Ref<TabGroupItem>> instantiatedTabs;
  int selectedTab = 0;
  float animationDuration = 0.5f;
  Platform::Tweening::Ease animEase = Platform::Tweening::Ease::OutCubic;

  Platform::UI::ScrollRect* ScrollRect() const noexcept { return scrollRect.Get(); }
  const std::vector<Platform::Ref<TabGroupItem>>& TabGroupItems() const noexcept { return instantiatedTabs; }

  void OnTabSelected(int index, bool animatePanels);
  // Validation, the tab bar's scrolling and the first placing of the panels.
  void InitializeTabs();
  // Editor tooling: makes the tab buttons from tabData in the tab bar's content.
  void InstantiateTabs();
  void InstantiateTabs(Platform::UI::ToggleGroup* group, Platform::Transform& parent);
  void SetTabContentRect(int index, Platform::UI::RectTransform* rect);

 protected:
  void Awake() override { InitializeTabs(); }

 private:
  Platform::UI::RectTransform* PanelOf(int index) const;
  void SetUpScrollView();
};

}  // namespace Tessarine::UIKit
