/*
 * Tests the information popup and its variant with a row of items, both opened through a
 * ScreenManager. Templates build each popup from bare labels and buttons, and the fixture keeps
 * pointers to the buttons so that a test can press them. A popup takes its texts, actions and
 * visible buttons from the parameter passed to PushScreen, and accepts one press until Begin runs
 * again. The items fixture extends the plain one, adding a second configuration and a scroll area
 * whose size makes the row widths easy to work out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoItemsPopupScreen.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;
using Param = InfoPopupScreen::InfoPopupParam;

namespace {

// A popup built the way its template would be: labels, the four buttons, an icon, a fader.
struct PopupParts {
  // Null until a template first runs and refilled for each popup built, so read these after
  // opening and again after reopening.
  Platform::UI::Button* ok = nullptr;
  Platform::UI::Button* okDestructive = nullptr;
  Platform::UI::Button* cancel = nullptr;
  Platform::UI::Button* close = nullptr;
};

// Wires the parts both popups share. It takes the base class, so the items popup can be passed as
// well and add its own fields afterwards.
void BuildPopup(Platform::GameObject& root, InfoPopupScreen& popup, PopupParts& parts,
                std::shared_ptr<Platform::Sprite> defaultIcon) {
  auto child = [&](const char* name) -> Platform::GameObject& { return Platform::GameObject::Create(name, root.transform()); };
  popup._titleText = &child("Title").AddComponent<Platform::UI::Text>();
  popup._infoText = &child("Info").AddComponent<Platform::UI::Text>();
  popup._okText = &child("OkLabel").AddComponent<Platform::UI::Text>();
  popup._cancelText = &child("CancelLabel").AddComponent<Platform::UI::Text>();
  parts.ok = &child("Ok").AddComponent<Platform::UI::Button>();
  parts.okDestructive = &child("OkDestructive").AddComponent<Platform::UI::Button>();
  parts.cancel = &child("Cancel").AddComponent<Platform::UI::Button>();
  parts.close = &child("Close").AddComponent<Platform::UI::Button>();
  popup._buttonOk = parts.ok;
  popup._buttonOkDestructive = parts.okDestructive;
  popup._buttonCancel = parts.cancel;
  popup._closeButton = parts.close;
  auto& icon = child("Icon").AddComponent<Platform::UI::Image>();
  // The sprite already on the image is the default: a popup opened without an icon must show this
  // one.
  icon.SetSprite(defaultIcon);
  popup._iconImage = &icon;
  popup._canvasGroup = &root.AddComponent<Platform::UI::CanvasGroup>();
}

class InfoPopupTest : public RootTests::RootTest {
 protected:
  InfoPopupTest() {
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // Inactive until the configuration list is set, so the manager starts with the popup already
    // known to it.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    SDKScreenConfiguration info;
    info._screenType = ScreenType::InfoPopup;
    info._isPopup = true;
    info._portrait = info._landscape = Platform::Template(
        "InfoPopup", [this](Platform::GameObject& root) {
          BuildPopup(root, root.AddComponent<InfoPopupScreen>(), parts, defaultIcon);
        });
    screens->_screenConfigurations = {info};
    overlay.SetActive(true);
  }
  // Ends the engine while parts and defaultIcon still exist, since the template's lambda uses both
  // through this.
  ~InfoPopupTest() override { engine.reset(); }

  // Opens a popup with fixed texts and returns it. The parameter has been applied when PushScreen
  // returns, so tests check the buttons without a Tick. An empty function stands for no action.
  InfoPopupScreen& Open(std::function<void()> ok, std::function<void()> cancel, std::string cancelLabel = "Cancel",
                        bool back = true, bool destructive = false, std::string type = "error") {
    auto param = std::make_shared<Param>("Title", "Body", "OK", cancelLabel, ok, cancel, type, "test_context", back,
                                         destructive);
    return *dynamic_cast<InfoPopupScreen*>(screens->PushScreen(ScreenType::InfoPopup, param));
  }
  // One full press: a frame with the key down, then one with it up, so that a following call
  // counts as a new press.
  void PressBack() {
    Platform::Keyboard::Press(Platform::Key::Escape);
    Tick();
    Platform::Keyboard::Release(Platform::Key::Escape);
    Tick();
  }

  ScreenManager* screens = nullptr;
  PopupParts parts;
  std::shared_ptr<Platform::Sprite> defaultIcon = Platform::Sprite::Create("default", {8, 8});
};

}  // namespace

TEST_F(InfoPopupTest, OnePopupTakesOnePressAndTheActionDecidesWhetherItCloses) {
  int oks = 0;
  // Opened without a cancel action. The OK action only counts, so the popup stays open but deaf to
  // the pointer, and the back key is then what closes it.
  InfoPopupScreen& popup = Open([&] { ++oks; }, nullptr);
  EXPECT_TRUE(popup.ReceivesInput());
  parts.ok->Press();
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(popup.ReceivesInput()) << "pointer input is off until the next Begin";
  EXPECT_TRUE(screens->IsScreenActive(ScreenType::InfoPopup)) << "the action did not close it";
  PressBack();
  EXPECT_FALSE(screens->IsAnyScreenActive()) << "the back key still works; without a cancel action it closes";
}

TEST_F(InfoPopupTest, ButtonsShowByTheParameter) {
  // The first two rows differ only in the cancel action: the label alone does not show the button.
  // The third has an action but an empty label, which hides it too. That row also hides the close
  // button, as back is false, and shows the destructive button in place of the normal one.
  struct Case {
    bool cancelAction;
    std::string cancelLabel;
    bool back;
    bool destructive;
    bool cancelShown, closeShown, okShown, destructiveShown;
  };
  for (const Case& c : {Case{true, "No", true, false, true, true, true, false},
                        Case{false, "No", true, false, false, true, true, false},
                        Case{true, "", false, true, false, false, false, true}}) {
    Open(nullptr, c.cancelAction ? std::function<void()>([] {}) : nullptr, c.cancelLabel, c.back, c.destructive);
    EXPECT_EQ(parts.cancel->gameObject().activeSelf(), c.cancelShown);
    EXPECT_EQ(parts.close->gameObject().activeSelf(), c.closeShown);
    EXPECT_EQ(parts.ok->gameObject().activeSelf(), c.okShown);
    EXPECT_EQ(parts.okDestructive->gameObject().activeSelf(), c.destructiveShown);
    // Each row needs a new popup, and building it refills parts with that popup's buttons.
    screens->ResetScreens();
  }
}

TEST_F(InfoPopupTest, TheDestructiveButtonRunsTheSameAction) {
  int oks = 0;
  // Only one action is passed, the one the normal OK button would run, so the count shows that
  // both buttons share it.
  Open([&] { ++oks; }, nullptr, "", true, /*destructive=*/true);
  parts.okDestructive->Press();
  EXPECT_EQ(oks, 1);
}

TEST_F(InfoPopupTest, WithoutTheBackButtonTheBackKeyDoesNothing) {
  int cancels = 0;
  // A cancel action is present, so a count of 0 proves that the missing back button is what blocks
  // the key.
  Open(nullptr, [&] { ++cancels; }, "Cancel", /*back=*/false);
  PressBack();
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(screens->IsAnyScreenActive());
}

TEST_F(InfoPopupTest, TheBackKeyCancelsOncePerPress) {
  int cancels = 0;
  InfoPopupScreen& popup = Open(nullptr, [&] { ++cancels; });
  Platform::Keyboard::Press(Platform::Key::Escape);
  // The key stays down for three frames, yet the action must run in the first one only.
  Tick(3);
  EXPECT_EQ(cancels, 1) << "a held key is one press";
  Platform::Keyboard::Release(Platform::Key::Escape);
  Tick();
  // The cancel action does not close the popup, but it has used up its one press. Beginning again
  // with the same parameter makes it accept the next, which brings the count to 2.
  popup.Begin(ScreenType::None, popup.CurrentParam());
  PressBack();
  EXPECT_EQ(cancels, 2);
}

TEST_F(InfoPopupTest, AnIconOrTheDefaultOneAndTheLabels) {
  auto icon = Platform::Sprite::Create("warning", {8, 8});
  auto param = std::make_shared<Param>("Problem", "Try again", "Retry", "", nullptr, nullptr, "error", "ctx", false, false, icon);
  auto* popup = dynamic_cast<InfoPopupScreen*>(screens->PushScreen(ScreenType::InfoPopup, param));
  EXPECT_EQ(popup->_iconImage->sprite(), icon);
  EXPECT_EQ(popup->_titleText->text(), "Problem");
  EXPECT_EQ(popup->_okText->text(), "Retry");
  // The first popup is gone after this, so the second is fetched anew. It was opened without an
  // icon and must fall back to the template's sprite.
  screens->ResetScreens();
  Open(nullptr, nullptr);
  auto* reopened = dynamic_cast<InfoPopupScreen*>(screens->PeekScreen());
  EXPECT_EQ(reopened->_iconImage->sprite(), defaultIcon);
}

TEST_F(InfoPopupTest, AMissingAnalyticsLabelIsReportedAndThePopupStillOpens) {
  // An empty type is reported once in the log but must not keep the popup from opening.
  Open(nullptr, nullptr, "", true, false, /*type=*/"");
  EXPECT_TRUE(screens->IsAnyScreenActive());
  EXPECT_EQ(Logged("analytics type or context"), 1u);
  screens->ResetScreens();
  // Begin receives a null parameter here and has to cope with it.
  screens->PushScreen(ScreenType::InfoPopup);  // no parameter at all
  EXPECT_TRUE(screens->IsAnyScreenActive());
}

// --- the popup with items -------------------------------------------------------------------

class InfoItemsPopupTest : public InfoPopupTest {
 protected:
  // Runs after the base constructor, when the manager is already active. The list is therefore
  // copied, extended and handed over through SetScreenConfigurations, which keeps the plain popup
  // available.
  InfoItemsPopupTest() {
    SDKScreenConfiguration items;
    items._screenType = ScreenType::InfoItemsPopup;
    items._isPopup = true;
    items._portrait = items._landscape = Platform::Template("InfoItems", [this](Platform::GameObject& root) {
      auto& popup = root.AddComponent<InfoItemsPopupScreen>();
      BuildPopup(root, popup, parts, defaultIcon);
      Platform::GameObject& area = Platform::GameObject::Create("Items", root.transform());
      auto& areaRect = Platform::UI::RectTransform::Of(area);
      // The area's 300 is the limit that decides whether a row scrolls.
      areaRect.SetSizeDelta({300, 100});
      popup._items = &areaRect;
      popup._itemsScrollRect = &area.AddComponent<Platform::UI::ScrollRect>();
      Platform::GameObject& row = Platform::GameObject::Create("Row", area.transform());
      popup._itemsRoot = &row.transform();
      auto& layout = row.AddComponent<Platform::UI::HorizontalLayoutGroup>();
      layout.SetSpacing(10);
      layout.SetChildControlWidth(false);  // the items keep their own size
      layout.SetChildForceExpandWidth(false);
      // Left and right padding add 10 to each row's width.
      layout.SetPadding({5, 5, 0, 0});
      popup._itemsHorizontalLayout = &layout;
    });
    std::vector<SDKScreenConfiguration> configurations = screens->_screenConfigurations;
    configurations.push_back(items);
    screens->SetScreenConfigurations(configurations);
  }
  // Opens the popup with the given number of items, each 100 wide. Their scale of 3 is
  // deliberately wrong for the row: the popup has to bring it back to 1.
  InfoItemsPopupScreen& OpenWith(int count) {
    std::vector<Platform::Ref<Platform::GameObject>> items;
    for (int i = 0; i < count; ++i) {
      Platform::GameObject& item = Platform::GameObject::Create("Item");
      Platform::UI::RectTransform::Of(item).SetSizeDelta({100, 100});
      item.transform().SetLocalScale({3, 3, 3});
      items.push_back(&item);
    }
    auto param = std::make_shared<InfoItemsPopupScreen::InfoItemsPopupParam>(
        Param("Rewards", "", "OK", "", nullptr, nullptr, "info", "rewards", true, false), items);
    return *dynamic_cast<InfoItemsPopupScreen*>(screens->PushScreen(ScreenType::InfoItemsPopup, param));
  }
};

TEST_F(InfoItemsPopupTest, ARowWiderThanItsAreaScrollsAndOneThatFitsDoesNot) {
  InfoItemsPopupScreen& wide = OpenWith(3);  // 3 x 100 + 2 x 10 + 10 = 330 > 300
  // The layout needs a few frames before the row's width is known and scrolling is decided.
  Tick(3);
  // A row without items counts as 0 wide, not as the 10 its padding alone would give.
  EXPECT_FLOAT_EQ(wide.RowWidth(std::vector<Platform::Ref<Platform::GameObject>>{}), 0.0f);
  EXPECT_TRUE(wide._itemsScrollRect->horizontal());
  EXPECT_EQ(wide._itemsRoot->childCount(), 3);
  EXPECT_EQ(wide._itemsRoot->GetChild(0).localScale().x, 1.0f);
  screens->PopScreen();
  InfoItemsPopupScreen& narrow = OpenWith(2);  // 2 x 100 + 10 + 10 = 220
  Tick(3);
  EXPECT_FALSE(narrow._itemsScrollRect->horizontal());
}

TEST_F(InfoItemsPopupTest, ReopeningReplacesTheItems) {
  InfoItemsPopupScreen& popup = OpenWith(3);
  Tick(3);
  // Begins again on the popup that is already open. The three old items must leave the row within
  // the call, since the count of 1 is checked without a Tick.
  popup.Begin(ScreenType::None, std::make_shared<InfoItemsPopupScreen::InfoItemsPopupParam>(
                                    Param("", "", "OK", "", nullptr, nullptr, "info", "rewards", true, false),
                                    std::vector<Platform::Ref<Platform::GameObject>>{&Platform::GameObject::Create("One")}));
  EXPECT_EQ(popup._itemsRoot->childCount(), 1);
}
