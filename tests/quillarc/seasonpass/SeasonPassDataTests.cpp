/*
 * Checks the season pass model by building a small configuration in memory, with optional player
 * progress, and asking the model for levels, status, rails and claimable rewards. The helpers
 * supply a pass that is live at a fixed moment, so results don't depend on the real clock. Level
 * arithmetic comes first, up to the ends of the integer ranges, then status by date, then rails
 * whose slot flags follow level, claims and ownership. The last tests cover the text form of a
 * slot id and the claim payload, which need no model.
 */
#include <gtest/gtest.h>

#include <limits>

#include "quillarc/seasonpass/ClaimRewardsPayload.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace SP = Quillarc::Framework::Systems::SeasonPass;

namespace {

using Status = SP::SeasonPassDataV2::Status;
using RailType = SP::SeasonPassRailV2::RailType;

constexpr std::int64_t kNow = 1'800'000'000;

// The seconds are captured by value, so the returned clock stays valid after this call and gives
// the same time at each reading.
SP::SeasonPassDataV2::Clock FixedClock(std::int64_t seconds) {
  return [seconds] { return SP::SeasonPassDataV2::Time(std::chrono::seconds(seconds)); };
}

// Builds a pass that began 100 seconds before kNow and ends 100 seconds after it, so it is live
// until a test moves the dates. Each pair in the table is a first level and the XP a level costs
// from there on, until the next pair takes over.
std::shared_ptr<SP::SeasonPassConfig> Config(std::int32_t levels, std::vector<SP::SeasonPassXPRequirement> table) {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = "season-1";
  config->StartDate = kNow - 100;
  config->EndDate = kNow + 100;
  config->TotalLevels = levels;
  config->XPRequirements = std::move(table);
  return config;
}

// Gives the rail one reward of 50 FreeCurrency for each level text. The levels are passed as
// strings so that a test can also hand over keys that are not plain numbers.
void AddSlots(SP::SeasonPassConfig& config, const std::string& rail, std::vector<std::string> levels) {
  SP::SeasonPassRailConfig railConfig;
  for (const auto& level : levels) {
    SP::SeasonPassRewardConfig reward;
    reward.Items = std::make_shared<std::vector<SP::RewardItem>>(std::vector<SP::RewardItem>{{"FreeCurrency", 50}});
    railConfig.Rewards.Set(level, reward);
  }
  config.Rails.Set(rail, railConfig);
}

// Level and XP are stored as given, and neither is worked out from the other. A test that wants a
// consistent player must pass matching numbers, such as level 2 with 200 XP at 100 XP a level.
std::shared_ptr<SP::SeasonPassUserProgress> Progress(std::int32_t level, std::int64_t xp) {
  auto progress = std::make_shared<SP::SeasonPassUserProgress>();
  progress->PassID = "season-1";
  progress->CurrentLevel = level;
  progress->CurrentXP = xp;
  return progress;
}

}  // namespace

// Levels 1 to 9 cost 100 XP each and levels 10 to 20 cost 200. Reaching level 10 therefore takes 9
// * 100 + 200 = 1100 XP, and level 20 takes 900 + 11 * 200 = 3100.
TEST(SeasonPassLevels, TheWorkedExampleOfTwoRatesOverTwentyLevels) {
  SP::SeasonPassDataV2 pass({Config(20, {{1, 100}, {10, 200}}), nullptr, {}}, FixedClock(kNow));
  EXPECT_EQ(pass.GetXpRequirementForLevel(9), 100);
  EXPECT_EQ(pass.GetXpRequirementForLevel(10), 200);
  EXPECT_EQ(pass.GetTotalXpForLevel(10), 1100);
  EXPECT_EQ(pass.GetLevel(1099), 9);
  EXPECT_EQ(pass.GetLevel(1100), 10);
  std::int32_t level = 0;
  EXPECT_EQ(pass.GetLevelXp(1150, level), 50);
  EXPECT_EQ(level, 10);
  EXPECT_EQ(pass.GetTotalXpForLevel(20), 3100);
  // Levels past the last one go on at the last rate: 3500 - 3100 = 400 XP buys two more at 200,
  // giving 22. Only the capped call stops at 20.
  EXPECT_EQ(pass.GetLevel(3500), 22);
  EXPECT_EQ(pass.GetLevelCapped(3500), 20);
  EXPECT_EQ(pass.GetLevelXp(3500, level), 0);
  EXPECT_EQ(level, 22);
}

TEST(SeasonPassLevels, EdgesOfTheTable) {
  // A table whose first entry starts above the level asked still prices it.
  SP::SeasonPassDataV2 late({Config(5, {{3, 70}}), nullptr, {}}, FixedClock(kNow));
  EXPECT_EQ(late.GetXpRequirementForLevel(1), 70);
  // Level 0 is the starting point, so it costs nothing even though the first entry prices the
  // levels below it.
  EXPECT_EQ(late.GetXpRequirementForLevel(0), 0);

  // Without levels every XP point counts as one level, and the capped level stays 0.
  SP::SeasonPassDataV2 empty({Config(0, {{1, 100}}), nullptr, {}}, FixedClock(kNow));
  EXPECT_EQ(empty.GetLevel(42), 42);
  EXPECT_EQ(empty.GetLevelCapped(42), 0);

  // 150 levels cap at 100 only once every level is paid.
  SP::SeasonPassDataV2 long_({Config(150, {{1, 10}}), nullptr, {}}, FixedClock(kNow));
  EXPECT_EQ(long_.MaxLevelCap(), 100);
  // At 10 XP a level, 1490 XP gives level 149, which is above the cap of 100 yet returned as it
  // is. The cap applies from 1500 XP, when all 150 levels are paid.
  EXPECT_EQ(long_.GetLevelCapped(1490), 149);
  EXPECT_EQ(long_.GetLevelCapped(1500), 100);

  // Experience beyond 32 bits keeps counting.
  SP::SeasonPassDataV2 big({Config(2, {{1, 1'000'000'000}}), Progress(2, 5'000'000'000), {}}, FixedClock(kNow));
  EXPECT_EQ(big.GetTotalXpForLevel(2), 2'000'000'000);
  // The XP within the level is measured from the level stored in the progress: 5,000,000,000 - 2 *
  // 1,000,000,000 leaves 3,000,000,000, although the XP alone would reach level 5.
  EXPECT_EQ(big.GetCurrentLevelXp(), 3'000'000'000);
  EXPECT_EQ(big.GetLevel(5'000'000'000), 5);
}

// What the back-end sends is not checked here: every value gives a defined answer at once.
TEST(SeasonPassLevels, ValuesAtTheEndsOfTheRangeGiveDefinedAnswers) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int32_t kMaxLevels = std::numeric_limits<std::int32_t>::max();
  // The progress pairs the largest level with the smallest XP, so that subtracting the level's
  // total from the XP would leave the 64-bit range.
  SP::SeasonPassDataV2 pass({Config(10, {{1, 100}, {5, 200}}), Progress(kMaxLevels, kMin), {}}, FixedClock(kNow));
  EXPECT_EQ(pass.GetLevel(kMin), 0) << "no amount below nothing reaches a level";
  EXPECT_EQ(pass.GetLevel(kMax), kMaxLevels) << "levels past the last stop at the largest level";
  // Four levels at 100 and all the others at 200. The operand is widened to 64 bits first, because
  // the product does not fit in 32.
  EXPECT_EQ(pass.GetTotalXpForLevel(kMaxLevels), 4 * 100 + (std::int64_t{kMaxLevels} - 4) * 200);
  EXPECT_EQ(pass.GetCurrentLevelXp(), kMin) << "the difference stops at the end of the range";

  // A season of 2^31 - 1 levels is walked a rate at a time, not a level at a time.
  SP::SeasonPassDataV2 endless({Config(kMaxLevels, {{1, 100}}), nullptr, {}}, FixedClock(kNow));
  // 1,000,000,050 / 100 gives 10,000,000 whole levels, and the 50 XP left over do not count
  // towards the result.
  EXPECT_EQ(endless.GetLevel(1'000'000'050), 10'000'000);
  EXPECT_EQ(endless.GetTotalXpForLevel(kMaxLevels), 214'748'364'700);
  EXPECT_EQ(endless.GetLevel(kMax), kMaxLevels);
}

// Both dates belong to the season: a pass is live in the very second it starts and in the very
// second it ends, and expires one second later. A pass with both dates at zero is coming soon
// rather than expired.
TEST(SeasonPassStatus, ByDatesOnTheBackEndsClock) {
  struct Case {
    std::int64_t start, end, now;
    Status expected;
  };
  const Case cases[] = {
      {0, 0, kNow, Status::ComingSoon},          {kNow, kNow + 10, kNow, Status::Live},
      {kNow - 10, kNow, kNow, Status::Live},     {kNow - 10, kNow - 1, kNow, Status::Expired},
      {kNow + 1, kNow + 10, kNow, Status::Upcoming},
  };
  for (const Case& c : cases) {
    auto config = Config(10, {{1, 100}});
    config->StartDate = c.start;
    config->EndDate = c.end;
    SP::SeasonPassDataV2 pass({config, nullptr, {}}, FixedClock(c.now));
    EXPECT_EQ(pass.CurrentStatus(), c.expected) << c.start << ".." << c.end;
  }

  // The device's clock runs an hour behind the back-end's: the back-end's time decides.
  auto config = Config(10, {{1, 100}});
  config->StartDate = kNow + 60;
  config->EndDate = kNow + 7200;
  SP::SeasonPassDataV2 pass({config, nullptr, {}}, FixedClock(kNow));
  EXPECT_EQ(pass.CurrentStatus(), Status::Upcoming);
  // Setting the server time moves Now() on by an hour, past the start 60 seconds ahead, so the
  // same pass turns live without a new configuration.
  pass.SetServerTime(kNow + 3600);
  EXPECT_EQ(pass.CurrentStatus(), Status::Live);
  EXPECT_EQ(pass.Now().time_since_epoch().count(), kNow + 3600);

  // A model without a configuration still answers: coming soon, the earliest time there is and an
  // empty id.
  SP::SeasonPassDataV2 none;
  EXPECT_EQ(none.CurrentStatus(), Status::ComingSoon);
  EXPECT_EQ(none.StartDate(), SP::SeasonPassDataV2::Time::min());
  EXPECT_EQ(none.Id(), "");
}

// Unlocking depends on the level alone, while claiming also needs an owned rail and a reward not
// yet claimed. That is why premium slot 1 is unlocked at level 2 but can't be claimed.
TEST(SeasonPassRails, SlotsAreUnlockedClaimedAndClaimableByLevelAndOwnership) {
  auto config = Config(10, {{1, 100}});
  AddSlots(*config, "SeasonPass_Free", {"1", "2", "x", "07"});
  AddSlots(*config, "SeasonPass_Generic_Premium", {"1", "2"});
  AddSlots(*config, "premium_lower", {"1"});
  auto progress = Progress(2, 200);
  progress->ClaimedRewards.Set("SeasonPass_Free", {1});
  SP::SeasonPassDataV2 pass({config, progress, {"SeasonPass_Free"}}, FixedClock(kNow));

  ASSERT_EQ(pass.Rails.size(), 3u);
  auto free = pass.GetRail(RailType::Free);
  auto premium = pass.GetRail(RailType::Premium);
  ASSERT_TRUE(free && premium);
  EXPECT_EQ(free->RailID, "SeasonPass_Free");
  EXPECT_EQ(premium->RailID, "SeasonPass_Generic_Premium");
  // This id does not count as premium, so the rail is typed as free. The lookup by type above
  // still returns SeasonPass_Free, which was added before it.
  EXPECT_EQ(pass.GetRail("premium_lower")->Type(), RailType::Free);
  EXPECT_EQ(pass.GetRail(""), nullptr);

  // "x" is skipped; "07" is level 7.
  ASSERT_EQ(free->SlotRewards.size(), 3u);
  EXPECT_NE(free->GetSlot(7), nullptr);
  EXPECT_TRUE(free->GetSlot(1)->IsClaimed);
  EXPECT_FALSE(free->GetSlot(1)->CanClaim);
  EXPECT_TRUE(free->GetSlot(2)->CanClaim);
  EXPECT_FALSE(free->GetSlot(7)->IsUnlocked);
  EXPECT_TRUE(premium->GetSlot(1)->IsUnlocked);
  EXPECT_FALSE(premium->GetSlot(1)->CanClaim) << "the premium rail is not owned";
  // Only free slot 2 counts: slot 1 is claimed, slot 7 is above level 2, and the premium slots are
  // not owned.
  EXPECT_EQ(pass.GetUnclaimedRewardCount(), 1);

  // Buying the premium rail and levelling on: the flags follow, the slots stay the same objects.
  SP::SeasonPassSlotRewardV2* slot = premium->GetSlot(2);
  auto later = Progress(7, 700);
  later->ClaimedRewards.Set("SeasonPass_Free", {1});
  // The update carries a configuration of 3 levels under the same pass id, and it must not replace
  // the 10 levels already held. Pointers to slots have to survive, since callers may keep them
  // across updates.
  pass.UpdateProgress({Config(3, {}), later, {"SeasonPass_Free", "SeasonPass_Generic_Premium"}});
  EXPECT_EQ(pass.TotalLevels(), 10) << "the configuration stays under the same pass";
  EXPECT_EQ(premium->GetSlot(2), slot);
  EXPECT_TRUE(premium->IsOwned);
  // At level 7 the free rail offers levels 2 and 7 and the premium rail, now owned, offers 1 and
  // 2, which makes four.
  EXPECT_EQ(pass.GetUnclaimedRewardCount(), 4);
  ASSERT_EQ(pass.GetClaimableRewards().size(), 4u);
  EXPECT_EQ(pass.GetClaimableRewards().front()->Id().ToString(), "SeasonPass_Free_2");

  // Both outputs start with leftover values, so the checks below prove that GetCost overwrites
  // them.
  std::string currency = "x";
  std::int64_t count = 9;
  premium->Cost = SP::RailCost{"PremiumCurrency", 300};
  EXPECT_TRUE(premium->GetCost(currency, count));
  EXPECT_EQ(currency, "");
  EXPECT_EQ(count, 0) << "an owned rail costs nothing";
}

// The level is what follows the last underscore, so SeasonPass_Generic_Premium_12 splits into
// SeasonPass_Generic_Premium and 12. An empty rail, a missing or non-numeric level, and a number
// too large for 32 bits all fail to parse.
TEST(SeasonPassSlotRewardId, TextFormRoundTripsRailIdsWithUnderscores) {
  struct Case {
    const char* text;
    bool parses;
    const char* rail;
    std::int32_t level;
  };
  const Case cases[] = {
      {"Premium_3", true, "Premium", 3},
      {"SeasonPass_Generic_Premium_12", true, "SeasonPass_Generic_Premium", 12},
      {"Premium", false, "", 0},
      {"Premium_x", false, "", 0},
      {"Premium_", false, "", 0},
      {"_4", false, "", 0},
      {"Free_99999999999", false, "", 0},
  };
  for (const Case& c : cases) {
    SP::SeasonPassSlotRewardV2::SlotRewardId id;
    ASSERT_EQ(SP::SeasonPassSlotRewardV2::SlotRewardId::TryParse(c.text, id), c.parses) << c.text;
    if (!c.parses) continue;
    EXPECT_EQ(id.RailId, c.rail);
    EXPECT_EQ(id.Level, c.level);
    EXPECT_EQ(id.ToString(), c.text);
  }
  EXPECT_EQ((SP::SeasonPassSlotRewardV2::SlotRewardId{"Free", 12}).ToString(), "Free_12");
}

// The repeated Premium 2 is dropped and so is the entry with an empty rail id. What remains is
// Premium with 2 and 1, then Free with 1: two rails and three levels, in the order added and not
// sorted.
TEST(ClaimRewardsPayload, EachRailAndLevelOnceInTheOrderAdded) {
  SP::ClaimRewardsPayload payload("season-1");
  payload.AddReward("Premium", 2);
  payload.AddReward("Free", 1);
  payload.AddReward("Premium", 2);
  payload.AddReward("Premium", 1);
  payload.AddReward("", 5);
  ASSERT_EQ(payload.ClaimRewards.size(), 2u);
  EXPECT_EQ(payload.ClaimRewards.begin()->first, "Premium");
  EXPECT_EQ(*payload.ClaimRewards.Get("Premium"), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(payload.LevelCount(), 3u);
}
