// The challenge records: state by time, score texts, the push payload, and the mapping of the
// back-end's challenge records, templates and rewards.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "quillarc/challenges/ChallengePushNotificationPayload.hpp"
#include "quillarc/challenges/HiroChallenge.hpp"
#include "quillarc/challenges/HiroChallengeDefinition.hpp"
#include "quillarc/challenges/ScoreFormatters.hpp"

namespace {

namespace SC = Quillarc::Framework::Systems::Challenges;
namespace Meta = Platform::MetaGame;
using Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallenge;
using Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallengeDefinition;
using nlohmann::json;

// Builds a valid challenge, running from 100 to 1000 seconds, and lets a test replace what it
// needs. The merge is shallow: a key in j replaces that key's whole value in the base.
Meta::Challenge Record(json j) {
  json base{{"id", "c1"}, {"name", "Duel"}, {"start_time_sec", "100"}, {"end_time_sec", "1000"}, {"max_size", "4"}};
  // Record({}) passes a null json, not an empty object, and update throws on a non-object, hence
  // the check.
  if (j.is_object()) base.update(j);
  return base.get<Meta::Challenge>();
}

SC::DateTime At(std::int64_t seconds, std::int64_t micros = 0) {
  return SC::DateTime(std::chrono::seconds(seconds)) + std::chrono::microseconds(micros);
}

TEST(ChallengeState, FollowsClosingAndEndStrictlyAfterTheirInstant) {
  // closing_sec counts back from the end: 1000 - 100 = 900. At 900 exactly the challenge is still
  // Open, and one microsecond later it is Closed. The end at 1000 works the same way, with Closed
  // turning into Completed.
  HiroChallenge open(Record({{"metadata", {{"closing_sec", "100"}}}}));  // closes at 900
  HiroChallenge claimable(Record({{"can_claim", true},
                                  {"reward_tiers", json::array({{{"rank_min", "1"}, {"rank_max", "1"},
                                                                 {"available_rewards",
                                                                  {{"guaranteed", {{"currencies", {{"Gold", {{"count", {{"min", "5"}}}}}}}}}}}}})}}));
  // A negative value puts the closing after the end, 1000 + 50 = 1050. The end then decides: the
  // state goes from Open at 1000 straight to Completed, with no Closed between.
  HiroChallenge closingLate(Record({{"metadata", {{"closing_sec", "-50"}}}}));  // closes at 1050, after its end
  struct Case {
    const SC::Challenge* challenge;
    SC::DateTime now;
    SC::ChallengeState state;
  } cases[] = {
      {&open, At(900), SC::ChallengeState::Open},         {&open, At(900, 1), SC::ChallengeState::Closed},
      {&open, At(1000), SC::ChallengeState::Closed},      {&open, At(1000, 1), SC::ChallengeState::Completed},
      {&claimable, At(1000, 1), SC::ChallengeState::HasReward}, {&closingLate, At(1000), SC::ChallengeState::Open},
      {&closingLate, At(1000, 1), SC::ChallengeState::Completed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.challenge->StateAt(c.now), c.state) << c.now.time_since_epoch().count();
}

TEST(ScoreFormatters, NumbersSecondsAndMilliseconds) {
  SC::ScoreFormatterNumber number;
  SC::ScoreFormatterTimeSeconds seconds;
  SC::ScoreFormatterTimeMilliseconds millis;
  // Seconds split into hours, minutes and seconds: 3725 = 3600 + 2 * 60 + 5 gives 1:02:05, while
  // 65 has no hour part. Milliseconds keep three digits after the point: 61234 is 1 minute, 1
  // second and 234, so 1:01.234.
  struct Case {
    const SC::IScoreFormatter* formatter;
    std::int64_t value;
    const char* text;
  } cases[] = {
      {&number, -1234567890123LL, "-1234567890123"}, {&number, 0, "0"},
      // Hours are kept, so an hour and five seconds does not read as five seconds.
      {&seconds, 0, "0:00"}, {&seconds, 65, "1:05"}, {&seconds, 3725, "1:02:05"}, {&seconds, 3600, "1:00:00"},
      {&seconds, -65, "-1:-5"},
      {&millis, 61234, "1:01.234"}, {&millis, 5, "0:00.005"}, {&millis, 3600000, "0:00.000"}, {&millis, 59999, "0:59.999"},
      {&millis, 60000, "1:00.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.formatter->FormatScore(c.value), c.text) << c.value;
}

TEST(ChallengePushNotificationPayload, IsOneMemberWithoutSpacesAndReadsBack) {
  SC::ChallengePushNotificationPayload payload;
  payload.ChallengeInstanceId = "abc";
  EXPECT_EQ(payload.ToJson(), R"({"ChallengeInstanceId":"abc"})");
  // An id that was never set is written as null, so the member is present either way.
  EXPECT_EQ(SC::ChallengePushNotificationPayload().ToJson(), R"({"ChallengeInstanceId":null})");
  EXPECT_EQ(SC::ChallengePushNotificationPayload::FromJson(payload.ToJson())->ChallengeInstanceId, "abc");
  EXPECT_FALSE(SC::ChallengePushNotificationPayload::FromJson("not json"));
}

TEST(HiroChallenge, ReadsItsSettingsWithTheMetadataFirst) {
  // 940 is the default closing, 60 seconds before the end at 1000. Row by row: metadata's 5 beats
  // the 10 in additional_properties; max_num_score is not read, so the default 3 stands; 99999 is
  // kept as the number and also means unlimited; a text that is no number falls back to 3;
  // additional_properties count where metadata has no entry, and closing_sec 0 puts the closing at
  // the end itself.
  struct Case {
    json record;
    std::int64_t maxAttempts;
    bool unlimited;
    std::int64_t closingSeconds;
    const char* formatter;
  } cases[] = {
      {{{"metadata", {{"max_scores", "5"}}}, {"additional_properties", {{"max_scores", "10"}}}}, 5, false, 940, "number"},
      {{{"max_num_score", "7"}}, 3, false, 940, "number"},
      {{{"metadata", {{"max_scores", "99999"}}}}, 99999, true, 940, "number"},
      {{{"metadata", {{"max_scores", "many"}}}}, 3, false, 940, "number"},
      {{{"additional_properties", {{"closing_sec", "0"}, {"score_format", "time_ms"}}}}, 3, false, 1000, "time_ms"},
  };
  for (const auto& c : cases) {
    HiroChallenge challenge(Record(c.record));
    EXPECT_EQ(challenge.MaxAttempts(), c.maxAttempts) << c.record;
    EXPECT_EQ(challenge.UnlimitedAttempts(), c.unlimited) << c.record;
    EXPECT_EQ(challenge.ClosingTime(), At(c.closingSeconds)) << c.record;
    EXPECT_EQ(challenge.ScoreFormatterIdentifier(), c.formatter) << c.record;
  }
  HiroChallenge plain(Record({}));
  EXPECT_EQ(plain.DefinitionId(), std::nullopt) << "none, not an empty text";
  EXPECT_EQ(plain.StartTime(), At(100));
  EXPECT_EQ(plain.EndTime(), At(1000));
  EXPECT_EQ(plain.MaxPlayers(), 4);
  EXPECT_EQ(HiroChallenge(Record({{"metadata", {{"definition_id", "weekly"}}}})).DefinitionId(), "weekly");
}

TEST(HiroChallenge, TiersCarryTheirRanksAndCertainRewardsAndMakeTheRewardClaimable) {
  // 5000000000 is above 4294967295, so an amount cut to 32 bits would show. The second tier has
  // ranks but no available_rewards, and must give a null Reward instead of an empty one.
  json tiers = json::array({{{"rank_min", "1"}, {"rank_max", "1"},
                             {"available_rewards", {{"guaranteed", {{"currencies", {{"Gold", {{"count", {{"min", "5000000000"}}}}}}},
                                                                    {"items", {{"Trail", {{"count", {{"min", "1"}}}}}}}}}}}},
                            {{"rank_min", "2"}, {"rank_max", "8"}}});
  HiroChallenge won(Record({{"can_claim", true}, {"reward_tiers", tiers}}));
  ASSERT_EQ(won.AvailableRewards().size(), 2u);
  const auto& first = *won.AvailableRewards()[0];
  EXPECT_EQ(first.RankMin(), 1);
  EXPECT_EQ(first.RankMax(), 1);
  ASSERT_NE(first.Reward(), nullptr);
  EXPECT_EQ(first.Reward()->RewardedCurrencies()->find("Gold")->second, 5000000000LL) << "past 32 bits, whole";
  EXPECT_EQ(first.Reward()->RewardedItemIds()->find("Trail")->second, 1);
  EXPECT_EQ(won.AvailableRewards()[1]->RankMax(), 8);
  EXPECT_EQ(won.AvailableRewards()[1]->Reward(), nullptr) << "a tier that grants nothing certain";
  EXPECT_TRUE(won.CanClaimReward());

  json empty = json::array({{{"rank_min", "1"}, {"rank_max", "8"}}});
  // Each line takes away one of the two conditions: first can_claim with no tier that grants a
  // reward, then a reward with can_claim false.
  EXPECT_FALSE(HiroChallenge(Record({{"can_claim", true}, {"reward_tiers", empty}})).CanClaimReward());
  EXPECT_FALSE(HiroChallenge(Record({{"can_claim", false}, {"reward_tiers", tiers}})).CanClaimReward());
}

TEST(HiroChallenge, AClaimedRewardKeepsTheAmountsThatAreNumbersWhole64BitsAndItsInstancesById) {
  // Gems has an amount that is not a number and is dropped while its neighbours stay, which leaves
  // two currencies.
  HiroChallenge claimed(Record({{"reward",
                                 {{"currencies", {{"Gold", "5"}, {"Gems", "lots"}, {"Coins", "9000000000"}}},
                                  {"items", {{"Trail", "1"}}},
                                  {"item_instances", {{"k", {{"id", "Trail"}, {"instance_id", "i-1"}}}}}}}}));
  ASSERT_NE(claimed.Reward, nullptr);
  EXPECT_EQ(claimed.Reward->ClaimId(), "c1");
  ASSERT_EQ(claimed.Reward->RewardedCurrencies()->size(), 2u);
  EXPECT_EQ(claimed.Reward->RewardedCurrencies()->find("Gold")->second, 5);
  EXPECT_EQ(claimed.Reward->RewardedCurrencies()->find("Coins")->second, 9000000000LL);
  // Instances are keyed by their instance_id, i-1, and not by the key k they arrive under; the
  // value is the item id.
  EXPECT_EQ(claimed.Reward->RewardedItemInstanceIds()->find("i-1")->second, "Trail");
  EXPECT_EQ(HiroChallenge(Record({})).Reward, nullptr);
}

TEST(HiroChallenge, ScoresKeepSixtyFourBitsAndTheFirstEntryOfAUserAnswers) {
  // u1 comes twice with different numbers, so that the first entry, the last and a sum can be told
  // apart: attempts are 2, not 1 or 3. u2 has made no attempt and still counts as a participant.
  json scores = json::array({{{"id", "u1"}, {"display_name", "One"}, {"score", "9000000000"}, {"num_scores", "2"}, {"rank", "1"}},
                             {{"id", "u1"}, {"display_name", "Again"}, {"score", "1"}, {"num_scores", "1"}, {"rank", "2"}},
                             {{"id", "u2"}, {"display_name", "Two"}, {"score", "0"}, {"num_scores", "0"}, {"rank", "0"}}});
  HiroChallenge challenge(Record({{"scores", scores}}));
  EXPECT_EQ(challenge.Participants(), (std::vector<std::string>{"u1", "u1", "u2"}));
  EXPECT_EQ(challenge.GetScore("u1")->Score(), 9000000000LL);
  EXPECT_EQ(challenge.GetScore("u1")->UserName(), "One");
  EXPECT_EQ(challenge.AttemptsByPlayer("u1"), 2);
  EXPECT_EQ(challenge.AttemptsByPlayer("nobody"), 0);
  EXPECT_FALSE(challenge.HasParticipant("nobody"));
  // In microseconds this time is about 10^21, while a signed 64-bit count ends near 9.2 * 10^18.
  // The constructor has to throw rather than wrap round to a wrong time.
  EXPECT_THROW(HiroChallenge(Record({{"end_time_sec", "999999999999999"}})), std::out_of_range)
      << "a time the records cannot hold fails the mapping";
}

TEST(HiroChallenge, ItsStateIsReadOnTheBackEndsClock) {
  // Read once, so that the times below derive from the same instant. The record's current time
  // minus the device's gives the offset, -3600 s, and the end lies 3600 - 3000 = 600 s after the
  // back-end's present.
  const std::int64_t device = std::chrono::duration_cast<std::chrono::seconds>(SC::UtcNow().time_since_epoch()).count();
  // The device's clock is an hour ahead of the back-end's; the challenge ends in ten minutes
  // on the back-end, fifty minutes ago on the device.
  const json times{{"current_time_sec", std::to_string(device - 3600)}, {"end_time_sec", std::to_string(device - 3000)},
                   {"metadata", {{"closing_sec", "0"}}}};
  HiroChallenge challenge(Record(times));
  ASSERT_TRUE(challenge.ClockOffset());
  // Two seconds of slack cover the cut to whole seconds above and the time that passes while the
  // test runs.
  EXPECT_NEAR(std::chrono::duration<double>(*challenge.ClockOffset()).count(), -3600.0, 2.0);
  // By the device's own clock the end is 3000 seconds past, so Open shows that the offset is
  // applied.
  EXPECT_EQ(challenge.State(), SC::ChallengeState::Open);
  EXPECT_NEAR(std::chrono::duration<double>(challenge.TimeUntilExpire()).count(), 600.0, 2.0);
  EXPECT_FALSE(HiroChallenge(Record({})).ClockOffset()) << "a record that does not tell leaves the device's clock";

  // A refresh from a record that does not tell keeps the offset it had.
  HiroChallenge untold(Record({{"end_time_sec", std::to_string(device - 3000)}}));
  challenge.Refresh(untold);
  EXPECT_TRUE(challenge.ClockOffset());
}

TEST(HiroChallenge, RefreshKeepsTheInstanceAndSharesTheProperties) {
  // Starts as Duel, the name in Record, so Renamed can only come from Refresh, which changes the
  // object in place.
  HiroChallenge cached(Record({}));
  HiroChallenge fresh(Record({{"name", "Renamed"}, {"additional_properties", {{"x", "1"}}}}));
  cached.Refresh(fresh);
  EXPECT_EQ(cached.Name(), "Renamed");
  EXPECT_EQ(cached.AdditionalProperties(), fresh.AdditionalProperties());
}

TEST(HiroChallengeDefinition, ReadsTextsFromPropertiesAndLimitsFromPlayers) {
  // The limits are strings here and come out as the numbers 2 and 8. The description is left out
  // and reads as an empty text, unlike a challenge's missing DefinitionId, which is nullopt.
  Meta::ChallengeTemplate withTexts = json{{"players", {{"min", "2"}, {"max", "8"}}},
                                           {"additional_properties", {{"display_name", "Duel"}, {"category", "race"}}}}
                                          .get<Meta::ChallengeTemplate>();
  HiroChallengeDefinition definition("weekly", withTexts);
  EXPECT_EQ(definition.Id(), "weekly");
  EXPECT_EQ(definition.Name(), "Duel");
  EXPECT_EQ(definition.Description(), "");
  EXPECT_EQ(definition.Category(), "race");
  EXPECT_EQ(definition.MinPlayers(), 2);
  EXPECT_EQ(definition.MaxPlayers(), 8);
}

}  // namespace
