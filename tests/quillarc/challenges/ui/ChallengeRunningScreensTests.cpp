// The player's challenges after they were made: the running and finished tabs with their
// orders, placeholders and badge, and one challenge's leaderboard with its buttons by state.

#include <gtest/gtest.h>

#include "ChallengeScreensTestSupport.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeScreen.hpp"
#include "quillarc/challenges/ui/running/ActiveChallengesScreen.hpp"
#include "quillarc/challenges/ui/running/LeaderboardChallengeScreen.hpp"

namespace {

using namespace ChallengeScreensTests;
using namespace Quillarc::UI::Challenges;
using std::chrono::hours;

// Opens the list of challenges or one challenge's leaderboard over seeded challenges, then changes
// those challenges, the clock values or the double's flags and checks what the widgets show. Some
// changes are announced through Tell; others are left for the screen to notice by itself as frames
// pass. Presses are checked by what the double recorded, such as claims, refreshes and attempted
// challenges. Lists are compared by their challenge ids in shown order.
std::vector<std::string> Ids(const WidgetActiveChallengeList& list) {
  std::vector<std::string> ids;
  for (WidgetActiveChallengeListEntry* entry : list.Entries()) ids.push_back(entry->ChallengeInstanceId());
  return ids;
}

class RunningScreens : public ChallengeScreens {
 protected:
  ActiveChallengesScreen* OpenList() {
    screens->ShowActiveChallenges("");
    Tick(2);
    return Top<ActiveChallengesScreen>();
  }
  // The board opens for an unknown id too, so a result that is not null does not mean the
  // challenge was found.
  LeaderboardChallengeScreen* OpenBoard(const std::string& id) {
    screens->ShowChallengeResults("", id);
    Tick(2);
    return Top<LeaderboardChallengeScreen>();
  }
  // A challenge whose end lies one hour back, with one attempt by the player. `claimable` decides
  // whether its reward still waits.
  SC::ChallengePtr Ended(const std::string& id, bool claimable) {
    SC::ChallengePtr challenge = Challenge(id, -hours(1), {{"backend-me", 1, 5}});
    challenge->SetCanClaimReward(claimable);
    return challenge;
  }
};

TEST_F(RunningScreens, RunningEndSoonestFirstFinishedClaimableFirstAndEmptyTabsInviteOrSayNothingWaits) {
  // Running and ended challenges are mixed and out of order, so both the split into tabs and the
  // sorting are put to the test.
  challenges->challenges = {Challenge("late", hours(30)), Ended("done", false), Challenge("soon", hours(2)),
                            Ended("paid", true), Challenge("mid", hours(10)), Ended("also", false)};
  ActiveChallengesScreen* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_gameName->text(), "Aerorig Racer");
  EXPECT_EQ(challenges->listRefreshes, 1);
  // Both tabs fill this one list widget, so the reference stays in use after the tab changes.
  WidgetActiveChallengeList& list = *screen->_challenges;
  // 2, 10 and 30 hours left.
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"soon", "mid", "late"}));
  for (WidgetActiveChallengeListEntry* entry : list.Entries()) {
    EXPECT_TRUE(Shown(entry->showLeaderboardButton));
    EXPECT_FALSE(Shown(entry->claimRewardButton));
  }
  screen->_tabGroup->tabs[1].inactiveState->Press();
  Tick();
  // paid moves ahead of done because its reward waits; done and also, equal in that, keep the
  // order they were given in.
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"paid", "done", "also"}));
  WidgetActiveChallengeListEntry* paid = list.Entries().front();
  EXPECT_TRUE(Shown(paid->claimRewardButton));
  EXPECT_FALSE(Shown(paid->showLeaderboardButton));
  paid->claimRewardButton->Press();
  ASSERT_EQ(challenges->claims.size(), 1u);
  EXPECT_EQ(challenges->claims.front()->Id(), "paid");
  // A claimed one shows its marker instead of the button.
  WidgetActiveChallengeListEntry* done = list.Entries()[1];
  EXPECT_FALSE(Shown(done->claimRewardButton));
  EXPECT_FALSE(done->showRewardClaimedRoot->activeSelf()) << "nothing was ever granted";

  // The finished tab is still selected, so its placeholder is the one checked first.
  challenges->challenges.clear();
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeListUpdated>(true);
  Tick();
  ASSERT_NE(list.Placeholder(), nullptr);
  EXPECT_EQ(list.Placeholder()->GetComponentInChildren<Platform::Localize>(true)->Shown(), "No rewards to claim");
  screen->_tabGroup->tabs[0].inactiveState->Press();
  Tick();
  ASSERT_NE(list.Placeholder(), nullptr);
  EXPECT_TRUE(list.Entries().empty());
  // The running tab's placeholder starts a new challenge.
  list.Placeholder()->GetComponentInChildren<Platform::UI::Button>(true)->Press();
  Tick(2);
  EXPECT_NE(Top<SelectChallengeScreen>(), nullptr);
}

TEST_F(RunningScreens, TheBadgeCountsUnclaimedRewardsAndReselectingATabDoesNotRebuildTheList) {
  challenges->challenges = {Challenge("one", hours(3))};
  ActiveChallengesScreen* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->_notificationObject->activeSelf());
  // The badge watches this value: it appears with the number at 1 and goes away at 0 instead of
  // showing a zero.
  challenges->unclaimed->SetValue(1);
  Tick();
  EXPECT_TRUE(screen->_notificationObject->activeSelf());
  EXPECT_EQ(screen->_notificationCount->text(), "1");
  challenges->unclaimed->SetValue(0);
  Tick();
  EXPECT_FALSE(screen->_notificationObject->activeSelf());

  int selections = 0;
  screen->_tabGroup->OnSelectionChanged.Add([&](int) { ++selections; });
  // Kept to compare addresses later: a rebuilt list would hold new entry widgets even with the
  // same challenge in them.
  WidgetActiveChallengeListEntry* before = screen->_challenges->Entries().front();
  // Tab 0 is already selected. The group still raises its event, so it is the screen that has to
  // ignore a selection that changes nothing.
  screen->_tabGroup->ChangeSelection(0);
  Tick();
  EXPECT_EQ(selections, 1) << "the selected tab raises again";
  EXPECT_EQ(screen->_challenges->Entries().front(), before);
}

TEST_F(RunningScreens, AListForAGameWithoutConfigurationWaitsForTheSystemAndThenFillsIn) {
  // The game's id is changed before the screen opens, so the list has to cope with a game it has
  // no configuration for.
  challenges->game.GameId = "another";
  challenges->initialised = false;
  challenges->challenges = {Challenge("one", hours(3))};
  ActiveChallengesScreen* screen = OpenList();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_loadingSpinner->activeSelf());
  EXPECT_TRUE(screen->_challenges->Entries().empty());
  challenges->initialised = true;
  // No event is raised here, so the screen has to notice by itself that the system became ready.
  Tick();
  EXPECT_FALSE(screen->_loadingSpinner->activeSelf());
  EXPECT_EQ(Ids(*screen->_challenges), std::vector<std::string>{"one"});
}

TEST_F(RunningScreens, TheLeaderboardRanksByPositionAndItsButtonsFollowTheState) {
  // The participants' order is the ranking: me comes first with 40 points although amy has far
  // more. The board must show the places as given and not sort by score.
  SC::ChallengePtr challenge =
      Challenge("duel", hours(5), {{"backend-me", 3, 40}, {"backend-amy", 1, 9000000000}, {"backend-bob", 0, 0}, {"backend-cat", 2, 5}},
                /*maxAttempts=*/3, /*maxPlayers=*/4);
  challenges->challenges = {challenge};
  LeaderboardChallengeScreen* board = OpenBoard("duel");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(challenges->refreshes, std::vector<std::string>{"duel"});
  EXPECT_TRUE(board->loadingSpinner->activeSelf());
  EXPECT_EQ(board->challengePlayerCountText->text(), "4/4");
  EXPECT_EQ(board->playerAttemptsIndicator->Shown(), "3/3");
  // A copy of the row pointers, held to show later that an unrelated refresh left the same widgets
  // in place.
  const auto rows = board->leaderboard->Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->rankText->text(), "1");
  EXPECT_EQ(rows[0]->scoreText->text(), "40 pts");
  // 9000000000 is above 4294967295, the largest unsigned 32-bit value, so a narrower type on the
  // way would change the text.
  EXPECT_EQ(rows[1]->scoreText->text(), "9000000000 pts") << "a score past 32 bits, whole";
  EXPECT_EQ(rows[2]->rankText->text(), "-") << "no attempt yet";
  EXPECT_EQ(rows[2]->scoreText->text(), "-");
  // The colours are indexed from 0 by place, so the fourth row takes index 3.
  EXPECT_EQ(rows[3]->rankTabBacking->color(), WidgetChallengeLeaderboardEntry::s_rankingColours[3]);
  // Open, but my attempts are used and the challenge is full.
  EXPECT_TRUE(Shown(board->playButton));
  EXPECT_FALSE(board->playButton->interactable());
  EXPECT_FALSE(board->addPlayersButton->interactable());
  EXPECT_FALSE(Shown(board->claimRewardButton));

  // A refresh of another challenge hides the spinner and redraws nothing.
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeRefreshed>(true, std::string("other"));
  // The spinner goes off for any refresh answer, whichever challenge it names, while the rows
  // depend on the id.
  EXPECT_FALSE(board->loadingSpinner->activeSelf());
  EXPECT_EQ(board->leaderboard->Rows(), rows);

  // Closed once past its closing time; within a second the buttons follow, without an event.
  challenge->SetClosingTime(SC::UtcNow() - std::chrono::seconds(1));
  // Enough frames for the board's own timed check to come round; a single Tick could fall short of
  // it.
  Tick(70);
  EXPECT_TRUE(Shown(board->playButton));
  // Closed is not yet ended: play stays visible but disabled until the end time has passed too.
  EXPECT_FALSE(board->playButton->interactable());
  EXPECT_TRUE(Shown(board->addPlayersButton));

  challenge->SetEndTime(SC::UtcNow() - std::chrono::seconds(1));
  challenge->SetCanClaimReward(true);
  Tick(70);
  // Once the challenge has ended, claim takes the place of play.
  EXPECT_FALSE(Shown(board->playButton));
  ASSERT_TRUE(Shown(board->claimRewardButton));
  board->claimRewardButton->Press();
  ASSERT_EQ(challenges->claims.size(), 1u);
  EXPECT_TRUE(board->loadingSpinner->activeSelf());
  challenges->Tell<&SC::IChallengeSystemListener::OnChallengeRewardClaimed>(false, challenge);
  EXPECT_FALSE(board->loadingSpinner->activeSelf());
  EXPECT_TRUE(Shown(board->claimRewardButton)) << "a failed claim leaves the reward waiting";
  // Clears the flag as a completed claim would, again without an event, so the timed check has to
  // take the button away.
  challenge->SetCanClaimReward(false);
  Tick(70);
  EXPECT_FALSE(Shown(board->claimRewardButton)) << "completed";
}

TEST_F(RunningScreens, PlayClosesTheOverlayAndAsksTheGameAddPlayersOpensThePickerForTheChallenge) {
  // Unlimited attempts and 8 places, so neither the player's one attempt nor the number of players
  // disables a button.
  SC::ChallengePtr challenge = Challenge("open", hours(5), {{"backend-me", 1, 10}}, 0, 8);
  challenge->SetUnlimitedAttempts(true);
  challenges->challenges = {challenge};
  challenges->AddPlayer("amy", PresenceStatus::Online);
  LeaderboardChallengeScreen* board = OpenBoard("open");
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->playerAttemptsIndicator->attemptsContainer->gameObject().activeSelf()) << "unlimited";
  ASSERT_TRUE(board->playButton->interactable());
  ASSERT_TRUE(board->addPlayersButton->interactable());
  board->addPlayersButton->Press();
  Tick(2);
  auto* picker = Top<SelectChallengeParticipantsScreen>();
  ASSERT_NE(picker, nullptr);
  // The creator, already in the challenge, and amy, who can be invited.
  EXPECT_EQ(picker->Rows().size(), 2u);
  picker->backButton->Press();
  Tick();
  ASSERT_EQ(Top<LeaderboardChallengeScreen>(), board);
  board->playButton->Press();
  Tick();
  // The overlay has to be gone before play goes on in the game, and the double receives the
  // challenge that was on the board.
  EXPECT_FALSE(screens->IsAnyScreenActive());
  ASSERT_EQ(challenges->attempted.size(), 1u);
  EXPECT_EQ(challenges->attempted.front(), challenge);
}

TEST_F(RunningScreens, AChallengeNotInTheCacheHidesEveryButton) {
  // No challenge is seeded under this id.
  LeaderboardChallengeScreen* board = OpenBoard("gone");
  ASSERT_NE(board, nullptr);
  // With nothing found there is no refresh to ask for, and the board's own id stays empty.
  EXPECT_TRUE(challenges->refreshes.empty());
  EXPECT_EQ(board->ChallengeInstanceId(), "");
  EXPECT_FALSE(Shown(board->playButton));
  EXPECT_FALSE(Shown(board->addPlayersButton));
  EXPECT_FALSE(Shown(board->claimRewardButton));
  EXPECT_TRUE(board->loadingSpinner->activeSelf()) << "until some refresh or claim answers";
}

}  // namespace
