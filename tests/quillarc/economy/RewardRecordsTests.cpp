/*
 * Builds reward records by hand and checks what they report: how many kinds of reward were
 * granted, what the merged view holds and in which order, and how a custom reward is found. The
 * records are plain values, so no service, queue or fixture is involved.
 */
#include <gtest/gtest.h>

#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/economy/rewards/InventoryRewards.hpp"

namespace {

using Quillarc::Framework::Systems::Inventory::InventoryRewardItem;
using Quillarc::Framework::Systems::Inventory::InventoryRewards;
using Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse;
using CountMap = ClaimedRewardResponse::CountMap;

TEST(ClaimedRewardResponse, NothingGrantedHasNoRewardsAndNoMergedView) {
  ClaimedRewardResponse none("", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  // Starts at a non-zero value so that the 0 checked below must have been written by the failed
  // lookup.
  std::int64_t amount = 7;
  EXPECT_EQ(none.TotalRewardTypes(), 0);
  EXPECT_FALSE(none.HasRewards());
  EXPECT_EQ(none.RewardedCurrenciesAndItems(), std::nullopt);
  EXPECT_FALSE(none.HasCustomReward(ClaimedRewardResponse::CustomReward::SeasonPass_XP, amount));
  EXPECT_EQ(amount, 0);

  // The currency map is present but empty here, and it still counts for nothing, just like one
  // that is absent.
  ClaimedRewardResponse onlyInstances("pack-1", CountMap{}, std::nullopt,
                                      ClaimedRewardResponse::InstanceMap{{"inst-1", "card_a"}}, std::nullopt);
  EXPECT_FALSE(onlyInstances.HasRewards()) << "instances are not counted as reward kinds";
  EXPECT_EQ(onlyInstances.RewardedCurrenciesAndItems(), std::nullopt) << "an empty merge is none";
}

TEST(ClaimedRewardResponse, MergedViewListsCurrenciesBeforeItems) {
  // One entry in each of three maps gives three reward types, yet the merged view holds two: the
  // custom SeasonPass_XP is counted but not merged.
  ClaimedRewardResponse reward("", CountMap{{"gems", 5}}, CountMap{{"pack_basic", 1}}, std::nullopt,
                               CountMap{{"SeasonPass_XP", 250}});
  auto merged = reward.RewardedCurrenciesAndItems();
  ASSERT_TRUE(merged);
  ASSERT_EQ(merged->size(), 2u);
  EXPECT_EQ(merged->begin()->first, "gems");
  EXPECT_EQ(merged->begin()->second, 5);
  EXPECT_EQ((merged->begin() + 1)->first, "pack_basic");
  EXPECT_EQ(reward.TotalRewardTypes(), 3);
  EXPECT_TRUE(reward.HasRewards());
}

TEST(ClaimedRewardResponse, CustomRewardIsLookedUpByItsName) {
  std::int64_t amount = 0;
  ClaimedRewardResponse xp("", std::nullopt, std::nullopt, std::nullopt, CountMap{{"SeasonPass_XP", 250}});
  EXPECT_TRUE(xp.HasCustomReward(ClaimedRewardResponse::CustomReward::SeasonPass_XP, amount));
  EXPECT_EQ(amount, 250);
  // The amount still holds 250 from the lookup above, so reading 0 afterwards shows that a miss
  // clears it.
  ClaimedRewardResponse other("", std::nullopt, std::nullopt, std::nullopt, CountMap{{"Trophy", 1}});
  EXPECT_FALSE(other.HasCustomReward(ClaimedRewardResponse::CustomReward::SeasonPass_XP, amount));
  EXPECT_EQ(amount, 0);
}

TEST(InventoryRewards, MissingMapsReadEmptyAndTheInstanceIdComesFirst) {
  InventoryRewards rewards(1700000000);
  EXPECT_TRUE(rewards.Items.empty());
  EXPECT_TRUE(rewards.Currencies.empty());
  EXPECT_TRUE(rewards.ItemInstances.empty());
  // Both leading arguments are strings, so swapping them would still compile; the two checks below
  // pin their order.
  InventoryRewardItem item("instance-9", "helmet", 2);
  EXPECT_EQ(item.Id, "helmet");
  EXPECT_EQ(item.InstanceId, "instance-9");
  EXPECT_TRUE(item.StringProperties.empty());
  EXPECT_TRUE(item.NumericProperties.empty());
}

}  // namespace
