// Tab groups: tab buttons made from the tab data, taps sliding the content panels sideways,
// selection events once per change, palette colours by state, and the set-up's checks.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/controls/TabGroup.hpp"
#include "kit/uikit/controls/TabGroupItem.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"

namespace {

using namespace UIKitTests;
using Tessarine::UIKit::TabData;
using Tessarine::UIKit::TabGroup;
using Tessarine::UIKit::TabGroupItem;

// The two colours must differ from each other and from white, which a test paints over a label to
// see the item's own colour come back.
const Color kActive{1.0f, 0.5f, 0.0f, 1.0f};
const Color kInactive{0.2f, 0.2f, 0.2f, 1.0f};

// The size is added to the span of the anchors. Equal anchors therefore give a fixed size, while
// anchors from (0, 0) to (1, 1) with no size fill the parent. The pivot is at the lower left, so
// positions count from there.
RectTransform& Child(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position = {}) {
  RectTransform& rect = RectTransform::Of(GameObject::Create(name, parent));
  rect.SetPivot({0, 0});
  rect.SetAnchorsSizeAndPosition(anchorMin, anchorMax, size, position);
  return rect;
}

// A 100 x 40 tab button: a toggle over an image, its icon slot and its label.
const Template kTabButton("Tab", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({100, 40});
  root.AddComponent<Image>();
  root.AddComponent<Toggle>();
  auto& item = root.AddComponent<TabGroupItem>();
  // These are palette ids, not colours. They must match the entries that the fixture puts into the
  // active palette.
  item.activeColor = "tab-active";
  item.inactiveColor = "tab-inactive";
  Image& icon = Child("Icon", root.transform(), {0, 0}, {0, 0}, {20, 20}, {5, 10}).gameObject().AddComponent<Image>();
  // The slot starts switched off and is expected to come on only for a tab whose data has an icon,
  // which here is Shop.
  icon.gameObject().SetActive(false);
  item.iconSlot = &icon;
  Child("Label", root.transform(), {0, 0}, {1, 1}, {0, 0}).gameObject().AddComponent<Text>();
});

// Three tabs over a 600 x 400 content area at (200, 100); the tab bar, a scroll view laying
// its buttons out in a row, sits above it at (200, 520).
class TabGroupTest : public KitSceneTest {
 protected:
  TabGroupTest() {
    // Only Tabs/Shop has a translation, so only the first button's label is checked for its text.
    Localization::Of(*engine).AddSource(LocalizationTable::FromJson(
        {{"languages", {{{"name", "English"}, {"code", "en"}}}},
         {"terms", {{{"term", "Tabs/Shop"}, {"texts", {{"en", "Shop"}}}}}}},
        "Tabs"));
    // The active palette is shared static state, and one test replaces it with an empty one, so it
    // is set anew for each test.
    Palette::SetActive(Palette::FromJson(
        {{"entries",
          {{{"id", "tab-active"}, {"name", "Tab Active"}, {"color", {{"r", kActive.r}, {"g", kActive.g}, {"b", kActive.b}, {"a", 1}}}},
           {{"id", "tab-inactive"},
            {"name", "Tab Inactive"},
            {"color", {{"r", kInactive.r}, {"g", kInactive.g}, {"b", kInactive.b}, {"a", 1}}}}}}}));

    area = &MakeBox("Area", canvas.transform(), {200, 100}, {600, 400});
    const char* names[] = {"Shop", "Garage", "Friends"};
    for (int i = 0; i < 3; ++i) {
      auto tab = std::make_shared<TabData>();
      tab->TabName = names[i];
      tab->Label = std::string("Tabs/") + names[i];
      tab->TabPrefab = kTabButton;
      panels[i] = &Child(std::string("Panel ") + names[i], area->transform(), {0, 0}, {1, 1}, {0, 0});
      tab->Panel = panels[i];
      // Both events go into one log, so the tests can check the order and the number of the calls
      // across all tabs.
      tab->OnSelected.Add([this, i] { log.push_back("selected " + std::to_string(i)); });
      tab->OnDeselected.Add([this, i] { log.push_back("deselected " + std::to_string(i)); });
      tabs.push_back(tab);
    }
    tabs[0]->Icon = Sprite::Create("ShopIcon", {20, 20});
  }

  // Made the way the editor makes them: the buttons first, then the group wakes up.
  TabGroup& MakeGroup() {
    GameObject& object = Child("Tabs", canvas.transform(), {0, 0}, {1, 1}, {0, 0}).gameObject();
    // Kept inactive until the buttons exist, because the group looks at its items when it wakes
    // and reports an error if it finds none.
    object.SetActive(false);
    RectTransform& bar = Child("Bar", object.transform(), {0, 0}, {0, 0}, {600, 40}, {200, 520});
    auto& scroll = bar.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Child("Content", bar.transform(), {0, 0}, {1, 1}, {0, 0});
    auto& row = content.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The layout must leave the widths alone: the buttons then keep their 100 and stand at x 200,
    // 300 and 400 in the bar.
    row.SetChildControlWidth(false);
    row.SetChildForceExpandWidth(false);
    scroll.SetContent(&content);
    toggles = &content.gameObject().AddComponent<ToggleGroup>();
    group = &object.AddComponent<TabGroup>();
    // The data, scroll view and toggle group are set before InstantiateTabs, which builds the
    // buttons from that data.
    group->tabData = tabs;
    group->scrollRect = &scroll;
    group->toggleGroup = toggles;
    group->InstantiateTabs();
    object.SetActive(true);
    // One frame lets the layout place the buttons before a test reads their rectangles or taps
    // them.
    Tick();
    return *group;
  }

  // Asks the group for its items each time instead of keeping pointers; at() throws if the group
  // has fewer buttons than expected.
  TabGroupItem& Item(int index) { return *group->TabGroupItems().at(static_cast<std::size_t>(index)); }
  void TapTab(int index) { Tap(*RectTransform::Find(Item(index).gameObject())); }
  std::vector<bool> ToggleStates() {
    std::vector<bool> states;
    for (int i = 0; i < 3; ++i) states.push_back(Item(i).Toggle()->isOn());
    return states;
  }
  // World x of the left edge: 200 in place, 200 + 900 = 1100 when parked on the right, 200 - 900 =
  // -700 on the left.
  float Left(int panel) const { return WorldRect(*panels[panel]).x; }

  RectTransform* area = nullptr;
  RectTransform* panels[3] = {};
  std::vector<std::shared_ptr<TabData>> tabs;
  ToggleGroup* toggles = nullptr;
  TabGroup* group = nullptr;
  std::vector<std::string> log;
};

TEST_F(TabGroupTest, ButtonsAreMadeFromTheDataAndTheFirstPanelShows) {
  MakeGroup();
  ASSERT_EQ(group->TabGroupItems().size(), 3u);
  EXPECT_EQ(Item(0).gameObject().GetName(), "Shop TabGroupItem");
  EXPECT_EQ(Item(2).gameObject().GetName(), "Friends TabGroupItem");
  EXPECT_EQ(Item(0).GetComponentInChildren<Text>()->text(), "Shop");
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(Item(0).iconSlot->gameObject().activeSelf());
  EXPECT_EQ(Item(0).iconSlot->sprite(), tabs[0]->Icon);
  EXPECT_FALSE(Item(1).iconSlot->gameObject().activeSelf()) << "a tab without an icon";
  // The tab bar's row.
  EXPECT_TRUE(RectNear(WorldRect(*RectTransform::Find(Item(1).gameObject())), Rect(300, 520, 100, 40)));

  EXPECT_TRUE(RectNear(WorldRect(*panels[0]), Rect(200, 100, 600, 400)));
  // Every panel fills the area when it is made, so x = 1100 shows that the group has moved the
  // unselected ones out.
  EXPECT_FLOAT_EQ(Left(1), 200 + 1.5f * 600);
  EXPECT_FLOAT_EQ(Left(2), 200 + 1.5f * 600);
  // The three buttons need 300 of the bar's 600, so there is nothing to scroll.
  EXPECT_TRUE(console.Contains(LogType::Log, "TabGroup: ScrollView is enabled: False"));
  EXPECT_FALSE(group->ScrollRect()->enabled());
  EXPECT_FALSE(console.Contains(LogType::Log, "does not match"));
  // The first tab is selected by the set-up itself, and that sends no events.
  EXPECT_TRUE(log.empty());
}

TEST_F(TabGroupTest, TapsSlideTheOldPanelOutAndTheNewOneInOnUnscaledTime) {
  MakeGroup();
  Time::SetTimeScale(0.0f);
  // The frames spent on the tap leave the slide half done, so both panels are caught between their
  // end positions.
  TapTab(2);
  EXPECT_EQ(group->selectedTab, 2);
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{false, false, true}));
  EXPECT_GT(Left(2), 200.0f) << "the new panel comes in from the right";
  EXPECT_LT(Left(2), 800.0f);
  EXPECT_LT(Left(0), 200.0f);
  TickSeconds(0.55f);
  EXPECT_TRUE(RectNear(WorldRect(*panels[2]), Rect(200, 100, 600, 400)));
  EXPECT_FLOAT_EQ(Left(0), 200 - 1.5f * 600) << "parked on the left";

  // From tab 2 to tab 1 the index falls, which turns both directions round.
  TapTab(1);
  EXPECT_LT(Left(1), 200.0f) << "backwards: it comes in from the left";
  EXPECT_GT(Left(2), 200.0f);
  TickSeconds(0.55f);
  EXPECT_TRUE(RectNear(WorldRect(*panels[1]), Rect(200, 100, 600, 400)));
  EXPECT_FLOAT_EQ(Left(2), 200 + 1.5f * 600) << "parked on the right";
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{false, true, false}));
  // The old tab is told before the new one, and each change gives exactly one pair although the
  // toggles also report their own changes.
  EXPECT_EQ(log, (std::vector<std::string>{"deselected 0", "selected 2", "deselected 2", "selected 1"}));
}

TEST_F(TabGroupTest, SelectionFromCodeWithoutAnimationPlacesThePanelsAtOnce) {
  MakeGroup();
  // Without animation there is no Tick between the call and the checks, so the panels have to be
  // placed inside the call.
  group->OnTabSelected(2, false);
  EXPECT_TRUE(RectNear(WorldRect(*panels[2]), Rect(200, 100, 600, 400)));
  EXPECT_FLOAT_EQ(Left(0), 200 - 1.5f * 600);
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(log, (std::vector<std::string>{"deselected 0", "selected 2"}));
  // Waits as long as a slide would take, so that one started by mistake would have moved the
  // panel.
  TickSeconds(0.55f);
  EXPECT_TRUE(RectNear(WorldRect(*panels[2]), Rect(200, 100, 600, 400))) << "no slide runs afterwards";

  log.clear();
  group->OnTabSelected(2, true);  // already selected
  // The tap lands on a toggle that is already on. Without the toggle group it would switch off and
  // leave no tab selected.
  TapTab(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{false, false, true})) << "the group keeps one tab on";
  EXPECT_EQ(group->selectedTab, 2);
}

TEST_F(TabGroupTest, ColoursFollowTheToggleAndEnablingReappliesThemSilently) {
  MakeGroup();
  EXPECT_EQ(Item(0).GetComponentInChildren<Text>()->color(), kActive);
  EXPECT_EQ(Item(0).iconSlot->color(), kActive);
  EXPECT_EQ(Item(1).GetComponentInChildren<Text>()->color(), kInactive);
  TapTab(1);
  EXPECT_EQ(Item(0).GetComponentInChildren<Text>()->color(), kInactive);
  EXPECT_EQ(Item(1).GetComponentInChildren<Text>()->color(), kActive);

  log.clear();
  // White stands for a colour that has gone stale. Enabling the item must paint it over from the
  // toggle's state without sending a selection event.
  Item(1).GetComponentInChildren<Text>()->SetColor(Color::white);
  Item(1).SetEnabled(false);
  Item(1).SetEnabled(true);
  EXPECT_EQ(Item(1).GetComponentInChildren<Text>()->color(), kActive);
  EXPECT_TRUE(log.empty());

  // Once through a disable and enable, the item still follows its toggle, and only once.
  TapTab(0);
  // If enabling had added a second listener to the toggle, the events would be here twice.
  EXPECT_EQ(log, (std::vector<std::string>{"deselected 1", "selected 0"}));

  // A palette without the entry leaves the colours alone.
  Palette::SetActive(Palette::FromJson({{"entries", nlohmann::json::array()}}));
  // Item 2 was last painted as an unselected tab. With no entry to look up it keeps that colour,
  // even though it is now the selected one.
  TapTab(2);
  EXPECT_EQ(Item(2).GetComponentInChildren<Text>()->color(), kInactive);
}

TEST_F(TabGroupTest, ItemsFoundOtherThanListedAreUsedWithOneLogLine) {
  GameObject& object = GameObject::Create("Tabs", canvas.transform());
  // Inactive, so that the buttons get their data before they wake; an item that wakes without data
  // reports an error.
  object.SetActive(false);
  for (int i = 0; i < 2; ++i) {
    GameObject* button = Object::Instantiate(kTabButton, &object.transform());
    // Two buttons stand against three entries of data, which is the mismatch the group has to
    // notice.
    button->GetComponent<TabGroupItem>()->tabData = tabs[static_cast<std::size_t>(i)];
  }
  group = &object.AddComponent<TabGroup>();
  group->tabData = tabs;
  object.SetActive(true);
  Tick();
  EXPECT_EQ(group->TabGroupItems().size(), 2u);
  // The lines are counted instead of searched for, so that a message repeated on every check would
  // fail the test.
  int lines = 0;
  for (const auto& entry : console.entries())
    lines += entry.message ==
             "TabGroup: The number of instantiated tabs does not match the number of tabs in ScriptableTabs. "
             "Reinstantiating tabs.";
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Item(1).gameObject().GetName(), "Garage TabGroupItem") << "refreshed from its own data";

  GameObject& empty = GameObject::Create("Empty", canvas.transform());
  // This object is active, so the component wakes as it is added and the error is there without a
  // Tick.
  empty.AddComponent<TabGroup>();
  EXPECT_TRUE(console.Contains(LogType::Error, "No tabs found in TabGroup or tabs are not instantiated."));
}

TEST_F(TabGroupTest, AnItemWithoutDataReportsIt) {
  GameObject& button = GameObject::Create("Lonely", canvas.transform());
  button.AddComponent<Toggle>();
  button.AddComponent<TabGroupItem>();
  EXPECT_TRUE(console.Contains(LogType::Error, "TabData is null. Please assign a valid TabData to Lonely."));
}

TEST_F(TabGroupTest, SetTabContentRectOnlyInsideTheList) {
  MakeGroup();
  // Anchored from 1.5 to 2.5 widths, it starts where a panel parked on the right would be, at x =
  // 1100, so it reaches the area only if the group moves it.
  RectTransform& other = Child("Other", area->transform(), {1.5f, 0}, {2.5f, 1}, {0, 0});
  group->SetTabContentRect(1, &other);
  // Index 5 is past the three tabs and must be ignored; the selection below shows that tab 1 still
  // has the new rectangle.
  group->SetTabContentRect(5, &other);
  group->OnTabSelected(1, false);
  EXPECT_TRUE(RectNear(WorldRect(other), Rect(200, 100, 600, 400)));
}

}  // namespace
