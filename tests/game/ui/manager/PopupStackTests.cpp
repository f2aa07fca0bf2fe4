// The popup stack behind the interface manager: opening, closing, the veil, the back key and
// who may block it.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/notices/LoadingNotice.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"

namespace UITests {
namespace {

using SKV::Managers::LoadingNotice;
using SKV::Managers::UIPopups;
using SKV::UI::PopupStack;
using SKV::UI::UIElement;

class BackListener : public SKV::Managers::IUIManagerListener {
 public:
  // A null entry is recorded too; it stands for a back press that found no popup to close.
  void OnBackButtonPressed(UIElement* popped) override { heard.push_back(popped); }
  std::vector<UIElement*> heard;
};

class PopupStackTest : public InterfaceTest {
 protected:
  // The templates are registered before Boot, which builds the popups named in the config.
  // Settings and Credits share one template yet become separate popups. The popup pointers can be
  // fetched once because closing parks a popup instead of destroying it.
  PopupStackTest() {
    SKV::UI::UITemplates::Register(Platform::Template("TestPopup", [](Platform::GameObject& o) {
      SKV::UI::TemplateParts::Fill(o);
      o.AddComponent<SKV::UI::UIPopupBase>();
    }));
    // A popup a player can only tap in its middle: its button.
    SKV::UI::UITemplates::Register(Platform::Template("ButtonPopup", [](Platform::GameObject& o) {
      SKV::UI::TemplateParts::Fill(o);
      o.AddComponent<SKV::UI::UIPopupBase>();
      SKV::UI::TemplateParts::AddButton(o, "Ok", {300.0f, 200.0f}, {0.0f, 0.0f}, "OK");
    }));
    SKV::GameManagerConfig config;
    config.UIManagerConfig.SettingsPopup = "TestPopup";
    config.UIManagerConfig.CreditsPopup = "TestPopup";
    config.UIManagerConfig.HighlightsPopup = "ButtonPopup";
    Boot(config);
    stack = ui->GetPopupStack();
    settings = stack->Popup(UIPopups::Settings);
    credits = stack->Popup(UIPopups::Credits);
    ui->AddListener(&back);
  }
  // The listener is a member of this fixture, so it has to be taken off the manager before it is
  // destroyed.
  ~PopupStackTest() override { ui->RemoveListener(&back); }

  bool VeilShown() const { return stack->_veil->IsVisible(); }
  // Parked means both inactive and directly under the inactive root. A popup that is still playing
  // its hide does not count yet.
  bool Parked(const UIElement* popup) const {
    return !popup->gameObject().activeSelf() && popup->transform().parent() == &stack->_rectInactive->transform();
  }

  PopupStack* stack = nullptr;
  UIElement* settings = nullptr;
  UIElement* credits = nullptr;
  BackListener back;
};

TEST_F(PopupStackTest, PopupsAreBuiltParkedAndLoaded) {
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(Parked(settings));
  EXPECT_TRUE(Parked(credits));
  // No template is configured for this popup, so both asking for it and showing it give null, and
  // the veil stays away.
  EXPECT_EQ(stack->Popup(UIPopups::LoadingPopup), nullptr);
  EXPECT_EQ(ui->ShowPopup(UIPopups::LoadingPopup), nullptr);
  EXPECT_FALSE(VeilShown());
}

TEST_F(PopupStackTest, OpeningAnOpenPopupMovesItToTheTopOnce) {
  ui->ShowPopup(UIPopups::Settings);
  ui->ShowPopup(UIPopups::Credits);
  ui->ShowPopup(UIPopups::Settings);
  // Three openings leave two entries: reopening Settings moves its entry to the end, which is the
  // top, instead of adding another.
  ASSERT_EQ(stack->ActivePopupCount(), 2);
  EXPECT_EQ(stack->OpenPopups().back().Get(), settings);
  EXPECT_TRUE(VeilShown());
}

TEST_F(PopupStackTest, ClosingTheTopLeavesTheVeilAndRaisesTheOneBelowOnceItsHideEnds) {
  ui->ShowPopup(UIPopups::Settings);
  ui->ShowPopup(UIPopups::Credits);
  // Waiting 0.3 seconds lets the popups finish appearing, so the close starts from a settled
  // state.
  TickFor(0.3f);
  ui->ClosePopup(UIPopups::Credits);
  EXPECT_TRUE(VeilShown());
  TickFor(0.3f);
  EXPECT_TRUE(Parked(credits));
  // The last sibling is drawn on top, so the remaining popup has to be the last child of its
  // parent, ahead of the veil.
  EXPECT_EQ(settings->transform().GetSiblingIndex(), settings->transform().parent()->childCount() - 1);
  ui->ClosePopup(UIPopups::Settings);
  EXPECT_FALSE(VeilShown());
  // Closing a popup that is no longer open returns null.
  EXPECT_EQ(stack->ClosePopup(UIPopups::Settings), nullptr);
}

// The veil lies over the popups below the top one and under the top one itself: a tap on the top
// popup's button presses it, a tap beside it closes the popup, and a popup below cannot be
// pressed through the one above it.
TEST_F(PopupStackTest, TapsReachTheTopPopupAndTheVeilBesideIt) {
  auto& events = Platform::GameObject::Create("EventSystem").AddComponent<Platform::UI::EventSystem>();
  // Down and up land on the same point before a single tick, so the event system takes them as one
  // click.
  const auto tap = [&](Platform::Vector2 at) {
    events.InjectPointerDown(at);
    events.InjectPointerUp(at);
    Tick();
  };
  UIElement* highlights = stack->Popup(UIPopups::Highlights);
  ASSERT_NE(highlights, nullptr);
  Platform::Transform* ok = highlights->transform().Find("Ok");
  ASSERT_NE(ok, nullptr);
  int pressed = 0;
  ok->gameObject().GetComponent<Platform::UI::Button>()->onClick().Add([&] { ++pressed; });
  // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre. It is worked
  // out anew at each tap because the popup's scale and place can change between taps.
  const auto middle = [&] {
    std::array<Platform::Vector3, 4> corners;
    Platform::UI::RectTransform::Of(ok->gameObject()).GetWorldCorners(corners);
    return Platform::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  };

  ui->ShowPopup(UIPopups::Highlights);
  TickFor(0.5f);
  tap(middle());
  EXPECT_EQ(pressed, 1) << "the top popup's button took no tap";
  EXPECT_TRUE(highlights->IsVisible());

  ui->ShowPopup(UIPopups::Settings);
  TickFor(0.5f);
  // The same point now lies over Settings, which has no button to take the tap. The tap therefore
  // reaches the veil and closes Settings, while the button of Highlights underneath stays
  // unpressed.
  tap(middle());
  EXPECT_EQ(pressed, 1) << "a popup below the top one was pressed through it";
  EXPECT_FALSE(settings->IsVisible()) << "the veil over the popup below did not close the top one";
  EXPECT_TRUE(highlights->IsVisible());

  // The hide of Settings has to end before the veil works for Highlights. The point near the
  // screen's corner is well outside the centred button.
  TickFor(0.5f);
  tap({1.0f, 1.0f});
  EXPECT_FALSE(highlights->IsVisible()) << "a tap beside the popup missed the veil";
  EXPECT_EQ(pressed, 1);
}

TEST_F(PopupStackTest, APopupScalesInFromNothingOverItsShowTime) {
  ui->ShowPopup(UIPopups::Settings);
  Tick();
  // One tick in, the scale is still below 1; after 0.2 more seconds it has to be exactly at rest.
  EXPECT_LT(settings->transform().localScale().x, 1.0f);
  TickFor(0.2f);
  EXPECT_FLOAT_EQ(settings->transform().localScale().x, 1.0f);
}

TEST_F(PopupStackTest, APopupReopenedDuringItsHideStaysOpen) {
  ui->ShowPopup(UIPopups::Settings);
  TickFor(0.3f);
  ui->ClosePopup(UIPopups::Settings);
  // Two ticks leave the hide unfinished when the popup is opened again. If the old hide still ran
  // its ending, it would park the popup, which the checks on its parent and active flag would
  // catch half a second later.
  Tick(2);
  ui->ShowPopup(UIPopups::Settings);
  TickFor(0.5f);
  EXPECT_TRUE(settings->IsVisible());
  EXPECT_TRUE(settings->gameObject().activeSelf());
  EXPECT_EQ(settings->transform().parent(), &stack->_rectActive->transform());
  EXPECT_EQ(stack->ActivePopupCount(), 1);
}

TEST_F(PopupStackTest, ClosingAllEmptiesTheListAtOnceAndParksThemAfterTheirHides) {
  ui->ShowPopup(UIPopups::Settings);
  ui->ShowPopup(UIPopups::Credits);
  TickFor(0.3f);
  ui->CloseAllPopups();
  // The list and the veil are cleared in the call itself, but the popups stay unparked until their
  // hides have played. Code that asks whether a popup is open gets the answer no during that time.
  EXPECT_FALSE(ui->AnyPopupOpen());
  EXPECT_FALSE(VeilShown());
  EXPECT_FALSE(Parked(settings));
  TickFor(0.3f);
  EXPECT_TRUE(Parked(settings));
  EXPECT_TRUE(Parked(credits));
}

TEST_F(PopupStackTest, ClosingTheCurrentPopupAnswersBeforeItsHideEnds) {
  ui->ShowPopup(UIPopups::Settings);
  TickFor(0.3f);
  bool answered = false;
  // The callback runs inside the call, so it must not rely on the popup being parked already.
  ui->CloseCurrentPopup([&] { answered = true; });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(Parked(settings));
}

TEST_F(PopupStackTest, TheBackKeyClosesTheTopPopupAndCountsEvenWithNoneOpen) {
  ui->ShowPopup(UIPopups::Settings);
  // The listener is told which popup was closed. With nothing left open, the second press is still
  // reported, with null.
  PressBack();
  ASSERT_EQ(back.heard.size(), 1u);
  EXPECT_EQ(back.heard[0], settings);
  PressBack();
  ASSERT_EQ(back.heard.size(), 2u);
  EXPECT_EQ(back.heard[1], nullptr);
  EXPECT_FALSE(VeilShown());
}

TEST_F(PopupStackTest, TheBackKeyIsIgnoredWhileSomethingHoldsIt) {
  struct Case {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
  };
  // Each entry pairs a way to block the key with the step that undoes it. The release matters
  // because the cases share one open popup, and a hold left over would make the later ones pass
  // for the wrong reason.
  const Case cases[] = {
      {"services overlay open", [&] { overlay->anyScreenActive = true; }, [&] { overlay->anyScreenActive = false; }},
      {"no services overlay", [&] { overlay->gameObject().SetActive(false); }, [&] { overlay->gameObject().SetActive(true); }},
      {"switched off", [&] { ui->SetBackButtonEnabled(false); }, [&] { ui->SetBackButtonEnabled(true); }},
      {"loading notice", [&] { ui->SetLoadingActive("Wait", 60.0f, [] { return LoadingNotice::LoadingStatus::Running; }, {}); },
       [&] { ui->GetLoadingNotice()->ClearLoadEvents(); }},
  };
  ui->ShowPopup(UIPopups::Settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold();
    PressBack();
    EXPECT_TRUE(back.heard.empty());
    EXPECT_EQ(stack->ActivePopupCount(), 1);
    c.release();
  }
  // With every hold released the key works again, which shows that the silence above came from the
  // holds.
  PressBack();
  EXPECT_EQ(back.heard.size(), 1u);
}

// The reward popup closing while the unlock screen is still up gave the key back too soon.
TEST_F(PopupStackTest, TheBackKeyStaysOffUntilEveryoneWhoSwitchedItOffSwitchesItOn) {
  ui->ShowPopup(UIPopups::Settings);
  // Switching off is counted: two offs and one on leave one off standing, so the press is ignored.
  ui->SetBackButtonEnabled(false);  // the unlock screen
  ui->SetBackButtonEnabled(false);  // its reward popup
  ui->SetBackButtonEnabled(true);   // the popup hides
  PressBack();
  EXPECT_TRUE(back.heard.empty());
  EXPECT_FALSE(stack->BackButtonEnabled());
  ui->SetBackButtonEnabled(true);  // the unlock screen ends
  // The count stops at zero. Were it to go below, the single switch-off further down would only
  // bring it back to zero and the key would still work.
  ui->SetBackButtonEnabled(true);  // one too many changes nothing
  EXPECT_TRUE(stack->BackButtonEnabled());
  PressBack();
  EXPECT_EQ(back.heard.size(), 1u);
  // The press above closed Settings, so it is opened again to give the next press something it
  // could close.
  ui->ShowPopup(UIPopups::Settings);
  ui->SetBackButtonEnabled(false);
  PressBack();
  EXPECT_EQ(back.heard.size(), 1u) << "an extra switch-on must not bank a later switch-off";
}

// The loading notice and a dialogue that must be answered each hold their own block: one
// letting go leaves the other's standing.
TEST_F(PopupStackTest, ANoticeAndADialogueDoNotClearEachOthersBlock) {
  // This dialogue is instantiated from its template and not shown through the stack, so the test
  // has to call Load itself before configuring it.
  auto* dialogue = Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("ConfirmationDialoguePopup"))
                       ->GetComponent<SKV::UI::ConfirmationDialoguePopup>();
  dialogue->Load();
  // The last argument makes the dialogue one that must be answered, which sets its block on the
  // back key straight away, with no tick.
  dialogue->Configure("Sure?", {}, {}, true);
  EXPECT_TRUE(stack->BackButtonTemporarilyDisabled());

  bool done = false;
  ui->SetLoadingActive("Wait", 60.0f, [&] { return done ? LoadingNotice::LoadingStatus::Success : LoadingNotice::LoadingStatus::Running; }, {});
  // Accepting releases the dialogue's block, so what still holds the key is the notice, whose poll
  // keeps saying Running.
  dialogue->Accept();
  EXPECT_TRUE(stack->BackButtonTemporarilyDisabled());
  PressBack();
  EXPECT_TRUE(back.heard.empty());

  // Now the other way round: the dialogue blocks again before the wait ends, so the notice goes
  // while the dialogue's block is standing. Declining then releases the last one.
  dialogue->Configure("Again?", {}, {}, true);
  done = true;
  Tick();
  EXPECT_FALSE(ui->GetLoadingNotice()->IsVisible());
  EXPECT_TRUE(stack->BackButtonTemporarilyDisabled());
  dialogue->Decline();
  EXPECT_FALSE(stack->BackButtonTemporarilyDisabled());
}

}  // namespace
}  // namespace UITests
