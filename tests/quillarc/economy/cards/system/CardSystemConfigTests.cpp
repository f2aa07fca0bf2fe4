/*
 * Feeds hand-built JSON replies through the wire reader and the conversion to a card
 * configuration, then queries the result through its lookups. Helpers start from a reply whose
 * sections are all empty and change one section, so a test varies a single thing at a time.
 * Malformed replies must throw, while an unknown key in a well-formed one gives null. A last,
 * separate test runs a table of exceptions through the daily claim's error mapping.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/economy/cards/system/CardSystemConfigConversion.hpp"
#include "quillarc/economy/cards/system/NakamaClaimDailyRewardOperationCancellable.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"

namespace QuillarcTests {

namespace {

using nlohmann::json;
using Quillarc::Framework::Services::Cards::ClaimDailyRewardError;
using Quillarc::Providers::HeroicLabs::Services::Cards::NakamaClaimDailyRewardOperationCancellable;
using Quillarc::Providers::HeroicLabs::Services::Cards::ToCardSystemConfig;

// The smallest reply the tests convert successfully: every section is there, but as an empty
// object. An empty section is accepted, whereas one that is absent or null is refused, so a test
// that needs a valid reply must keep them all.
json EmptySections() {
  return json{{"packsOpenConfig", json::object()},           {"packsCardPoolLimitsConfig", json::object()},
              {"packsUpgradedRarityRollConfig", json::object()}, {"cardsCrushConfig", json::object()},
              {"cardsForgeConfig", json::object()},          {"cardsUpgradeConfig", json::object()}};
}

// Dumps the reply to text and reads it back, so the wire reader runs as well as the conversion. An
// exception from either step reaches the caller, so the tests that expect a throw don't tell which
// of the two refused the reply.
auto Convert(const json& reply) {
  auto message = Quillarc::Wire::ReadJson<Quillarc::CardSystemConfigResponse>(reply.dump());
  return ToCardSystemConfig(*message);
}

// A null count leaves the key out of the reward instead of writing a JSON null, so that case
// stands for a reply without a count. Any other value is stored as given.
json WithCrushCount(json count) {
  json reply = EmptySections();
  json reward = json{{"chance", 100}};
  if (!count.is_null()) reward["count"] = count;
  reply["cardsCrushConfig"] = {{"rarities", {{"common", {{"rewards", {{"coins", reward}}}}}}}};
  return reply;
}

// The FreeCurrency cost stays at a readable "500", so when a conversion fails the PremiumCurrency
// amount is what caused it. Both amounts are strings in the reply, while cardCopies is a number.
json WithUpgradeCost(const std::string& amount) {
  json reply = EmptySections();
  reply["cardsUpgradeConfig"] = {
      {"fromRarities",
       {{"common",
         {{"toRarities",
           {{"rare", {{"requirements", {{"cardCopies", 2}, {"currencies", {{"FreeCurrency", "500"}, {"PremiumCurrency", amount}}}}}}}}}}}}}};
  return reply;
}

}  // namespace

TEST(CardSystemConfig, EmptySectionsGiveEmptyMapsAndEveryLookupAnswersNone) {
  auto config = Convert(EmptySections());
  const Quillarc::Framework::Systems::Cards::PacksCardPoolLimitsConfig::CardPoolLimits* limits = nullptr;
  const Quillarc::Framework::Systems::Cards::PacksUpgradedRarityRollConfig::UpgradedRarityRolls* rolls = nullptr;
  EXPECT_EQ(config->GetPackDetails("starter", limits, rolls), nullptr);
  EXPECT_EQ(limits, nullptr);
  EXPECT_EQ(config->CardsCrushConfig.GetRarity("common"), nullptr);
  EXPECT_EQ(config->CardsForgeConfig.GetAcceptedRarities("common"), nullptr);
  EXPECT_EQ(config->CardsUpgradeConfig.GetRequirements("common", "rare"), nullptr);
  // The starting rarity is optional; leaving it out is a valid question that also gets null here.
  EXPECT_EQ(config->CardsUpgradeConfig.GetRequirements(std::nullopt, "rare"), nullptr);
}

TEST(CardSystemConfig, AMissingOrNullSectionFailsTheFetch) {
  json missing = EmptySections();
  missing.erase("cardsForgeConfig");
  json null = EmptySections();
  null["cardsForgeConfig"] = nullptr;
  json noRequirements = EmptySections();
  // The section itself is present here, but the step from common to rare lacks its requirements
  // object, and that alone must fail the whole conversion.
  noRequirements["cardsUpgradeConfig"] = {{"fromRarities", {{"common", {{"toRarities", {{"rare", json::object()}}}}}}}};
  for (const json& reply : {missing, null, noRequirements}) EXPECT_ANY_THROW(Convert(reply)) << reply.dump();
}

TEST(CardSystemConfig, CrushCountsAreReadWhole) {
  struct Case {
    json count;
    std::optional<std::int64_t> expected;  // none: the fetch fails
  };
  // An absent or empty count reads as 0, and spaces around a number are accepted, as is a minus
  // sign. 4294967297 is 2^32 + 1, so it would come out as 1 if it were cut to 32 bits anywhere.
  // The twenty-digit value is beyond the signed 64-bit range and must fail rather than wrap or
  // clamp.
  for (const Case& c : {Case{nullptr, 0}, Case{"", 0}, Case{"12", 12}, Case{" -3 ", -3}, Case{"twelve", std::nullopt},
                        Case{"4294967297", 4294967297LL}, Case{"99999999999999999999", std::nullopt}}) {
    if (!c.expected) {
      EXPECT_ANY_THROW(Convert(WithCrushCount(c.count))) << c.count;
      continue;
    }
    // Converted outside any throw check, so an exception here fails the test for a count that
    // ought to be readable.
    auto config = Convert(WithCrushCount(c.count));
    const auto* rarity = config->CardsCrushConfig.GetRarity("common");
    ASSERT_NE(rarity, nullptr);
    EXPECT_EQ(rarity->Rewards.Find("coins")->Count, *c.expected) << c.count;
  }
  EXPECT_EQ(Convert(WithCrushCount("1"))->CardsCrushConfig.GetRarity("Common"), nullptr);  // keys match exactly
}

TEST(CardSystemConfig, AnUnreadableUpgradeCostFailsRatherThanCostingNothing) {
  auto config = Convert(WithUpgradeCost("40"));
  const auto* requirements = config->CardsUpgradeConfig.GetRequirements("common", "rare");
  ASSERT_NE(requirements, nullptr);
  EXPECT_EQ(*requirements->Currencies.Find("FreeCurrency"), 500);
  EXPECT_EQ(*requirements->Currencies.Find("PremiumCurrency"), 40);
  EXPECT_EQ(requirements->CardCopies, 2);
  // Costs are stricter than crush counts: the empty string, read as 0 there, is refused here.
  // 3000000000 is above 2147483647, the largest signed 32-bit value, so it must fail instead of
  // turning into a negative cost.
  for (const char* amount : {"x", "", "3000000000"}) EXPECT_ANY_THROW(Convert(WithUpgradeCost(amount))) << amount;
}

TEST(CardSystemConfig, PacksKeepTheReplysOrderAndFindTheirLimitsAndRolls) {
  json reply = EmptySections();
  // The pack names a limits id that the empty limits section doesn't hold, and a roll id that is
  // added below. One lookup therefore shows both outcomes: the pack is still returned, limits stay
  // null and rolls are set.
  reply["packsOpenConfig"] = json::parse(R"({"packs": {"starter": {
      "rolledCardRewards": [{"cardPools": [{"cardPools": ["common"], "chance": 70}], "rolls": 1},
                            {"cardPools": [{"cardPools": ["rare"], "chance": 30}], "rolls": 2}],
      "rolledCardPoolLimitsId": "missing", "UpgradedRarityRollId": "ups"}}})");
  reply["packsUpgradedRarityRollConfig"] = json::parse(R"({"upgradedRarityRolls": {"ups": {"upgradedRarityRollSets": [
      {"upgradePools": [{"upgradedRarity": "rare", "chance": 0.25, "upgradableRarities": ["common"]}]}]}}})");
  auto config = Convert(reply);
  const Quillarc::Framework::Systems::Cards::PacksCardPoolLimitsConfig::CardPoolLimits* limits = nullptr;
  const Quillarc::Framework::Systems::Cards::PacksUpgradedRarityRollConfig::UpgradedRarityRolls* rolls = nullptr;
  const auto* pack = config->GetPackDetails("starter", limits, rolls);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(limits, nullptr);
  ASSERT_NE(rolls, nullptr);
  EXPECT_FLOAT_EQ(rolls->UpgradedRarityRollSets[0].UpgradePools[0].Chance, 0.25f);
  // The size is asserted before indexing, since reading past the end would be undefined. The first
  // entry rolls once and the second twice, so finding 2 at index 1 shows that the reply's order
  // was kept.
  ASSERT_EQ(pack->RolledCardRewards.size(), 2u);
  EXPECT_EQ(pack->RolledCardRewards[1].Rolls, 2);
  EXPECT_EQ(pack->RolledCardRewards[1].CardPools[0].CardPools, (std::vector<std::string>{"rare"}));
}

TEST(DailyReward, FailuresMapToTheClaimsErrors) {
  using Api = Platform::Backend::ApiResponseException;
  struct Case {
    std::exception_ptr failure;
    ClaimDailyRewardError expected;
  };
  // The first number alone doesn't settle the result: 500 gives Configuration with 13 but
  // NotGranted with 17, and 503 gives Conflict with 14 but Unknown with -1. For 400 with 3 the
  // message decides between EnrichmentNotFound and InvalidRequest. The null pointer is a valid
  // input too, and must be handled without rethrowing it, which the standard library doesn't
  // allow.
  const Case cases[] = {
      {nullptr, ClaimDailyRewardError::Unknown},
      {std::make_exception_ptr(Quillarc::Framework::OperationCanceledException()), ClaimDailyRewardError::Cancelled},
      {std::make_exception_ptr(Api(429, -1, "slow down")), ClaimDailyRewardError::RateLimited},
      {std::make_exception_ptr(Api(400, 3, "no such tier-enrichment")), ClaimDailyRewardError::EnrichmentNotFound},
      {std::make_exception_ptr(Api(400, 3, "bad")), ClaimDailyRewardError::InvalidRequest},
      {std::make_exception_ptr(Api(500, 13, "")), ClaimDailyRewardError::Configuration},
      {std::make_exception_ptr(Api(503, 14, "")), ClaimDailyRewardError::Conflict},
      {std::make_exception_ptr(Api(500, 17, "claimed today")), ClaimDailyRewardError::NotGranted},
      {std::make_exception_ptr(Api(404, 5, "")), ClaimDailyRewardError::NotFound},
      {std::make_exception_ptr(Api(503, -1, "")), ClaimDailyRewardError::Unknown},
      {std::make_exception_ptr(Quillarc::Framework::TimeoutException()), ClaimDailyRewardError::Network},
      {std::make_exception_ptr(Platform::Net::HttpRequestException("reset")), ClaimDailyRewardError::Network},
      {std::make_exception_ptr(std::runtime_error("odd")), ClaimDailyRewardError::Unknown},
  };
  // The index is printed because an exception_ptr has no readable form that would show which row
  // failed.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(NakamaClaimDailyRewardOperationCancellable::MapError(cases[i].failure), cases[i].expected) << "case " << i;
}

}  // namespace QuillarcTests
