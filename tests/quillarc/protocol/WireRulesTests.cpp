// The wire rules every message shares: what is left out of a request, how strings and numbers
// are written, how 64-bit texts, enumerations and collections are read, and the debugging text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "quillarc/protocol/messages/AccountMessages.hpp"
#include "quillarc/protocol/messages/CardMessages.hpp"
#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/messages/NotificationMessages.hpp"
#include "quillarc/protocol/messages/PresenceMessages.hpp"
#include "quillarc/protocol/messages/ProfileMessages.hpp"
#include "quillarc/protocol/messages/PushMessages.hpp"
#include "quillarc/protocol/messages/RewardPackageResponse.hpp"
#include "quillarc/protocol/messages/SeasonPassMessages.hpp"
#include "quillarc/protocol/messages/TierMessages.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc {
namespace {

template <typename T>
std::shared_ptr<T> Read(std::string_view text) {
  return Wire::ReadJson<T>(text);
}

TEST(WireWriting, RequestsCarryOnlyWhatWasSet) {
  CardsUpgradeCardPayload upgrade;
  upgrade.SetCardInstanceId("c1");
  EXPECT_EQ(Wire::WriteJson(&upgrade), R"({"cardInstanceId":"c1"})");
  upgrade.SetAdditionalCopiesInstanceIdsDecoded(std::vector<std::string>{});
  EXPECT_EQ(Wire::WriteJson(&upgrade), R"({"cardInstanceId":"c1","additionalCopiesInstanceIds":[]})");

  // How the friends adapters and the direct-message sender resolve a player.
  LinkIDsRequest lookup;
  LinkID id;
  id.SetLinkId("account-1");
  id.SetType(static_cast<std::int32_t>(LinkIDType::CustomId));
  lookup.SetLinkIdsDecoded(std::vector<LinkID>{id});
  lookup.SetCursor("");
  lookup.SetQuillarc(false);
  EXPECT_EQ(Wire::WriteJson(&lookup),
            R"({"link_ids":[{"link_id":"account-1","type":0}],"cursor":"","quillarc":false})");

  FindAccountPayload find;
  NKFindAccount data;
  data.SetEmail("a@b.c");
  find.SetFindDataDecoded(data);
  EXPECT_EQ(Wire::WriteJson(&find), R"({"findData":{"email":"a@b.c"}})");

  UpdatePrivateProfileRequest update;
  update.SetUserId("u");
  update.SetAvatarId("a7");
  EXPECT_EQ(Wire::WriteJson(&update), R"({"user_id":"u","avatar_id":"a7"})");

  PresenceHeartbeatRequest heartbeat;
  heartbeat.SetUserId("u");
  EXPECT_EQ(Wire::WriteJson(&heartbeat), R"({"user_id":"u","user_status":0})");

  NotificationPayload notification;
  notification.SetContentDecoded(std::vector<NotificationContent>{});
  EXPECT_EQ(Wire::WriteJson(&notification), R"({"quillarc":false,"content":[],"code":0,"persistent":false})");

  NKPushData push;
  push.SetPushToken("t");
  EXPECT_EQ(Wire::WriteJson(&push), R"({"debug":false,"pushToken":"t","vendorIdScope":0})");

  EXPECT_EQ(Wire::WriteJson(nullptr), "null");
}

TEST(WireWriting, StringsEscapeAsTheServersClientsDo) {
  struct Case {
    std::string value;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"plain", R"("plain")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001F")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"é ✓ / \x7f", "\"é ✓ / \x7f\""},  // non-ASCII, the slash and DEL stay as they are
  };
  for (const auto& c : cases) {
    std::string out;
    Wire::AppendJsonString(out, c.value);
    EXPECT_EQ(out, c.json);
  }
}

TEST(WireWriting, NumbersUseTheInvariantGeneralForm) {
  auto write = [](auto write) {
    std::string out;
    Wire::JsonWriter writer(out);
    write(writer);
    return out;
  };
  EXPECT_EQ(write([](Wire::JsonWriter& w) { w.Float(0.1f); }), "0.1");
  EXPECT_EQ(write([](Wire::JsonWriter& w) { w.Float(-2.5f); }), "-2.5");
  EXPECT_EQ(write([](Wire::JsonWriter& w) { w.Double(1e20); }), "1E+20");
  EXPECT_EQ(write([](Wire::JsonWriter& w) { w.Double(0.30000000000000004); }), "0.30000000000000004");
  EXPECT_EQ(write([](Wire::JsonWriter& w) { w.Int(-9223372036854775807LL - 1); }), "-9223372036854775808");
  EXPECT_THROW(write([](Wire::JsonWriter& w) { w.Double(std::numeric_limits<double>::infinity()); }),
               Framework::ArgumentException);
  EXPECT_THROW(write([](Wire::JsonWriter& w) { w.Float(std::numeric_limits<float>::quiet_NaN()); }),
               Framework::ArgumentException);
}

TEST(WireReading, SixtyFourBitTextsParseWhenTheViewIsRead) {
  struct Case {
    std::string json;
    std::int64_t count;
  };
  const std::vector<Case> cases = {
      {R"({})", 0},
      {R"({"count":""})", 0},
      {R"({"count":"250"})", 250},
      {R"({"count":250})", 250},  // a bare number reads as its decimal text
      {R"({"count":" -5 "})", -5},
      {R"({"count":"+7"})", 7},
      {R"({"count":"9223372036854775807"})", 9223372036854775807LL},
      {R"({"count":"-9223372036854775808"})", -9223372036854775807LL - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Read<CardsCrushReward>(c.json)->Count(), c.count) << c.json;

  auto malformed = Read<CardsCrushReward>(R"({"count":"12x","chance":3})");  // parses...
  EXPECT_EQ(malformed->Chance(), 3);
  EXPECT_THROW(malformed->Count(), Wire::FormatException);  // ...and fails when read
  EXPECT_THROW(malformed->ToString(), Wire::FormatException);
  for (const char* text : {R"({"count":"1 2"})", R"({"count":"-"})", R"({"count":"١٢"})"})
    EXPECT_THROW(Read<CardsCrushReward>(text)->Count(), Wire::FormatException) << text;
  EXPECT_THROW(Read<CardsCrushReward>(R"({"count":"9223372036854775808"})")->Count(),
               Wire::OverflowException);
  EXPECT_THROW(Read<CardsCrushReward>(R"({"count":"-99999999999999999999x"})")->Count(),
               Wire::FormatException);
}

// Short whole numbers are summed as they are scanned and longer ones parsed from their text:
// both read the same at every length, and what either refuses fails the read.
TEST(WireReading, BareWholeNumbersReadExactlyAtEveryLength) {
  struct Case {
    std::string number;
    std::int64_t count;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"-0", 0},
      {"7", 7},
      {"-7", -7},
      {"12345678901234567", 12345678901234567LL},
      {"-12345678901234567", -12345678901234567LL},
      {"123456789012345678", 123456789012345678LL},
      {"1234567890123456789", 1234567890123456789LL},
      {"9223372036854775807", 9223372036854775807LL},
      {"-9223372036854775808", -9223372036854775807LL - 1},
      {"25.0", 25},
      {"1e3", 1000},
      {" 12 ", 12},
  };
  for (const auto& c : cases) {
    const std::string text = R"({"count":)" + c.number + R"(,"chance":3})";
    auto read = Read<CardsCrushReward>(text);
    EXPECT_EQ(read->Count(), c.count) << text;
    EXPECT_EQ(read->Chance(), 3) << text;
  }
  for (const char* number :
       {"9223372036854775808", "-9223372036854775809", "01", "-01", "00", "-", "1.", "12x", "--1", "+1"})
    EXPECT_THROW(Read<CardsCrushReward>(R"({"count":)" + std::string(number) + "}"), Wire::JsonException)
        << number;
  EXPECT_THROW(Read<CardsCrushReward>(R"({"count":12)"), Wire::JsonException);  // cut after the digits
}

TEST(WireReading, EnumerationsReadNamesAndNumbers) {
  struct Case {
    std::string status;
    UserStatus expected;
  };
  const std::vector<Case> cases = {
      {R"("Away")", UserStatus::Away},    {"3", UserStatus::Away},
      {R"("3")", UserStatus::Away},       {R"("USER_STATUS_AWAY")", UserStatus::Invalid},
      {R"("away")", UserStatus::Invalid}, {"null", UserStatus::Invalid},
      {"9", static_cast<UserStatus>(9)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read<PresenceSnapshot>(R"({"status":)" + c.status + "}")->Status(), c.expected) << c.status;

  PresenceSnapshot online;
  online.SetStatus(UserStatus::Online);
  EXPECT_NE(Wire::WriteJson(&online).find(R"("status":"Online")"), std::string::npos);
  auto unknown = Read<PresenceSnapshot>(R"({"status":9})");
  EXPECT_NE(Wire::WriteJson(unknown.get()).find(R"("status":"9")"), std::string::npos);

  EXPECT_EQ(Read<NKPresenceStorage>(R"({"PrivacyState":"High"})")->PrivacyState(), PrivacyState::High);
  EXPECT_EQ(Read<NKPresenceStorage>(R"({"PrivacyState":2})")->PrivacyState(), PrivacyState::Low);
  NKPresenceStorage storage;
  storage.SetPrivacyState(PrivacyState::VeryLow);
  EXPECT_NE(Wire::WriteJson(&storage).find(R"("PrivacyState":"VeryLow")"), std::string::npos);
}

TEST(WireReading, AbsentCollectionsAndMessagesReadEmptyOrNull) {
  auto config = Read<CardSystemConfigResponse>(R"({"cardsCrushConfig":{}})");
  EXPECT_EQ(config->PacksOpenConfig(), nullptr);
  ASSERT_NE(config->CardsCrushConfig(), nullptr);
  EXPECT_TRUE(config->CardsCrushConfig()->Rarities().empty());

  auto reward = Read<RewardPackageResponse>("{}");
  EXPECT_TRUE(reward->Currencies().empty() && reward->Items().empty() && reward->ItemInstances().empty() &&
              reward->CustomRewards().empty());

  auto tier = Read<GetTierInfoResponseV2>(R"({"tier":"Base"})");
  EXPECT_EQ(tier->Enrichment(), nullptr);
  EXPECT_EQ(tier->Xp(), nullptr);

  auto links = Read<LinkIDsNakamaIdsResponse>(R"({"cursor":""})");
  EXPECT_TRUE(links->LinkIds().empty());
  EXPECT_FALSE(links->LinkIdsDecoded().has_value());  // the empty view is not stored back

  auto storage = Read<NKPresenceStorage>("{}");
  EXPECT_EQ(storage->InstalledGames(), nullptr);
  EXPECT_TRUE(storage->PrivacySet().empty());

  auto claim = Read<ClaimSeasonPassRewardsResponse>(R"({"success":true})");
  EXPECT_EQ(claim->GrantedRewards(), nullptr);
}

TEST(WireReading, MapsKeepTheServersKeysInTheirOrder) {
  auto rail = Read<SeasonPassRail>(R"({"levels":{"10":{"image_url":"x"},"2":{},"bonus":{}}})");
  std::vector<std::string> keys;
  for (auto entry : rail->Levels()) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"10", "2", "bonus"}));
  ASSERT_NE(rail->Levels().Find("10"), nullptr);
  EXPECT_EQ(rail->Levels().Find("10")->ImageUrl(), "x");

  auto progress =
      Read<SeasonPassUserProgress>(R"({"claimed_rewards":{"free":{},"Premium":{"levels":[1,3]}}})");
  ASSERT_EQ(progress->ClaimedRewards().size(), 2u);
  EXPECT_TRUE(progress->ClaimedRewards()[0].value.Levels().empty());
  EXPECT_EQ(std::vector<std::int32_t>(progress->ClaimedRewards()[1].value.Levels().begin(),
                                      progress->ClaimedRewards()[1].value.Levels().end()),
            (std::vector<std::int32_t>{1, 3}));
}

// A long map finds a repeated key through an index instead of comparing it with every pair:
// a key given twice still keeps its first place and its last value, early or late in the map.
TEST(WireReading, LongMapsKeepFirstPlacesAndLastValuesOfRepeatedKeys) {
  std::string text = R"({"currencies":{)";
  using Pairs = std::vector<std::pair<std::string, std::int32_t>>;
  Pairs expected;
  for (int i = 0; i < 200; ++i) {
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    expected.emplace_back("k" + std::to_string(i), i);
  }
  for (int repeated : {0, 5, 31, 32, 33, 150, 199}) {
    text += ",\"k" + std::to_string(repeated) + "\":" + std::to_string(-repeated - 1);
    expected[static_cast<std::size_t>(repeated)].second = -repeated - 1;
  }
  text += R"(,"last":7}})";
  expected.emplace_back("last", 7);
  auto read = Read<RewardPackageResponse>(text);
  EXPECT_EQ(Pairs(read->Currencies().begin(), read->Currencies().end()), expected);
}

TEST(WireReading, ValuesOfTheWrongKindFailTheRead) {
  const std::vector<std::string> texts = {
      R"({"cardCopies":"3"})",            // a string where a number belongs
      R"({"cardCopies":2.5})",            // a fraction in an integer
      R"({"cardCopies":2147483648})",     // out of 32-bit range
      R"({"cardCopies":true})",           //
      R"({"currencies":["a"]})",          // an array where a map belongs
      R"({"currencies":{"gold":5}})",     // a number in a map of strings
      R"({"currencies":{"gold":null}})",  // null inside a collection
      R"({"cardCopies":1)",               // truncated
      R"([])",                            // not an object
      "",                                 //
  };
  for (const auto& text : texts)
    EXPECT_THROW(Read<CardsUpgradeRequirements>(text), Wire::JsonException) << text;
  // A whole number with a fraction part still fits an integer field.
  EXPECT_EQ(Read<CardsUpgradeRequirements>(R"({"cardCopies":3.0})")->CardCopies(), 3);
  EXPECT_THROW(Read<CardsUpgradeRequirements>(std::string(Wire::kMaxTextBytes + 1, ' ')),
               Wire::JsonException);
}

TEST(WireReading, TextsThatAreNotJsonAreRefused) {
  const std::vector<std::string> texts = {
      R"({"tier":"a",})",             // trailing comma in an object
      R"({"enrichments":[1,]})",      // ... and in an array (skipped or not)
      R"({"x":[1,]})",                //
      R"({"tier":"a"} x)",            // text after the value
      R"({"tier":"a\q"})",           // unknown escape
      R"({"tier":"\ud800"})",        // lone high surrogate
      R"({"tier":"\udc00x"})",       // lone low surrogate
      R"({"tier":"\u12"})",          // short escape
      "{\"tier\":\"a\x01b\"}",   // a control character in a string
      "{\"tier\":\"\xc3\x28\"}",// invalid UTF-8
      "{\"tier\":\"\xed\xa0\x80\"}",  // an encoded surrogate
      R"({"x":01})",                  // leading zero
      R"({"x":-})",                   //
      R"({"x":1.})",                  //
      R"({"x":.5})",                  //
      R"({"x":tru})",                 //
      R"({"x":{"a" 1}})",             // missing colon in a skipped value
      R"({"x":[}]})",                 // mismatched brackets in a skipped value
      R"({"x":NaN})",                 //
      R"({tier:"a"})",                // unquoted key
      "",                             //
      "   ",                          //
  };
  for (const auto& text : texts) EXPECT_THROW(Read<GetTierInfoResponseV2>(text), Wire::JsonException) << text;
}

// Strings are scanned several bytes at a time: every kind of special byte, at every place in a
// value and in a key, reads as a full parser reads it.
TEST(WireReading, SpecialBytesAnywhereInAStringReadAsAFullParserReadsThem) {
  const std::vector<std::string> specials = {"\"", "\\n", "\\\"", "\\u00e9", "\x01", "\x1f", "\x7f",
                                             "\xc3\xa9", "\xf0\x9f\x98\x80", "\xff", "\xc3", " "};
  const std::string plain = "abcdefghijklmnopqrstuvwx";
  for (const auto& special : specials)
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string inner = plain.substr(0, at) + special + plain.substr(at);
      for (const std::string text : {"{\"tier\":\"" + inner + "\"}", "{\"" + inner + "\":1,\"tier\":\"t\"}"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        nlohmann::json reference;
        try {
          reference = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception&) {
          EXPECT_THROW(Read<GetTierInfoResponseV2>(text), Wire::JsonException);
          continue;
        }
        std::shared_ptr<GetTierInfoResponseV2> read;
        ASSERT_NO_THROW(read = Read<GetTierInfoResponseV2>(text));
        EXPECT_EQ(read->Tier(), reference.at("tier").get<std::string>());
      }
    }
}

// Keys usually come in the fields' order, which the reader tries first; any order, escapes and
// repeats read the same, and a key is its field only when it is the whole key.
TEST(WireReading, KeysMatchTheirFieldsInAnyOrderAndOnlyWhole) {
  const std::vector<std::string> texts = {
      R"({"cardInstanceId":"c","toRarity":"Rare","additionalCopiesInstanceIds":["a"]})",
      R"({"additionalCopiesInstanceIds":["a"],"toRarity":"Rare","cardInstanceId":"c"})",
      R"({"cardInstanceIdX":"no","cardInstanceI":"no","cardInstanceId":"c","toRarit":"no","toRarity":"Rare",)"
      R"("toRarity ":"no","additionalCopiesInstanceIds":["a"],"additionalCopiesInstanceIdsX":["no"]})",
      R"({"cardInstanceId":"c","toRarity":"Rare","additionalCopiesInstanceIds":["a"]})",
      R"({"cardInstanceId":"x","toRarity":"Rare","cardInstanceId":"c","additionalCopiesInstanceIds":["a"]})",
      R"({ "cardInstanceId" : "c" , "toRarity" : "Rare" , "additionalCopiesInstanceIds" : [ "a" ] })",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    auto read = Read<CardsUpgradeCardPayload>(text);
    EXPECT_EQ(read->CardInstanceId(), "c");
    EXPECT_EQ(read->ToRarity(), "Rare");
    EXPECT_EQ(std::vector<std::string>(read->AdditionalCopiesInstanceIds().begin(),
                                       read->AdditionalCopiesInstanceIds().end()),
              std::vector<std::string>{"a"});
  }
  for (const std::string text : {R"({"cardInstanceId)", R"({"cardInstanceId")", R"({"cardInstanceId" "c"})"})
    EXPECT_THROW(Read<CardsUpgradeCardPayload>(text), Wire::JsonException) << text;
}

TEST(WireReading, UnknownMembersAreSkippedAndEscapesDecoded) {
  auto tier = Read<GetTierInfoResponseV2>(
      R"( { "future" : {"deep":[[[{"a":[1,2,{"b":null}]}]]],"s":"}]\""}, "ti\u0065r" : "G\u00f6ld \ud83d\ude00\/" ,)"
      R"( "tier" : "Silver", "xp" : null } )");
  EXPECT_EQ(tier->Tier(), "Silver");  // a key given twice keeps its last value
  EXPECT_EQ(tier->Xp(), nullptr);
  auto escaped = Read<GetTierInfoResponseV2>(R"({"ti\u0065r":"G\u00f6ld \ud83d\ude00\/"})");
  EXPECT_EQ(escaped->Tier(), "G\xc3\xb6ld \xf0\x9f\x98\x80/");
  auto pairs = Read<RewardPackageResponse>(R"({"currencies":{"gold":1,"gems":2,"gold":3}})");
  ASSERT_EQ(pairs->Currencies().size(), 2u);
  EXPECT_EQ(pairs->Currencies()[0], (std::pair<std::string, std::int32_t>("gold", 3)));
  EXPECT_EQ(Read<CardsUpgradeRequirements>(R"({"cardCopies":1e1})")->CardCopies(), 10);
  EXPECT_EQ(Read<TierXpInfo>(R"({"multiplier":1e-400})")->Multiplier(), 0.0);
  EXPECT_THROW(Read<TierXpInfo>(R"({"multiplier":1e400})"), Wire::JsonException);
}

TEST(WireText, DebuggingTextListsViewsAndMapValues) {
  EXPECT_EQ(Read<CardsCrushReward>(R"({"count":"250","chance":40})")->ToString(), "Count: 250, Chance: 40, ");
  EXPECT_EQ(Read<CardsUpgradeRequirements>(R"({"cardCopies":2,"currencies":{"gold":"100","gems":"5"}})")
                ->ToString(),
            "CardCopies: 2, Currencies: [100,5]");
  EXPECT_EQ(Read<TierXpInfo>(R"({"multiplier":1.5,"minMultiplier":1,"maxMultiplier":2})")->ToString(),
            "Multiplier: 1.5, MinMultiplier: 1, MaxMultiplier: 2, ");
  EXPECT_EQ(
      Read<RewardPackageResponse>(R"({"currencies":{"a":1,"b":2},"itemInstances":{"i":"x"}})")->ToString(),
      "Currencies: [1,2]Items: []ItemInstances: [x]CustomRewards: []");
  EXPECT_EQ(Read<NKSetQlId>(R"({"tessarineId":"t-1"})")->ToString(), "TessarineId: t-1, ");
  EXPECT_EQ(Read<EnrichmentData>(R"({"enrichmentID":"Email","completed":true})")->ToString(),
            "EnrichmentId: Email, Completed: True, Claimed: False, Reward: , ");
}

}  // namespace
}  // namespace Quillarc
