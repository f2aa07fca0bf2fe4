/*
 * Checks how plain Platform::MetaGame values become Hiro objects. Each test fills a source struct,
 * passes it to one converter and follows the pointers of the result. Parts that the source leaves
 * out come back as null, and wallet amounts are parsed from text into numbers, while store costs
 * stay text.
 */
#include <gtest/gtest.h>

#include "quillarc/economy/hiro/HiroEconomyConversion.hpp"

namespace {

namespace Hiro = Quillarc::Providers::HeroicLabs::Services::Economy;
namespace Meta = Platform::MetaGame;

TEST(HiroEconomyConversion, AStoreItemWithoutRewardsGetsAnEmptyDescription) {
  Meta::StoreItem item;
  item.id = "Trail_Neon";
  item.cost.currencies = {{"FreeCurrency", "250"}};
  auto converted = Hiro::ConvertStoreItem(item);
  // Asserted rather than expected, since the lines below go through this pointer. The description
  // object exists even for an item that offers nothing; its parts are null.
  ASSERT_TRUE(converted->AvailableRewards);
  EXPECT_EQ(converted->AvailableRewards->Guaranteed, nullptr);
  EXPECT_EQ(converted->AvailableRewards->Weighted, nullptr);
  EXPECT_EQ(converted->AvailableRewards->TeamReward, nullptr);
  EXPECT_EQ(converted->AvailableRewards->MaxRolls, 0);
  EXPECT_EQ(*converted->Cost->Currencies->Get("FreeCurrency"), "250");
}

TEST(HiroEconomyConversion, AnAcknowledgementWithoutARewardIsStillAPurchase) {
  Meta::PurchaseAck ack;
  ack.wallet = {{"FreeCurrency", "250"}, {"PremiumCurrency", "9"}};
  auto converted = Hiro::ConvertPurchaseAck(ack);
  EXPECT_EQ(converted->Reward, nullptr);
  ASSERT_EQ(converted->Currencies.size(), 2u);
  EXPECT_EQ((*converted->Currencies.Get("PremiumCurrency"))->Quantity, 9);

  // The converter throws for such an entry instead of skipping it or counting it as 0.
  ack.wallet = {{"FreeCurrency", "lots"}};
  EXPECT_THROW(Hiro::ConvertPurchaseAck(ack), std::invalid_argument) << "an unreadable amount is no wallet";
}

TEST(HiroEconomyConversion, GuaranteedAndWeightedContentsKeepTheirRanges) {
  Meta::AvailableRewards rewards;
  Meta::AvailableRewardsContents guaranteed;
  guaranteed.currencies["GemCommon"].count = Meta::RewardRange{30, 30, 0};
  rewards.guaranteed = guaranteed;
  Meta::AvailableRewardsContents rare;
  rare.weight = 1;
  rare.items["trail_neon"].count = Meta::RewardRange{1, 2, 1};
  rewards.weighted = std::vector<Meta::AvailableRewardsContents>{rare};
  rewards.max_rolls = 1;
  auto converted = Hiro::ConvertAvailableRewards(rewards);
  // Max is the second number of the range: {30, 30, 0} gives 30 here, and {1, 2, 1} gives 2 below.
  EXPECT_EQ((*converted->Guaranteed->Currencies.Get("GemCommon"))->Count->Max, 30);
  ASSERT_EQ(converted->Weighted->size(), 1u);
  EXPECT_EQ((*converted->Weighted)[0]->Weight, 1);
  EXPECT_EQ((*(*converted->Weighted)[0]->Items.Get("trail_neon"))->Count->Max, 2);
  EXPECT_EQ(converted->MaxRolls, 1);
}

}  // namespace
