/*
 * Feeds hand-built passes to the data source through the fixture's fake system and reads what its
 * rewards part publishes. A test describes a pass, sends it with `Fetched`, and looks at the
 * bindings straight after, because the listeners are called before `Fetched` returns. Compact
 * entries are compared with the slot sources themselves or reduced to level numbers by `Levels`.
 * Where a test edits a pass it has already sent, it sends the same object again so that the
 * bindings are worked out anew.
 */
#include <gtest/gtest.h>

#include "SeasonPassSourceFixture.hpp"

namespace SeasonPassSourceTests {
namespace {

// All six slots lie at or below level 6, so all are claimable. Four fill the compact list, and
// free 1 and premium 1 are left over as the "+2 more".
TEST_F(SeasonPassSourceTest, PremiumOwnedShowsTheLatestFourAndCountsTheRest) {
  system->Fetched(Pass({.level = 6,
                        .xp = XpOf(6),
                        .freeSlots = {1, 2, 4},
                        .premiumSlots = {1, 3, 5},
                        .premiumOwned = true}));
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::UnclaimedRewardsPremiumOwnedWithAdditional);
  EXPECT_EQ(Rewards().AdditionalCompactUnclaimedRewardsText.GetTypedValue(), "+2 more");
  const auto& compact = Rewards().AllCompactUnclaimedRewards.GetTypedValue();
  ASSERT_EQ(compact.size(), 4u);
  // Walking down from level 6: premium 5, free 4, premium 3, free 2, in ascending order.
  EXPECT_EQ(compact[0], source->GetSlotRewardSource(RailType::Free, 2));
  EXPECT_EQ(compact[1], source->GetSlotRewardSource(RailType::Premium, 3));
  EXPECT_EQ(compact[2], source->GetSlotRewardSource(RailType::Free, 4));
  EXPECT_EQ(compact[3], source->GetSlotRewardSource(RailType::Premium, 5));
  EXPECT_TRUE(Rewards().HasUnclaimedRewards.GetTypedValue());
  // The fixture names items by rail and level, so no two of the six slots share one and none are
  // merged.
  EXPECT_EQ(Rewards().AllUnclaimedRewards.GetTypedValue().size(), 6u) << "six distinct items";
}

// The summary of everything claimable is one entry per item, its count summed over the slots
// that grant it; a refresh of an unchanged pass keeps the entries the screens show, and a claim
// gives a new list.
TEST_F(SeasonPassSourceTest, TheClaimableSummaryKeepsItsEntriesUntilWhatIsClaimableChanges) {
  // Kept as a mutable pointer, since the steps below change this one object and send it again.
  auto pass = Pass({.level = 6, .xp = XpOf(6), .freeSlots = {1, 2, 4}, .premiumSlots = {3}, .premiumOwned = true});
  using Item = SP::RewardItem;
  pass->GetRail(RailType::Free)->GetSlot(1)->Items = std::make_shared<std::vector<Item>>(std::vector<Item>{{"gems", 5}});
  pass->GetRail(RailType::Free)->GetSlot(4)->Items = std::make_shared<std::vector<Item>>(std::vector<Item>{{"gems", 7}});
  system->Fetched(pass);
  // A reference to the binding, not to its value, so each later read gets the list of that moment.
  const auto& summary = Rewards().AllUnclaimedRewards;
  ASSERT_EQ(summary.GetTypedValue().size(), 3u) << "gems, free level 2's item and premium level 3's";
  Quillarc::DataSources::SeasonPass::SeasonPassDataSource::SlotReward* gems = summary.GetTypedValue()[0];
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->RewardId.GetTypedValue(), "gems");
  // 5 from free level 1 and 7 from free level 4.
  EXPECT_EQ(gems->RewardCount.GetTypedValue(), 12);

  system->Fetched(pass);
  ASSERT_EQ(summary.GetTypedValue().size(), 3u);
  EXPECT_EQ(summary.GetTypedValue()[0], gems) << "the same entry, not a new one";
  EXPECT_EQ(gems->RewardCount.GetTypedValue(), 12) << "counted once, not added again";

  // Level 4 claimed: gems now come from level 1 alone.
  SP::SeasonPassSlotRewardV2* claimed = pass->GetRail(RailType::Free)->GetSlot(4);
  // Editing the slot flags stands in for a claim. The progress records the pass was built from are
  // not touched.
  claimed->IsClaimed = true;
  claimed->CanClaim = false;
  system->Fetched(pass);
  ASSERT_EQ(summary.GetTypedValue().size(), 3u);
  // Read through the summary and not through `gems`, which belongs to the list from before the
  // claim.
  EXPECT_EQ(summary.GetTypedValue()[0]->RewardCount.GetTypedValue(), 5);
  // Takes away free level 2's item, leaving gems and premium level 3's.
  pass->GetRail(RailType::Free)->GetSlot(2)->CanClaim = false;
  system->Fetched(pass);
  EXPECT_EQ(summary.GetTypedValue().size(), 2u);
}

TEST_F(SeasonPassSourceTest, PremiumNotOwnedTeasesThePremiumRailBesideTheFreeRewards) {
  // `premiumOwned` stays false, yet premium 5 and 6 are listed: the teaser shows what level 6
  // would give an owner.
  system->Fetched(Pass({.level = 6, .xp = XpOf(6), .freeSlots = {2, 5}, .premiumSlots = {5, 6}}));
  EXPECT_EQ(Levels(Rewards().FreeCompactUnclaimedRewards.GetTypedValue()), (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(Levels(Rewards().PremiumCompactUnclaimedRewards.GetTypedValue()), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::UnclaimedRewardsPremiumNotOwned);

  // Without a premium rail one claimable free reward has an empty neighbour.
  system->Fetched(Pass({.level = 2, .xp = XpOf(2), .freeSlots = {1}, .premiumRail = false}));
  EXPECT_EQ(Levels(Rewards().FreeCompactUnclaimedRewards.GetTypedValue()), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Levels(Rewards().PremiumCompactUnclaimedRewards.GetTypedValue()), (std::vector<std::int32_t>{-1}));
}

TEST_F(SeasonPassSourceTest, NothingToClaimShowsTheNextReward) {
  // Both rewards sit one level above the player's, so neither can be claimed.
  system->Fetched(Pass({.level = 2, .xp = XpOf(2), .freeSlots = {3}, .premiumSlots = {3}}));
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::NoUnclaimedRewards);
  EXPECT_TRUE(Rewards().ShowNextReward.GetTypedValue());
  // Premium has a reward at level 3 as well; the free one comes first.
  EXPECT_EQ(Rewards().NextRewardSource.GetTypedValue()[0], source->GetSlotRewardSource(RailType::Free, 3));
}

TEST_F(SeasonPassSourceTest, ExpiredCardsByWhatIsLeftToClaim) {
  // The default pass ends 30 days after `kStart`, so day 40 is past its end. The clock moves
  // before the pass is sent, so the card is chosen at the new time.
  SetNow(kStart + 40 * kDay);
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {1}}));
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::Expired) << "not NotOwned: that is for Live";
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {1}, .freeClaimed = {1}}));
  EXPECT_EQ(Rewards().CurrentCompactViewType.GetTypedValue(), CompactViewType::ExpiredNoRewards);
}

// The tenth is strictly above the current level: 37 gives 40, while 40 itself moves on to 50. With
// 45 levels, that 50 and the one for level 43 both become 45.
TEST_F(SeasonPassSourceTest, TheShowcaseIsTheNextTenthLevelCappedAtTheLast) {
  struct Case {
    std::int32_t level, showcase;
  };
  for (const Case c : {Case{37, 40}, Case{43, 45}, Case{0, 10}, Case{40, 45}}) {
    system->Fetched(Pass({.levels = 45, .level = c.level, .xp = XpOf(c.level)}));
    EXPECT_EQ(Rewards().GetCurrentShowcaseLevel(), c.showcase) << c.level;
    // The binding counts from zero, so showcase level 40 is published as 39.
    EXPECT_EQ(source->ShowcaseRewardLevel.GetTypedValue(), c.showcase - 1);
    EXPECT_EQ(Rewards().CurrentShowcaseLevelLabel.GetTypedValue(), "Level " + std::to_string(c.showcase));
  }
}

TEST_F(SeasonPassSourceTest, TheSameEntriesAreNotSetAgain) {
  // The premium list is padded with a new empty entry at every refresh.
  system->Fetched(Pass({.level = 2, .xp = XpOf(2), .freeSlots = {1}, .premiumRail = false}));
  // Subscribed after the first fetch, so the initial setting of the lists is not counted.
  int free = 0, premium = 0;
  auto a = Rewards().FreeCompactUnclaimedRewards.ValueChanged.Add([&](const auto&) { ++free; });
  auto b = Rewards().PremiumCompactUnclaimedRewards.ValueChanged.Add([&](const auto&) { ++premium; });
  Rewards().UpdateRewards();
  Rewards().UpdateRewards();
  EXPECT_EQ(free, 0);
  EXPECT_EQ(premium, 0) << "an empty entry equals another empty entry";
  // The handlers capture local counters and the data source outlives the test, so they are removed
  // before the counters go.
  Rewards().FreeCompactUnclaimedRewards.ValueChanged.Remove(a);
  Rewards().PremiumCompactUnclaimedRewards.ValueChanged.Remove(b);
}

}  // namespace
}  // namespace SeasonPassSourceTests
