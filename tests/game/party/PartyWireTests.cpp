/*
 * Pins the JSON text in which party and member data travel between phones, and what decoding makes
 * of full, partial and malformed payloads. The first three tests run the serialise and deserialise
 * functions against literal text or against each other, and the last checks the rule that carries
 * the seen-in-match flag from one game state to the next. The tests share no state and need no
 * engine or socket.
 */
#include <gtest/gtest.h>

#include "game/party/PartyWire.hpp"

namespace {

using namespace Tessarine::Party;
using SKV::Managers::EFriendGameState;

TEST(PartyWire, MemberDataTravelsWithShortKeysInFieldOrderAndStatesByName) {
  SKV::PartyMemberData data;
  data.canonicalID = "acc-1";
  data.character = 3;
  data.ship = 2;
  data.trail = 5;
  data.seenInMatch = true;
  data.gameState = EFriendGameState::InLobby;
  data.stats = SKV::PartyMemberStats{12, 30};
  data.username = "Pi\"lot";
  data.avatarId = "";
  data.version = "1.2.3";
  // The whole text is compared, so a renamed key, a changed field order or a dropped empty string
  // fails here. The tier is left unset above and still goes out as "t":"Base", while the empty
  // avatar is written as "a":"".
  const std::string json = SerializeMemberData(data);
  EXPECT_EQ(json,
            R"({"i":"acc-1","c":3,"s":2,"r":5,"m":true,"g":"InLobby","p":{"g":12,"p":30},"u":"Pi\"lot","a":"","t":"Base","v":"1.2.3"})");
  auto back = DeserializeMemberData(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gameState, EFriendGameState::InLobby);
  EXPECT_EQ(back->stats, data.stats);
  EXPECT_EQ(back->username, "Pi\"lot");
}

TEST(PartyWire, DecodingTakesOnlyWhatThePayloadHolds) {
  // Absent fields must decode to empty values and not to the defaults of a fresh record: the tier
  // is "" here, although a default record serialises it as "Base".
  auto partial = DeserializeMemberData(R"({"i":"acc-2","g":"MainMenu"})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->username, "") << "no name in the payload: no name, not the previous one";
  EXPECT_EQ(partial->tier, "");
  EXPECT_FALSE(partial->stats);
  EXPECT_EQ(partial->gameState, EFriendGameState::MainMenu);
  auto party = DeserializePartyData("{}");
  ASSERT_TRUE(party);
  EXPECT_FALSE(party->serverCode);
  EXPECT_FALSE(party->PartyRoomDataValid());
  // "[1]" and "\"text\"" are valid JSON, but their root is not an object, so they are refused like
  // broken text.
  for (const char* bad : {"", "[1]", "not json", "\"text\""}) {
    EXPECT_FALSE(DeserializeMemberData(bad)) << bad;
    EXPECT_FALSE(DeserializePartyData(bad)) << bad;
  }
  // Neither an unknown state name nor an oversized number rejects the payload; the number becomes
  // 0 instead of being cut down to its low bits.
  EXPECT_EQ(DeserializeMemberData(R"({"g":"Nowhere","c":99999999999})")->character, 0) << "out of range";
}

TEST(PartyWire, PartyDataNamesASessionOnlyWithACodeOtherThanMenuAndARegion) {
  struct Case {
    std::optional<std::string> code, region;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{"AB12", "eu", true},
                                         {"MENU", "eu", false},
                                         {"AB12", std::nullopt, false},
                                         {"", "eu", false},
                                         {"AB12", "", false}}) {
    SKV::PartyData data{c.code, c.region};
    EXPECT_EQ(data.PartyRoomDataValid(), c.valid) << c.code.value_or("-") << "/" << c.region.value_or("-");
    // The round trip runs for the invalid pairs too: an empty region must come back as "" and a
    // missing one as no value, so the two stay distinct on the wire.
    auto back = DeserializePartyData(SerializePartyData(data));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serverCode, c.code);
    EXPECT_EQ(back->regionCode, c.region);
  }
  // A default record still sends a code, "MENU", and leaves out the fields that hold no value.
  EXPECT_EQ(SerializePartyData(SKV::PartyData{}), R"({"sID":"MENU"})");
  auto keyed = DeserializePartyData(SerializePartyData(SKV::PartyData{"MENU", std::nullopt, "party.1/key"}));
  ASSERT_TRUE(keyed);
  EXPECT_EQ(keyed->voiceSecret, "party.1/key");
}

TEST(PartyWire, SeenInMatchFollowsTheGameState) {
  struct Case {
    EFriendGameState state;
    bool before, after;
  };
  // Rows with equal before and after values show states that leave the flag as it was, such as
  // Away after a match; MainMenu and InTutorial clear a flag that was set.
  for (const Case& c : std::vector<Case>{{EFriendGameState::InMatch, false, true},
                                         {EFriendGameState::InQueue, false, true},
                                         {EFriendGameState::Spectating, false, true},
                                         {EFriendGameState::Away, true, true},
                                         {EFriendGameState::None, false, false},
                                         {EFriendGameState::MainMenu, true, false},
                                         {EFriendGameState::InTutorial, true, false}}) {
    SKV::PartyMemberData data;
    data.seenInMatch = c.before;
    EXPECT_EQ(UpdateSeenInMatch(data, c.state), c.after) << Platform::EnumName(c.state);
  }
}

}  // namespace
