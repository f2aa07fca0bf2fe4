/*
 * Checks the conversions between what the back-end sends and the tier types, with no server,
 * fixture or pumping. Text goes in and enum values, definitions or errors come out, all through
 * static functions and plain records, so the tests share no state. Failures are wrapped in an
 * exception pointer and given to the MapError of one operation, since the same failure can mean
 * different things to different operations.
 */
#include <gtest/gtest.h>

#include "platform/backend/ApiResponseException.hpp"
#include "quillarc/economy/tiers/TierRecords.hpp"
#include "quillarc/economy/tiers/system/NakamaTierOperations.hpp"

namespace QuillarcTests {

namespace {
namespace FT = Quillarc::Framework::Services::Tiers;
using Quillarc::Framework::Systems::Tiers::TierEnrichmentType;
using Quillarc::Framework::Systems::Tiers::TierEnrichmentTypeMapper;
using namespace Quillarc::Providers::HeroicLabs::Services::Tiers;
using Api = Platform::Backend::ApiResponseException;
}  // namespace

TEST(TierRecords, ServerNamesAndTierIdsReadAsTheBackEndWritesThem) {
  // The server's literal can differ from the enum's name, so one cannot stand in for the other.
  EXPECT_EQ(TierEnrichmentTypeMapper::ToServerLiteral(TierEnrichmentType::CreateUniqueUsername), "CreateUniqueGamerTag");
  EXPECT_EQ(TierEnrichmentTypeMapper::ToServerLiteral(TierEnrichmentType::OpenInboxMessage), "NetworkEffectsInteraction");
  EXPECT_EQ(TierEnrichmentTypeMapper::ToServerLiteral(TierEnrichmentType::Unknown), "");
  EXPECT_EQ(TierEnrichmentTypeMapper::FromServerLiteral("Email"), TierEnrichmentType::CreateEmailAccount);
  // Enrichment literals are matched by case: "Email" is known and "email" is not. Tier ids are
  // looser, as "gold" and "Silver" both map.
  EXPECT_EQ(TierEnrichmentTypeMapper::FromServerLiteral("email"), TierEnrichmentType::Unknown);
  EXPECT_EQ(FT::TierMapping::Map("gold"), FT::TierType::Gold);
  EXPECT_EQ(FT::TierMapping::Map("Silver"), FT::TierType::Silver);
  EXPECT_EQ(FT::TierMapping::Map(""), FT::TierType::Unknown);
  EXPECT_EQ(FT::TierMapping::Map("Platinum"), FT::TierType::Unknown);

  FT::TierParameterDefinition flag{"on", FT::TierParameterValueType::Boolean, std::nullopt, std::nullopt, true, std::nullopt};
  EXPECT_EQ(flag.AsString(), "True");
  // A parameter with no value gives empty text, not a zero, even though its type is Number.
  FT::TierParameterDefinition none{"x", FT::TierParameterValueType::Number, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(none.AsString(), "");
}

TEST(TierRecords, FeaturesTextBecomesFeatureDefinitions) {
  auto features = NakamaGetTierInfoAsyncOperationCancellable::ReadFeatures(R"({"boost": {"flags": ["a"], "params": {"x": 1.5}}})");
  ASSERT_EQ(features.count("boost"), 1u);
  EXPECT_EQ(features["boost"].Flags, (std::set<std::string>{"a"}));
  const auto& x = features["boost"].Parameters.at("x");
  EXPECT_EQ(x.ValueType, FT::TierParameterValueType::Number);
  EXPECT_EQ(x.NumberValue, 1.5);
  // 1.5 fills the number only. The integer field stays empty and does not hold a rounded 1 or 2.
  EXPECT_FALSE(x.IntValue);
  EXPECT_TRUE(NakamaGetTierInfoAsyncOperationCancellable::ReadFeatures(std::nullopt).empty());
  // Absent text is a normal case and gives an empty map, while text that is not JSON throws, so a
  // caller can tell the two apart.
  EXPECT_ANY_THROW(NakamaGetTierInfoAsyncOperationCancellable::ReadFeatures("{not json"));
}

TEST(TierRecords, FailuresMapPerOperation) {
  // The first number is 500 here and in the next check, so the second one alone, 15 or 16, decides
  // between the two errors.
  EXPECT_EQ(NakamaClaimEnrichmentRewardOperationCancellable::MapError(std::make_exception_ptr(Api(500, 15, ""))),
            FT::ClaimEnrichmentError::AlreadyClaimed);
  EXPECT_EQ(NakamaClaimEnrichmentRewardOperationCancellable::MapError(std::make_exception_ptr(Api(500, 16, ""))),
            FT::ClaimEnrichmentError::Incomplete);
  EXPECT_EQ(NakamaAddEnrichmentAsyncOperationCancellable::MapError(std::make_exception_ptr(Api(429, 8, ""))),
            FT::AddEnrichmentError::RateLimited);
  EXPECT_EQ(NakamaAddEnrichmentAsyncOperationCancellable::MapError(std::make_exception_ptr(Api(400, 3, "Tier-Enrichment x"))),
            FT::AddEnrichmentError::EnrichmentNotFound);
  EXPECT_EQ(NakamaGetTierInfoAsyncOperationCancellable::MapError(std::make_exception_ptr(Api(503, 14, ""))),
            FT::GetTierInfoError::Server);
  // The same two numbers and a similar message gave EnrichmentNotFound when adding; reading a tier
  // has no such case and reports an invalid request.
  EXPECT_EQ(NakamaGetTierInfoAsyncOperationCancellable::MapError(std::make_exception_ptr(Api(400, 3, "Tier-Enrichment"))),
            FT::GetTierInfoError::InvalidRequest);
}

}  // namespace QuillarcTests
