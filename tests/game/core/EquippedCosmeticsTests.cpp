/*
 * Checks how a player's equipped set is written to and read from the preferences as JSON, and how
 * the handler changes one slot at a time. Items are stored by enum name. A load either replaces
 * the whole set or leaves it alone: members missing from a usable object fall back to defaults,
 * while unusable text changes nothing. The handler test needs neither the game nor a signed-in
 * player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameCoreFixture.hpp"
#include "game/core/player/EquippedCosmeticsHandler.hpp"

using namespace SKV;
using namespace GameCoreTests;
using Emote = EmoteItem::EMOTE;

namespace {

class EquippedCosmeticsTest : public GameCoreFixture {
 protected:
  // Signing in comes after Boot and before any save, because the stored key contains the user's
  // id.
  void SetUp() override {
    Boot();
    SignIn("user-1");
  }
  std::string Stored() { return Platform::Preferences::GetString("RELuser-1SKV_COSMETICS"); }
};

}  // namespace

TEST_F(EquippedCosmeticsTest, ANewPlayersSetIsStoredByName) {
  EquippedCosmetics cosmetics;
  EXPECT_TRUE(saves->Save(cosmetics));
  EXPECT_EQ(Stored(), R"({"c":"PELLOW","s":"AERORIG","t":"YELLOW","Emotes":["None","None","None","None","None","None"]})");
}

TEST_F(EquippedCosmeticsTest, LoadingReplacesTheSetAndAMissingEmoteListIsEmpty) {
  Platform::Preferences::SetString("RELuser-1SKV_COSMETICS", R"({"c":"HOLLIS","s":"TURBINE_METAL","t":"GALAXY"})");
  EquippedCosmetics cosmetics;
  EXPECT_TRUE(saves->Load(cosmetics));
  EXPECT_EQ(cosmetics.Character, CharacterItem::CHARACTER::HOLLIS);
  EXPECT_EQ(cosmetics.Ship, ShipItem::SHIP::TURBINE_METAL);
  EXPECT_EQ(cosmetics.Trail, TrailItem::TRAIL::GALAXY);
  EXPECT_TRUE(cosmetics.Emotes.empty()) << "not six empty slots";

  // The same object is loaded a second time. Its ship was TURBINE_METAL from the first load, so
  // finding AERORIG proves that nothing is carried over from the earlier set.
  Platform::Preferences::SetString("RELuser-1SKV_COSMETICS", R"({"c":"ODILE","Emotes":["RobotGG","None"]})");
  EXPECT_TRUE(saves->Load(cosmetics));
  EXPECT_EQ(cosmetics.Character, CharacterItem::CHARACTER::ODILE);
  EXPECT_EQ(cosmetics.Ship, ShipItem::SHIP::AERORIG) << "a member left out takes its default";
  EXPECT_EQ(cosmetics.Emotes, (std::vector<Emote>{Emote::RobotGG, Emote::None}));
}

TEST_F(EquippedCosmeticsTest, NothingStoredOrUnknownNamesLeaveTheSetAsItWas) {
  EquippedCosmetics cosmetics;
  // UFO is not the default ship, so a load that reset the set would be noticed. The object is
  // shared by all the inputs, so a change made by one would also show in those after it.
  cosmetics.Ship = ShipItem::SHIP::UFO;
  // Names are matched with their case, so "pellow" is unknown. One unknown name rejects the whole
  // object: the first ship check would otherwise find AERORIG for the text that names just a
  // character.
  for (const char* stored : {"", "{}", R"({"c":"pellow"})", R"({"s":"SUBMARINE"})", R"({"Emotes":["Dance"]})", "[1,2]"}) {
    Platform::Preferences::SetString("RELuser-1SKV_COSMETICS", stored);
    saves->Load(cosmetics);
    EXPECT_EQ(cosmetics.Ship, ShipItem::SHIP::UFO) << stored;
    EXPECT_EQ(cosmetics.Character, CharacterItem::CHARACTER::PELLOW) << stored;
    EXPECT_EQ(cosmetics.Emotes.size(), 6u) << stored;
  }
}

TEST(EquippedCosmeticsHandler, TheSetterChangesTheSlotOfTheValuesType) {
  EquippedCosmeticsHandler handler;
  handler.UpdateCosmetic(CharacterItem::CHARACTER::KING_VESPERO);
  handler.UpdateCosmetic(ShipItem::SHIP::BIRD_GOLD);
  handler.UpdateCosmetic(TrailItem::TRAIL::RAINBOW);
  handler.UpdateCosmetic(std::vector<Emote>{Emote::PellowAngry, Emote::RobotWow});
  // Values of other types are accepted by the call and ignored, so neither the number nor the text
  // may disturb the four slots set above.
  handler.UpdateCosmetic(42);
  handler.UpdateCosmetic(std::string("TRAIL"));
  const EquippedCosmetics& set = handler.Cosmetics();
  EXPECT_EQ(set.Character, CharacterItem::CHARACTER::KING_VESPERO);
  EXPECT_EQ(set.Ship, ShipItem::SHIP::BIRD_GOLD);
  EXPECT_EQ(set.Trail, TrailItem::TRAIL::RAINBOW);
  EXPECT_EQ(set.Emotes, (std::vector<Emote>{Emote::PellowAngry, Emote::RobotWow}));
  // Saved sets are found under this key, so changing it would leave existing players' sets unread.
  EXPECT_EQ(EquippedCosmeticsHandler::COSMETICS_KEY, std::string("SKV_COSMETICS"));
}
