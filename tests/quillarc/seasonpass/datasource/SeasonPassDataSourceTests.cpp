/*
 * Checks the data source that turns the season pass model into values for the UI: status, time
 * left, dates, XP bars, rail entries and the reward summary. A test usually sets the clock, hands
 * a pass to the fake system with Fetched and reads the source's properties. Time moves only when
 * the test advances it, and a call to UpdateTimeLeft then makes the source follow. Other tests
 * send listener events, switch the listener off and on, sign out or shut down, and check what is
 * left on show.
 */
#include <gtest/gtest.h>

#include "SeasonPassSourceFixture.hpp"
#include "platform/engine/core/Time.hpp"

namespace SeasonPassSourceTests {
namespace {

using namespace std::chrono_literals;

// The unit is rounded down, so 90 seconds read as 1 minute and 74 hours as 3 days. Exactly 24
// hours still read as hours, while 25 hours read as 1 day. Anything below one second, negative
// spans included, shows as 1 second.
TEST_F(SeasonPassSourceTest, TimeLeftPicksTheLargestWholeUnit) {
  struct Case {
    std::chrono::duration<double> span;
    const char* text;
  };
  const Case cases[] = {
      {3 * 24h + 2h, "Ends in 3 days"},  {24h, "Ends in 24 hours"},    {25h, "Ends in 1 day"},
      {90s, "Ends in 1 minute"},         {59.5s, "Ends in 59 seconds"}, {0.4s, "Ends in 1 second"},
      {-5s, "Ends in 1 second"},
  };
  for (const Case& c : cases) {
    const auto text = SeasonPassDataSource::GetTimePassed(c.span, "SDKLocalization/Time/ENDS_IN_");
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(*text, c.text);
  }
  // Without a term for the prefix the result is empty, so callers have to check it before use.
  EXPECT_FALSE(SeasonPassDataSource::GetTimePassed(2h, "SDKLocalization/Time/NO_SUCH_"));
}

TEST_F(SeasonPassSourceTest, TheTimeLeftCountsDownFromTheBackEndsClockAtMostOnceASecond) {
  // Places the clock 3 days and 2 hours before the end of a 30-day season. The 36 hours added
  // below leave 74 - 36 = 38 hours, which is 1 day.
  SetNow(kStart + 30 * kDay - (3 * kDay + 2 * 3600));
  system->Fetched(Pass({}));
  EXPECT_EQ(source->TimeLeft.GetTypedValue(), "Ends in 3 days");
  // A day and a half on without a new fetch: the count follows the clock, not the fetch time.
  Advance(std::chrono::hours(36));
  source->UpdateTimeLeft();
  EXPECT_EQ(source->TimeLeft.GetTypedValue(), "Ends in 1 day");

  // Counts refreshes, not different texts: the wording is still "Ends in 1 day" after the last
  // step, yet the event is raised.
  int changes = 0;
  auto handle = source->TimeLeft.ValueChanged.Add([&](const auto&) { ++changes; });
  Advance(400ms);
  source->UpdateTimeLeft();
  Advance(400ms);
  source->UpdateTimeLeft();
  EXPECT_EQ(changes, 0) << "less than a second since the last refresh";
  // 400 + 400 ms stay under a second, and these 300 ms bring the sum to 1100 ms, so exactly one
  // refresh goes through.
  Advance(300ms);
  source->UpdateTimeLeft();
  EXPECT_EQ(changes, 1);
  // The handler refers to the local counter, so it has to go before the test body ends, because
  // the source lives longer than that.
  source->TimeLeft.ValueChanged.Remove(handle);
}

TEST_F(SeasonPassSourceTest, TheStatusMovesOnWithTheClockFromUpcomingToLiveToExpired) {
  SetNow(kStart - 2 * 3600);
  // Level 0 matters at the end of this test, where an expired season without any level gets its
  // own completion state.
  system->Fetched(Pass({.level = 0}));
  EXPECT_EQ(source->CurrentStatus.GetTypedValue(), Status::Upcoming);
  EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), State::Upcoming) << "a season not begun is not over";
  EXPECT_FALSE(source->IsSeasonPassActive.GetTypedValue());
  EXPECT_EQ(source->TimeLeft.GetTypedValue(), "Starts in 2 hours");
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::Upcoming);

  // One second past the start, 29 days, 23 hours, 59 minutes and 59 seconds are left, which round
  // down to 29 days. No new fetch takes place, so the change of status comes from UpdateTimeLeft
  // alone.
  Advance(2h + 1s);
  source->UpdateTimeLeft();
  EXPECT_EQ(source->CurrentStatus.GetTypedValue(), Status::Live);
  EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), State::InProgress);
  EXPECT_TRUE(source->IsSeasonPassActive.GetTypedValue());
  EXPECT_EQ(source->TimeLeft.GetTypedValue(), "Ends in 29 days");
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::NoUnclaimedRewards);

  Advance(std::chrono::hours(24 * 30));
  source->UpdateTimeLeft();
  EXPECT_EQ(source->CurrentStatus.GetTypedValue(), Status::Expired);
  EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), State::ExpiredNoLevels);
  EXPECT_FALSE(source->IsSeasonPassActive.GetTypedValue());
  EXPECT_EQ(source->TimeLeft.GetTypedValue(), "Next season coming soon") << "translated, not the term's name";
}

// Reaching the last level outranks the dates: level 10 is Completed both during the season and
// after it. An expired season stays active if the player reached at least one level, and is
// inactive at level 0.
TEST_F(SeasonPassSourceTest, CompletionStatesByStatusAndLevel) {
  struct Case {
    std::int64_t now;
    std::int32_t level;
    State state;
    bool active;
  };
  const std::int64_t live = kStart + kDay;
  // One day after the default 30-day season has ended.
  const std::int64_t over = kStart + 31 * kDay;
  const Case cases[] = {
      {over, 0, State::ExpiredNoLevels, false},
      {over, 3, State::Expired, true},
      {over, 10, State::Completed, true},
      {live, 10, State::Completed, true},
      {live, 4, State::InProgress, true},
  };
  for (const Case& c : cases) {
    SetNow(c.now);
    system->Fetched(Pass({.level = c.level, .xp = XpOf(c.level)}));
    EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), c.state) << c.level;
    EXPECT_EQ(source->IsSeasonPassActive.GetTypedValue(), c.active) << c.level;
  }
  // A pass without dates is coming soon, as is no pass at all.
  system->Fetched(Pass({.start = 0, .end = 0}));
  EXPECT_EQ(source->CurrentStatus.GetTypedValue(), Status::ComingSoon);
  EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), State::Upcoming);
  // A failed fetch without a pass still makes the source ready, so the UI can show its coming soon
  // view instead of waiting.
  system->Fetched(nullptr, false);
  EXPECT_EQ(source->CurrentStatus.GetTypedValue(), Status::ComingSoon);
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::ComingSoon);
  EXPECT_TRUE(source->IsSeasonPassReady.GetTypedValue());
  EXPECT_FALSE(source->IsSeasonPassActive.GetTypedValue());
}

// A bar in progress stays within limits inside its level: the level bar runs from 0.1 to 0.9, and
// each level's share of the total bar from 0.3 to 0.9. With 10 levels a share is 0.1 wide, except
// the first, which is 0.05. With no XP at all both bars are exactly 0, below those limits.
TEST_F(SeasonPassSourceTest, BarsFillBetweenTheirLimitsAndTheFirstLevelIsHalfAsWide) {
  system->Fetched(Pass({.levels = 10}));
  auto& xp = *source->GetXpSource();
  EXPECT_FLOAT_EQ(xp.TotalFillAmount.GetTypedValue(), 0.0f);
  EXPECT_FLOAT_EQ(xp.LevelFillAmount.GetTypedValue(), 0.0f);
  EXPECT_EQ(xp.NextLevel.GetTypedValue(), 1);
  // There is one entry more than there are levels, because level 0 has its own. The index is
  // therefore the level number.
  ASSERT_EQ(xp.Levels.GetTypedValue().size(), 11u);

  // Half of level 1 gives 0.1 + 0.8 * 0.5 = 0.5 on the level bar and (0.3 + 0.6 * 0.5) * 0.05 =
  // 0.03 on the total bar.
  xp.SetXpAmount(50);
  EXPECT_FLOAT_EQ(xp.LevelFillAmount.GetTypedValue(), 0.5f);
  EXPECT_FLOAT_EQ(xp.TotalFillAmount.GetTypedValue(), 0.03f);
  EXPECT_EQ(xp.CurrentLevelXp.GetTypedValue(), 50);
  EXPECT_EQ(xp.CurrentXpRequired.GetTypedValue(), 100);

  xp.SetXpAmount(XpOf(3) + 25);  // level 3, a quarter through
  EXPECT_FLOAT_EQ(xp.LevelFillAmount.GetTypedValue(), 0.1f + 0.8f * 0.25f);
  // The half-width first level and two full ones make 0.25, and the started fourth adds 0.45 *
  // 0.1, for 0.295 in all.
  EXPECT_FLOAT_EQ(xp.TotalFillAmount.GetTypedValue(), 0.05f + 0.1f * 2 + (0.3f + 0.6f * 0.25f) * 0.1f);
  EXPECT_EQ(xp.CurrentLevel.GetTypedValue(), 3);

  system->Fetched(Pass({.levels = 10, .level = 10, .xp = XpOf(10)}));
  auto& done = *source->GetXpSource();
  // After the last level there is no next one, so NextLevel stays at 10 instead of pointing past
  // the end of Levels.
  EXPECT_EQ(done.NextLevel.GetTypedValue(), 10);
  const auto& levels = done.Levels.GetTypedValue();
  EXPECT_TRUE(levels[10]->IsCurrent.GetTypedValue());
  // The unlocked graphics belong to the levels already passed. The current level is marked by
  // IsCurrent instead.
  EXPECT_TRUE(levels[9]->ShowUnlockedGraphics.GetTypedValue());
  EXPECT_FALSE(levels[10]->ShowUnlockedGraphics.GetTypedValue());
}

TEST_F(SeasonPassSourceTest, DatesFollowTheLanguagesCulture) {
  Platform::Localization& localization = Platform::Localization::Of(*engine);
  localization.AddSource(Platform::LocalizationTable::FromJson(
      {{"languages", {{{"name", "English"}, {"code", "en"}}, {{"name", "French"}, {"code", "fr"}}}},
       {"terms", {{{"term", "Language"}, {"texts", {{"en", "English"}, {"fr", "Français"}}}}}}},
      "Languages"));
  ASSERT_TRUE(localization.SetCurrentLanguage("en"));
  // The season starts at 15:00 on January 1 and ends 45 days after midnight that day, on February
  // 15. The afternoon hour tells the 12-hour and 24-hour formats apart.
  system->Fetched(Pass({.start = kStart + 15 * 3600, .end = kStart + 45 * kDay}));
  source->UpdateLanguage();
  EXPECT_EQ(source->StartDate.GetTypedValue(), "Starts January 1, 2026");
  EXPECT_EQ(source->EndDate.GetTypedValue(), "Ends February 15, 2026");
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  // What follows "3:00" is left open and printed on failure.
  EXPECT_EQ(source->RawStartDateAndTime.GetTypedValue().rfind("January 1, 2026, 3:00", 0), 0u)
      << source->RawStartDateAndTime.GetTypedValue();

  ASSERT_TRUE(localization.SetCurrentLanguage("fr"));
  // The dates are formatted again on this call, so it has to follow each change of language. Only
  // the date format changes here, and the word "Ends" stays as it was.
  source->UpdateLanguage();
  EXPECT_EQ(source->EndDate.GetTypedValue(), "Ends 15/02/2026");
  EXPECT_EQ(source->RawStartDateAndTime.GetTypedValue(), "01/01/2026, 15:00");
  localization.SetCurrentLanguage("en");
}

// Each rail gets an entry for all 10 levels, even where the model has no slot. Free level 2 thus
// exists with HasReward false, and an entry can be found by its level.
TEST_F(SeasonPassSourceTest, RailsHoldOneEntryPerLevelBuiltFromTheModelsSlots) {
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {1, 3, 5}, .premiumSlots = {2}, .freeClaimed = {1}}));
  auto* free = source->GetRailSource(RailType::Free);
  auto* premium = source->GetRailSource(RailType::Premium);
  ASSERT_TRUE(free && premium);
  EXPECT_EQ(free->TypeText.GetTypedValue(), "Free");
  EXPECT_EQ(premium->TypeText.GetTypedValue(), "Premium");
  EXPECT_EQ(premium->CostLabel.GetTypedValue(), "-.--") << "not priced yet";
  ASSERT_EQ(free->SlotRewards.GetTypedValue().size(), 10u);
  EXPECT_FALSE(free->Entry(2)->HasReward.GetTypedValue());
  auto* first = source->GetSlotRewardSource(RailType::Free, 1);
  EXPECT_TRUE(first->IsClaimed.GetTypedValue());
  EXPECT_FALSE(first->CanClaim.GetTypedValue());
  auto* third = source->GetSlotRewardSource(SP::SeasonPassSlotRewardV2::SlotRewardId{kFree, 3});
  EXPECT_TRUE(third->CanClaim.GetTypedValue());
  EXPECT_EQ(third->RewardId.GetTypedValue(), "SeasonPass_Free_item_3");
  EXPECT_EQ(third->RewardCount.GetTypedValue(), 10);
  EXPECT_TRUE(source->GetSlotRewardSource(RailType::Free, 5)->IsLocked.GetTypedValue());
  EXPECT_FALSE(source->GetSlotRewardSource(RailType::Premium, 2)->CanClaim.GetTypedValue()) << "premium not owned";
  // Valid levels run from 1 to 10. Both neighbours of that range give null instead of a wrong
  // entry.
  EXPECT_EQ(source->GetSlotRewardSource(RailType::Free, 0), nullptr);
  EXPECT_EQ(source->GetSlotRewardSource(RailType::Free, 11), nullptr);
}

TEST_F(SeasonPassSourceTest, AClaimRefreshesItsSlotAndTheSummary) {
  // At level 3 both free slots, 1 and 3, can be claimed, so the summary starts with several
  // unclaimed rewards. Once 3 is claimed only level 1 is left, which clears the flag and shortens
  // the list.
  auto pass = Pass({.level = 3, .xp = XpOf(3), .freeSlots = {1, 3}});
  system->Fetched(pass);
  EXPECT_TRUE(Rewards().HasMultipleUnclaimedRewards.GetTypedValue());
  // The system marks the claim in its model, then tells its listeners.
  pass->Rails.Get(kFree)->get()->GetSlot(3)->IsClaimed = true;
  pass->Rails.Get(kFree)->get()->GetSlot(3)->CanClaim = false;
  SP::ClaimRewardsPayload payload("season_1");
  payload.AddReward(kFree, 3);
  // The model must already carry the new flags when the event arrives, because the payload names
  // only the rail and level. The claim is taken over without a granted response too.
  for (auto* listener : system->listeners) listener->OnRewardsClaimed(true, payload, false, nullptr);
  EXPECT_TRUE(source->GetSlotRewardSource(RailType::Free, 3)->IsClaimed.GetTypedValue());
  EXPECT_FALSE(Rewards().HasMultipleUnclaimedRewards.GetTypedValue());
  EXPECT_EQ(Levels(Rewards().FreeCompactUnclaimedRewards.GetTypedValue()), (std::vector<std::int32_t>{1}));
}

TEST_F(SeasonPassSourceTest, ListenerOffMissesEventsAndBackOnCatchesUp) {
  auto pass = Pass({.level = 1, .xp = XpOf(1), .freeSlots = {1, 2}});
  system->Fetched(pass);
  source->SetSeasonPassListenerActive(false);
  EXPECT_TRUE(system->listeners.empty());
  // A copy, so the pass keeps its old progress until UpdateProgress hands over the new one.
  auto progress = std::make_shared<SP::SeasonPassUserProgress>(*pass->UserProgress);
  progress->CurrentLevel = 2;
  progress->CurrentXP = XpOf(2);
  // No listener hears of this change, and Fetched is not called again. The new level can only show
  // up because switching the listener on reads the pass afresh.
  pass->UpdateProgress(progress);
  source->SetSeasonPassListenerActive(true);
  ASSERT_EQ(system->listeners.size(), 1u);
  EXPECT_EQ(source->GetXpSource()->CurrentLevel.GetTypedValue(), 2);
  EXPECT_TRUE(source->GetSlotRewardSource(RailType::Free, 2)->CanClaim.GetTypedValue());
  source->SetSeasonPassListenerActive(true);
  EXPECT_EQ(system->listeners.size(), 1u) << "registered once";
}

TEST_F(SeasonPassSourceTest, SignOutShowsTheEmptyStateAndShutdownResets) {
  system->Fetched(Pass({.level = 2, .xp = XpOf(2), .freeSlots = {1}}));
  source->OnStateChanged(QFS::Authentication::AuthenticationState::UnAuthenticated, nullptr);
  EXPECT_EQ(source->MirroredPass(), nullptr);
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::ComingSoon);
  // Signed out, the free rail list still holds one placeholder entry whose rewards are null, so
  // code that reads it must allow for a null list. Shutdown goes further and clears the XP source
  // and the ready flag as well.
  ASSERT_EQ(source->FreeRailSource.GetTypedValue().size(), 1u);
  EXPECT_TRUE(source->FreeRailSource.GetTypedValue()[0]->SlotRewards.GetTypedValue().IsNull());
  source->Shutdown();
  EXPECT_FALSE(source->IsSeasonPassReady.GetTypedValue());
  EXPECT_TRUE(source->XpSource.GetTypedValue().IsNull());
  EXPECT_EQ(source->SeasonPassCompletionState.GetTypedValue(), State::Upcoming);
  EXPECT_TRUE(system->listeners.empty());
}

TEST_F(SeasonPassSourceTest, AnExperienceAnimationRunsOnUnscaledTimeAndCompletesWhenReplaced) {
  system->Fetched(Pass({.levels = 10, .level = 1, .xp = XpOf(1)}));
  auto& xp = *source->GetXpSource();
  // The scale is global, so it is set back at the end. The test uses only EXPECT checks, which
  // carry on after a failure, so that last line is still reached.
  Platform::Time::SetTimeScale(0.0f);
  int done = 0;
  xp.AnimateXpAmount(100, 300, 1.0f, [&] { ++done; });
  Tick(30);
  // Rebuilds the shown XP from level and remainder at 100 XP a level, so level 2 with 0 XP reads
  // as 200. The bounds below are wide, since the exact value at this tick does not matter.
  const int shown = 100 * xp.CurrentLevel.GetTypedValue() + xp.CurrentLevelXp.GetTypedValue();
  EXPECT_GT(shown, 150) << "half way with the game's time standing still";
  EXPECT_LT(shown, 250);
  EXPECT_TRUE(xp.IsAnimating());
  xp.AnimateXpAmount(300, 400, 1.0f, nullptr);
  EXPECT_EQ(done, 1) << "the first animation ends at once, with its callback";
  // Also ends the second animation, which was started without a callback, and drops its target of
  // 400 XP.
  xp.KillAnimation(true);
  EXPECT_EQ(xp.CurrentLevel.GetTypedValue(), 1) << "reset to the pass's experience";
  Platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace SeasonPassSourceTests
