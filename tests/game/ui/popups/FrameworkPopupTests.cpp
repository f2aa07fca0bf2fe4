// The framework's own popups: the reward list with its accept button and its hold on the back
// key, the time-out reasons and the credits that scroll while nobody touches them.

#include <gtest/gtest.h>

#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/popups/CreditsPopup.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "game/ui/popups/RewardPopup.hpp"
#include "game/ui/popups/TimeoutPopup.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using SKV::Managers::TimeoutReason;
using SKV::Managers::UIPopups;
using SKV::UI::RewardElementConfiguration;
using SKV::UI::RewardPopup;
using Term = SKV::LocalizationLookUp::Term;

// Opens the reward and credits popups through the booted interface manager and checks the time-out
// reasons without an interface, since their lookup is static. The popup tests fetch a popup by its
// identifier, configure or show it, and let frames pass where a result takes time, such as closing
// or scaling in. The popups' own members are read directly to see what the player would see.
class FrameworkPopupTest : public InterfaceTest {
 protected:
  FrameworkPopupTest() { Boot(); }
};

TEST_F(FrameworkPopupTest, ARewardListShowsTheLastConfigurationWithItsCounts) {
  auto* popup = ui->GetPopup<RewardPopup>(UIPopups::RewardPopup);
  ASSERT_NE(popup, nullptr);
  popup->Configure({}, {{nullptr, 1}, {nullptr, 2}, {nullptr, 5}});
  // A second configuration replaces the first and does not add to it: three rewards followed by
  // two must leave two rows, not five.
  popup->Configure({}, {{nullptr, 0}, {nullptr, 3}});
  Tick();
  ASSERT_EQ(popup->RewardElements().size(), 2u);
  EXPECT_EQ(popup->m_scrollContent->transform().childCount(), 2);
  const auto count = [&](int i) { return popup->RewardElements()[i]->m_countText.Get(); };
  // A count of 0 hides its text altogether, while 3 is written as "x3".
  EXPECT_FALSE(count(0)->gameObject().activeSelf());
  EXPECT_TRUE(count(1)->gameObject().activeSelf());
  EXPECT_EQ(count(1)->text(), "x3");
}

TEST_F(FrameworkPopupTest, TheRewardsHoldTheBackKeyAndAcceptingClosesBeforeTheCallback) {
  auto* popup = ui->GetPopup<RewardPopup>(UIPopups::RewardPopup);
  ASSERT_NE(popup, nullptr);
  std::vector<bool> openWhenAccepted;
  // Records whether a popup was open at the moment of the callback. The expected single false says
  // two things at once: it ran once, and the popup had already closed.
  popup->Configure([&] { openWhenAccepted.push_back(ui->AnyPopupOpen()); }, {{nullptr, 1}});
  ui->ShowPopup(UIPopups::RewardPopup);
  PressBack();
  EXPECT_TRUE(ui->QueryPopupIsOpen(UIPopups::RewardPopup));

  popup->_btnAccept->onClick().Invoke();
  EXPECT_EQ(openWhenAccepted, std::vector<bool>{false});
  EXPECT_TRUE(ui->GetPopupStack()->BackButtonEnabled());
  // The popup counts as closed at once, but its object is given 0.3 seconds to switch off.
  TickFor(0.3f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST(TimeoutPopup, EachReasonHasItsTermAndThereIsNoneForNoReason) {
  const std::pair<TimeoutReason, Term> cases[] = {
      {TimeoutReason::NetworkTimeout, Term::Skvgame_MainMenu_UI_POPUP_OPTION0},
      {TimeoutReason::ConnectToFusionTimeout, Term::Skvgame_MainMenu_UI_POPUP_OPTION2},
      // The third option's term is not used: the photon error takes the fourth.
      {TimeoutReason::PhotonError, Term::Skvgame_MainMenu_UI_POPUP_OPTION4},
      {TimeoutReason::LeftPartyInPrivateRace, Term::Skvgame_MainMenu_UI_POPUP_OPTION8},
  };
  for (const auto& [reason, term] : cases) EXPECT_EQ(SKV::UI::TimeoutPopup::ReasonTerm(reason), term);
  // No reason yields an empty optional, so a caller must check before it uses the term.
  EXPECT_EQ(SKV::UI::TimeoutPopup::ReasonTerm(TimeoutReason::None), std::nullopt);
}

TEST_F(FrameworkPopupTest, TheCreditsScrollAFixedStepPerFrameUnlessAFingerRests) {
  auto* popup = ui->GetPopup<SKV::UI::CreditsPopup>(UIPopups::Credits);
  ASSERT_NE(popup, nullptr);
  Platform::Transform& credits = popup->m_scrollContent->transform();
  ui->ShowPopup(UIPopups::Credits);
  // Once the popup has scaled in, its content's world units are the screen's.
  TickFor(0.3f);
  float y = credits.position().y;
  Tick(10);
  // The step is per frame and not per second: at a scroll speed of 2, ten frames would move the
  // content by 20 units.
  EXPECT_NEAR(credits.position().y - y, 10 * popup->m_scrollSpeed, 1e-3f);

  Platform::Touchscreen::BeginTouch(1, {10.0f, 10.0f});
  // The start is read anew with the finger already down, so movement from before the touch cannot
  // blur the comparison.
  y = credits.position().y;
  Tick(10);
  EXPECT_FLOAT_EQ(credits.position().y, y);
  // The touchscreen is shared by the whole process, so the finger is lifted before the test ends.
  Platform::Touchscreen::EndTouch(1);
}

}  // namespace
}  // namespace UITests
