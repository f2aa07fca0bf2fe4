/*
 * Keeps a row of tab buttons and their content panels in step with one number, selectedTab. On
 * waking, InitializeTabs checks the list of buttons and, in play, places the panels. Later changes
 * go through OnTabSelected, which is reached from code or from a button's item when its toggle
 * goes on. Turning a toggle calls back into its item and from there into OnTabSelected again, so
 * the order of steps there matters. The two InstantiateTabs methods build the buttons from tabData
 * and give each item this group, its number and the record they share.
 */
#include "kit/uikit/controls/TabGroup.hpp"

#include "kit/uikit/support/ComponentsBelow.hpp"
#include "kit/uikit/controls/TabGroupItem.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

namespace {

// The x values are the panel's left and right edges in parent widths. Parked panels keep half a
// width of distance: with zero offsets in a parent 1000 wide, 1.5 puts the left edge at 1500, 500
// past the right border.
constexpr Vector2 kShownMin{0.0f, 0.0f}, kShownMax{1.0f, 1.0f};
constexpr Vector2 kParkedRightMin{1.5f, 0.0f}, kParkedRightMax{2.5f, 1.0f};
constexpr Vector2 kParkedLeftMin{-1.5f, 0.0f}, kParkedLeftMax{-0.5f, 1.0f};

void SetAnchors(RectTransform& panel, Vector2 min, Vector2 max) {
  panel.SetAnchorMin(min);
  panel.SetAnchorMax(max);
}

}  // namespace

// Null for a number out of range, an empty entry or a tab without a panel, so callers need only
// the one test.
RectTransform* TabGroup::PanelOf(int index) const {
  if (index < 0 || index >= static_cast<int>(tabData.size()) || !tabData[static_cast<std::size_t>(index)]) return nullptr;
  return tabData[static_cast<std::size_t>(index)]->Panel.Get();
}

void TabGroup::InitializeTabs() {
  if (!toggleGroup) toggleGroup = FirstComponentBelow<ToggleGroup>(gameObject());
  std::vector<TabGroupItem*> found = ComponentsBelow<TabGroupItem>(gameObject());
  if (found.empty()) Console::LogError("No tabs found in TabGroup or tabs are not instantiated.", this);
  // Only the counts are compared. Three items found against two listed replaces the list; three
  // against three keeps it as it is, order included. No button is created here.
  if (found.size() != instantiatedTabs.size()) {
    Console::Log(
        "TabGroup: The number of instantiated tabs does not match the number of tabs in ScriptableTabs. "
        "Reinstantiating tabs.",
        this);
    instantiatedTabs.assign(found.begin(), found.end());
  }
  SetUpScrollView();

  // Awake runs before OnEnable, so "active and enabled" is asked of the object and the flag.
  if (!Application::isPlaying() || !enabled() || !gameObject().activeInHierarchy()) return;
  // The first entry that has a panel is shown, and the later ones wait on the right. Entries
  // without a panel are passed over and do not use up the first place.
  bool first = true;
  for (const auto& tab : tabData) {
    RectTransform* panel = tab ? tab->Panel.Get() : nullptr;
    if (!panel) continue;
    if (first)
      SetAnchors(*panel, kShownMin, kShownMax);
    else
      SetAnchors(*panel, kParkedRightMin, kParkedRightMax);
    first = false;
  }
}

void TabGroup::SetUpScrollView() {
  Platform::UI::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) return;
  scroll->SetEnabled(enableTabScrolling);
  Console::Log(std::string("TabGroup: ScrollView is enabled: ") + (enableTabScrolling ? "True" : "False"), this);
}

void TabGroup::InstantiateTabs() {
  Platform::UI::ScrollRect* scroll = scrollRect.Get();
  RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) {
    Console::LogWarning("TabGroup: No scroll view content to make the tabs in.", this);
    return;
  }
  InstantiateTabs(toggleGroup.Get(), content->transform());
  // The list is collected again from everything below the content, so buttons that were there
  // before this call are listed too.
  std::vector<TabGroupItem*> items = ComponentsBelow<TabGroupItem>(content->gameObject());
  instantiatedTabs.assign(items.begin(), items.end());
  SetUpScrollView();
}

void TabGroup::InstantiateTabs(ToggleGroup* group, Transform& parent) {
  // An item's number is its entry's place in tabData, the same number PanelOf looks up, so a
  // skipped empty entry does not shift the numbers after it.
  for (std::size_t i = 0; i < tabData.size(); ++i) {
    const std::shared_ptr<TabData>& tab = tabData[i];
    if (!tab) continue;
    GameObject* copy = Object::Instantiate(tab->TabPrefab, &parent);
    if (!copy) continue;
    if (TabGroupItem* item = copy->GetComponent<TabGroupItem>()) {
      // This must come before the Toggle() call below: it fills in a missing toggle reference,
      // which Toggle() then returns.
      item->Initialise(this, static_cast<int>(i), tab);
      if (Platform::UI::Toggle* toggle = item->Toggle()) {
        toggle->SetGroup(group);
        toggle->SetIsOn(i == 0);
      }
    }
    if (ContentSizeFitter* fitter = copy->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(enableTabContentSizeFitter);
  }
}

void TabGroup::SetTabContentRect(int index, RectTransform* rect) {
  if (index < 0 || index >= static_cast<int>(tabData.size()) || !tabData[static_cast<std::size_t>(index)]) return;
  tabData[static_cast<std::size_t>(index)]->Panel = rect;
}

// Example from code with tab 0 selected: OnTabSelected(2, false) stores 2 and turns toggle 2 on.
// Its item calls OnTabSelected(2, true), which ends at the test for the same number, so the panels
// still change without a slide.
void TabGroup::OnTabSelected(int index, bool animatePanels) {
  if (!Application::isPlaying() || index == selectedTab) return;
  const int previous = selectedTab;
  // Stored first: the toggles below tell their items, and the new tab's item asks for this
  // same selection again.
  selectedTab = index;

  for (std::size_t i = 0; i < instantiatedTabs.size(); ++i)
    if (TabGroupItem* item = instantiatedTabs[i].Get(); item && static_cast<int>(i) == index)
      if (Platform::UI::Toggle* toggle = item->Toggle()) toggle->SetIsOn(true);
  // The others go off only after the new one is on, so this method never turns off the last lit
  // toggle before lighting its successor.
  for (std::size_t i = 0; i < instantiatedTabs.size(); ++i)
    if (TabGroupItem* item = instantiatedTabs[i].Get(); item && static_cast<int>(i) != index)
      if (Platform::UI::Toggle* toggle = item->Toggle()) toggle->SetIsOn(false);

  RectTransform* oldPanel = PanelOf(previous);
  RectTransform* newPanel = PanelOf(index);
  // Going from tab 0 to 2 is forward: the old panel heads for -1.5 to -0.5 on the left, and the
  // new one starts at 1 to 2 on the right. Going from 2 to 0 mirrors both.
  const bool forward = previous < index;
  const Vector2 oldMin = forward ? kParkedLeftMin : kParkedRightMin;
  const Vector2 oldMax = forward ? kParkedLeftMax : kParkedRightMax;
  // Needed for the jump without animation as well: a slide still running would write its own
  // anchors over the ones set below.
  if (oldPanel) Tweening::Tween::Kill(oldPanel);
  if (newPanel) Tweening::Tween::Kill(newPanel);

  if (!animatePanels) {
    if (oldPanel) SetAnchors(*oldPanel, oldMin, oldMax);
    if (newPanel) SetAnchors(*newPanel, kShownMin, kShownMax);
    return;
  }
  if (oldPanel) {
    Tweening::DOAnchorMin(*oldPanel, oldMin, animationDuration).SetEase(animEase).SetUpdate(true);
    Tweening::DOAnchorMax(*oldPanel, oldMax, animationDuration).SetEase(animEase).SetUpdate(true);
  }
  if (newPanel) {
    // It enters from the side the old one leaves away from.
    if (forward)
      SetAnchors(*newPanel, {1.0f, 0.0f}, {2.0f, 1.0f});
    else
      SetAnchors(*newPanel, {-1.0f, 0.0f}, {0.0f, 1.0f});
    Tweening::DOAnchorMin(*newPanel, kShownMin, animationDuration).SetEase(animEase).SetUpdate(true);
    Tweening::DOAnchorMax(*newPanel, kShownMax, animationDuration).SetEase(animEase).SetUpdate(true);
  }
}

}  // namespace Tessarine::UIKit
