// The small pieces the challenge screens are made of: avatars with their "+N", attempts ticks,
// the countdown's terms, the ranking colours, tabs, option flyouts and the dismiss catcher.

#include <gtest/gtest.h>

#include "ChallengeScreensTestSupport.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "quillarc/challenges/ui/flow/ChallengeOptionFlyout.hpp"
#include "quillarc/challenges/ui/widgets/WidgetAvatarList.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeAttempts.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboardEntry.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeTimeRemaining.hpp"
#include "quillarc/challenges/ui/widgets/WidgetFlyoutDismissButton.hpp"
#include "quillarc/challenges/ui/widgets/WidgetTabGroup.hpp"

namespace {

using namespace ChallengeScreensTests;
using namespace Quillarc::UI::Challenges;
using Platform::GameObject;

// Inherits the whole screen setup, although most of the widgets are built by hand, because the
// countdown test looks its challenge up through the signed-in services.
class ChallengeWidgets : public ChallengeScreens {};

// Builds a list whose row has a known width and whose avatars are 50 wide, so the spacing can be
// worked out by hand.
WidgetAvatarList& AvatarList(bool withCount, float width = 200.0f) {
  GameObject& object = GameObject::Create("Avatars");
  auto& list = object.AddComponent<WidgetAvatarList>();
  GameObject& row = GameObject::Create("Row", object.transform());
  Platform::UI::RectTransform::Of(row).SetSizeDelta({width, 50.0f});
  row.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  list.container = &row.transform();
  list.avatarTemplate = Platform::Template("Avatar", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root).SetSizeDelta({50.0f, 50.0f});
    root.AddComponent<WidgetFriendAvatar>().avatar = &root.AddComponent<Platform::UI::Image>();
  });
  // The count template decides the behaviour under test: with it the list stops at four avatars
  // and counts the rest, without it the list shows them all.
  if (withCount)
    list.countTemplate = Platform::Template("Count", [](GameObject& root) {
      Platform::UI::RectTransform::Of(root);
      root.AddComponent<WidgetFriendAvatarCount>().text = &root.AddComponent<Platform::UI::Text>();
    });
  return list;
}

TEST_F(ChallengeWidgets, AvatarsStopAtTheMostWithACountItemAndOverlapToFit) {
  const std::vector<std::string> five{"a", "b", "c", "d", "e"};
  // Five ids with a limit of four leave 5 - 4 = 1 for the count item.
  WidgetAvatarList& counted = AvatarList(true);
  counted.PopulateFromAvatarIds(five);
  EXPECT_EQ(counted.ShownAvatarIds(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(counted.ShownCount(), 1);
  // Four of 50 in 200 fit exactly: the fixed 30 per cent overlap.
  EXPECT_FLOAT_EQ(counted.container->gameObject().GetComponent<Platform::UI::HorizontalLayoutGroup>()->spacing(), -15.0f);

  WidgetAvatarList& plain = AvatarList(false, 100.0f);
  plain.PopulateFromAvatarIds(five);
  EXPECT_EQ(plain.ShownAvatarIds().size(), 5u);
  EXPECT_EQ(plain.ShownCount(), 0);
  // 250 in 100 overflow by 150: each overlaps by a fifth of that.
  EXPECT_FLOAT_EQ(plain.container->gameObject().GetComponent<Platform::UI::HorizontalLayoutGroup>()->spacing(), -30.0f);

  // The same list goes from five avatars to none, so this also covers clearing what an earlier
  // call had put in the row.
  plain.PopulateFromAvatarIds({});
  Tick();
  EXPECT_FALSE(plain.container->gameObject().activeSelf()) << "no avatar, no row";
}

TEST_F(ChallengeWidgets, AttemptsShowAtMostTenTicksOrOneUnlimitedMarker) {
  GameObject& object = GameObject::Create("Attempts");
  auto& attempts = object.AddComponent<WidgetChallengeAttempts>();
  attempts.attemptsContainer = &GameObject::Create("Ticks", object.transform()).transform();
  attempts.tickTemplate = Platform::Template("Tick", [](GameObject& root) { root.AddComponent<Platform::UI::Toggle>(); });
  attempts.unlimitedIndicatorTemplate = Platform::Template("Unlimited", [](GameObject&) {});
  // The fields are attempts done, unlimited, total and expected text. A total of 25 is cut to ten
  // ticks, a total of zero or less shows nothing, and unlimited wins over the total of 3 beside
  // it.
  const std::tuple<int, bool, int, std::string> cases[] = {
      {2, false, 3, "2/3"}, {4, false, 25, "4/10"}, {0, false, 0, ""}, {0, false, -2, ""}, {7, true, 3, "unlimited"}};
  for (const auto& [done, unlimited, total, shown] : cases) {
    // One widget serves all five cases, so each call must also clear the previous items: after
    // "4/10" the next case has to come out empty.
    attempts.Setup(done, unlimited, total);
    Tick();
    EXPECT_EQ(attempts.Shown(), shown) << done << " of " << total;
  }
}

TEST_F(ChallengeWidgets, TheCountdownPicksItsTermByClosingAndEndAndFillsTheParts) {
  GameObject& object = GameObject::Create("Countdown");
  object.AddComponent<Platform::UI::Text>();
  auto& parameters = object.AddComponent<Platform::LocalizationParamsManager>();
  auto& text = object.AddComponent<Platform::Localize>();
  using std::chrono::hours;
  using std::chrono::minutes;
  using std::chrono::seconds;
  // The third argument is the time to the end and the fourth the time to closing. Closing is 30
  // hours away, 24 + 6, so the long form shows days and hours and drops the smaller parts.
  WidgetChallengeTimeRemaining::Redraw(text, &parameters, hours(31), hours(30));
  EXPECT_EQ(text.Term(), "challenge_system/TXT_CLOSES_COUNTDOWN_LONG");
  EXPECT_EQ(text.Shown(), "Closes in 1d 6h");
  WidgetChallengeTimeRemaining::Redraw(text, &parameters, hours(5), hours(4) + minutes(3) + seconds(2));
  EXPECT_EQ(text.Shown(), "Closes in 4h 3m 2s");
  // Closing passed ten seconds ago, so the text turns to the end: 90 seconds are split into 1
  // minute and 30 seconds.
  WidgetChallengeTimeRemaining::Redraw(text, &parameters, seconds(90), -seconds(10));
  EXPECT_EQ(text.Term(), "challenge_system/TXT_FINISHES_COUNTDOWN");
  EXPECT_EQ(parameters.GetParameterValue("FINISH_MINUTES"), "1");
  EXPECT_EQ(parameters.GetParameterValue("FINISH_SECONDS"), "30");
  // Once the end has passed too there is nothing left to count, and the term without parts is
  // used.
  WidgetChallengeTimeRemaining::Redraw(text, &parameters, -seconds(1), -hours(1));
  EXPECT_EQ(text.Shown(), "Completed");

  // On a challenge of the system, redrawn at most once a second of real time.
  challenges->challenges = {Challenge("c", hours(3))};
  auto& countdown = object.AddComponent<WidgetChallengeTimeRemaining>();
  // Challenge closes an hour before its end, so this one closes in about two hours and starts with
  // the closing term.
  countdown.SetChallengeInstanceId("c");
  Tick();
  EXPECT_EQ(text.Term(), "challenge_system/TXT_CLOSES_COUNTDOWN");
  // The closing time, about two hours ahead, is not moved here. A past end must therefore be
  // enough to show the challenge as completed, whatever closing says.
  challenges->challenges.front()->SetEndTime(SC::UtcNow() - seconds(1));
  Tick(30);
  EXPECT_EQ(text.Term(), "challenge_system/TXT_CLOSES_COUNTDOWN") << "within the same second";
  // Together with the 30 ticks before, this passes the one-second limit, so the widget reads the
  // challenge again.
  Tick(60);
  EXPECT_EQ(text.Term(), "challenge_system/TXT_COMPLETED_COUNTDOWN");
}

TEST(ChallengeLeaderboardColours, RanksOneToThreeHaveTheirColourAndTheRestTheLast) {
  const auto& colours = WidgetChallengeLeaderboardEntry::s_rankingColours;
  // Ranks below 1 are fixed too. The pairs fit an index of rank - 1 that counts from the back of
  // the four colours when negative: rank 0 gives -1, the last, and rank -3 gives -4, the first.
  const std::pair<int, std::size_t> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {17, 3}, {0, 3}, {-3, 0}};
  for (const auto& [rank, index] : cases) EXPECT_EQ(WidgetChallengeLeaderboardEntry::ColourForRank(rank), colours[index]) << rank;
  // Channels are stored as fractions of one, so they are scaled to 255 before comparing.
  EXPECT_FLOAT_EQ(colours[0].r * 255.0f, 251.0f);
  EXPECT_FLOAT_EQ(colours[2].g * 255.0f, 140.0f);
}

TEST_F(ChallengeWidgets, TabsShowOneActiveLookAndFlyoutsReportOnceAFrameOrMinusOne) {
  GameObject& object = GameObject::Create("Tabs");
  auto& tabs = object.AddComponent<WidgetTabGroup>();
  for (const char* name : {"A", "B"}) {
    GameObject& tab = GameObject::Create(name, object.transform());
    tabs.tabs.push_back({&GameObject::Create("Inactive", tab.transform()).AddComponent<Platform::UI::Button>(),
                         &GameObject::Create("Active", tab.transform())});
  }
  std::vector<int> raised;
  tabs.OnSelectionChanged.Add([&](int tab) { raised.push_back(tab); });
  // The first frame selects tab 0 and reports it, which is the leading 0 expected below. The
  // handler is added before it so as not to miss that report.
  Tick();
  tabs.tabs[1].inactiveState->Press();
  // Tab 1 is already selected by the press, yet choosing it again is reported again, hence the
  // second 1.
  tabs.ChangeSelection(1);
  EXPECT_EQ(raised, (std::vector<int>{0, 1, 1}));
  // A tab swaps two objects: the selected one hides its button and shows its active look, and the
  // others do the reverse.
  EXPECT_FALSE(tabs.tabs[1].inactiveState->gameObject().activeSelf());
  EXPECT_TRUE(tabs.tabs[1].activeState->activeSelf());
  EXPECT_FALSE(tabs.tabs[0].activeState->activeSelf());

  GameObject& panel = GameObject::Create("Flyout");
  auto& flyout = panel.AddComponent<ChallengeOptionFlyout>();
  for (int i = 0; i < 3; ++i) flyout.toggles.emplace_back(&GameObject::Create("Option", panel.transform()).AddComponent<Platform::UI::Toggle>());
  std::vector<int> chosen;
  flyout.SelectionChanged.Add([&](int index) { chosen.push_back(index); });
  // Lets the flyout start before the toggles change. No report may come from this frame, since the
  // list is later expected to hold just the 2.
  Tick();
  // Three changes fall in one frame. The report is made from the state left at the end of it, so
  // option 0, switched on and off again, does not appear.
  flyout.toggles[0]->SetIsOn(true);
  flyout.toggles[0]->SetIsOn(false);
  flyout.toggles[2]->SetIsOn(true);
  Tick();
  EXPECT_EQ(chosen, std::vector<int>{2}) << "one report for the frame's changes";
  // With no toggle left on, the report is -1 rather than silence, so a listener can clear its
  // choice.
  flyout.toggles[2]->SetIsOn(false);
  Tick();
  EXPECT_EQ(chosen.back(), -1);
  // Moves the selection without a report: the list keeps its two entries, 2 and -1, while the
  // selected index becomes 1.
  flyout.SelectIndexWithoutNotification(1);
  Tick();
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_EQ(flyout.GetSelectedIndex(), 1);
}

TEST_F(ChallengeWidgets, AClickOnNothingOfTheFlyoutDismissesItOnce) {
  GameObject& object = GameObject::Create("Catcher");
  auto& catcher = object.AddComponent<WidgetFlyoutDismissButton>();
  GameObject& flyout = GameObject::Create("Flyout");
  // The flyout is an empty object, so nothing in it can take the click, and the catcher has to
  // treat it as a click outside.
  catcher.SetInputHandler(&flyout);
  int dismissed = 0;
  catcher.OnFlyoutDismissed.Add([&] { ++dismissed; });
  Platform::UI::PointerEventData click(nullptr);
  // Called directly instead of through an event system, which is why the event data can be made
  // with a null one.
  catcher.OnPointerClick(click);
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
