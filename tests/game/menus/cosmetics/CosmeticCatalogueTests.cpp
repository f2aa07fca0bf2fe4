// The catalogue: lookups by value and by services id, the forge-unlock queue, the bots' weighted
// random picks, the menu shader value with the game flow, and the emote wheel.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/menus/CosmeticsTestSupport.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Shader.hpp"

using namespace SKV;
using namespace CosmeticsTests;

namespace {

// Boots the small catalogue before each case. A case that needs another catalogue uses
// CosmeticsFixture directly, because here the boot has already happened when its body starts.
class CatalogueTest : public CosmeticsFixture {
 protected:
  void SetUp() override { BootCatalogue(); }
};

TEST(CosmeticManager, ConvertItemValueIntoGamesPlayedRoundsUp) {
  // The pairs fit one game per 200 of value with a started 200 counted in full: 400 gives 2, 401
  // gives 3, and 0 stays 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {200, 1}, {400, 2}, {401, 3}, {500, 3}};
  for (const auto& [value, games] : cases)
    EXPECT_EQ(CosmeticManager::ConvertItemValueIntoGamesPlayed(value), games) << "value " << value;
}

TEST_F(CatalogueTest, ItemsAreFoundByValueAndByServicesId) {
  EXPECT_EQ(cosmetics->GetItemDefinition(ShipItem::SHIP::BIRD)->tessarineItemID, "ship_bird");
  // UFO is a valid enumerator that the catalogue does not define, and the lookup answers null for
  // it.
  EXPECT_EQ(cosmetics->GetItemDefinition(ShipItem::SHIP::UFO), nullptr);
  EXPECT_EQ(cosmetics->GetItemDefinition(EmoteItem::EMOTE::RobotWow)->category, EmoteItem::CATEGORY::Surprise);
  // Compares pointers: both ways of looking up must lead to the same shared item, or an unlock
  // seen through one would be missed through the other.
  EXPECT_EQ(cosmetics->GetItemWithTessarineID("pilot_odile"),
            cosmetics->GetItemDefinition(CharacterItem::CHARACTER::ODILE));
  EXPECT_EQ(cosmetics->GetItemWithTessarineID("nothing"), nullptr);
  // Every always-owned item shares the empty id; the walk ships, trails, pilots, emotes ends
  // on the last emote without one.
  EXPECT_EQ(cosmetics->GetItemWithTessarineID(""), cosmetics->GetItemDefinition(EmoteItem::EMOTE::RobotWellPlayed));
  EXPECT_NE(cosmetics->GetVisuals(ShipItem::SHIP::GRAVITY), nullptr);
  // GRAVITY is third in the ship list. The visual refers to the catalogue's item itself and not to
  // a copy.
  EXPECT_EQ(cosmetics->GetVisuals(ShipItem::SHIP::GRAVITY)->details, cosmetics->Ships()[2]);
  EXPECT_EQ(cosmetics->GetVisuals(TrailItem::TRAIL::GREEN), nullptr);
  ASSERT_TRUE(cosmetics->GetRarityColour(Rarity::Rare));
  EXPECT_EQ(*cosmetics->GetTextMaterial(Rarity::Rare), "TextRare");
  // The catalogue has colours for Rare alone, so Legendary comes back empty.
  EXPECT_FALSE(cosmetics->GetRarityColour(Rarity::Legendary));
  EXPECT_EQ(cosmetics->GetSaveKeyForItem(*cosmetics->Trails()[0]), "UNLOCK_TRAIL");
}

// Racers are given one of the configured avatars; a catalogue without any gives no id
// instead of reading past the list.
TEST_F(CatalogueTest, AvatarsAreDrawnFromTheWholeList) {
  std::set<std::string> drawn;
  // With an even draw between two avatars, the chance that fifty draws miss one of them is 1 in
  // 2^49.
  for (int i = 0; i < 50; ++i) drawn.insert(cosmetics->GetRandomAvatarId());
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
}

TEST_F(CosmeticsFixture, ACatalogueWithoutAvatarsGivesNoAvatarId) {
  SKV::CosmeticConfig bare = SmallCatalogue();
  // The avatars are cleared before the boot, since the catalogue is moved into the configuration
  // there.
  bare.SocialAvatars.clear();
  BootCatalogue(std::move(bare));
  EXPECT_EQ(cosmetics->GetRandomAvatarId(), "");
}

TEST(ItemDefinitionLibrary, ALaterDefinitionOfTheSameValueWinsAndAnEmptyListFindsNothing) {
  auto first = MakeItem<ShipItem>(ShipItem::SHIP::UFO, Rarity::Common, "a");
  auto second = MakeItem<ShipItem>(ShipItem::SHIP::UFO, Rarity::Rare, "b");
  ShipItemDefinitionLibrary library({first, second});
  // Both items carry the value UFO; comparing with the second pointer shows which definition was
  // kept.
  EXPECT_EQ(library.GetVisual(ShipItem::SHIP::UFO)->details, second);
  EXPECT_EQ(library.GetVisual(ShipItem::SHIP::BIRD), nullptr);
  EXPECT_EQ(ShipItemDefinitionLibrary(std::vector<std::shared_ptr<ShipItem>>{}).GetVisual(ShipItem::SHIP::UFO), nullptr);
}

TEST_F(CatalogueTest, TheForgeQueuePeeksOrTakesInArrivalOrder) {
  // The argument decides whether the id is taken: false leaves it at the front, true removes it.
  // An empty queue answers with an empty optional in both modes.
  EXPECT_FALSE(cosmetics->GetNextItemFromForgeUnlockQueue(false));
  cosmetics->AddItemToForgeUnlockQueue("ship_bird");
  cosmetics->AddItemToForgeUnlockQueue("trail red");
  EXPECT_TRUE(cosmetics->IsItemInForgeUnlockQueue("trail red"));
  EXPECT_FALSE(cosmetics->IsItemInForgeUnlockQueue("trail%20red")) << "ids are kept exactly as added";
  // Peeking twice gives the same id, and so does the first take; the second id comes up only after
  // that.
  EXPECT_EQ(cosmetics->GetNextItemFromForgeUnlockQueue(false), "ship_bird");
  EXPECT_EQ(cosmetics->GetNextItemFromForgeUnlockQueue(false), "ship_bird");
  EXPECT_EQ(cosmetics->GetNextItemFromForgeUnlockQueue(true), "ship_bird");
  EXPECT_EQ(cosmetics->GetNextItemFromForgeUnlockQueue(true), "trail red");
  EXPECT_FALSE(cosmetics->GetNextItemFromForgeUnlockQueue(true));
  EXPECT_FALSE(cosmetics->HasItemInForgeUnlockQueue());
}

TEST_F(CatalogueTest, MenuInGameIsOffOnlyInTheHubAndTheGarage) {
  const std::pair<EnumValue, float> cases[] = {{EMenusState::Hub, 0.0f},
                                               {EMenusState::Garage, 0.0f},
                                               {EMenusState::Unlock, 1.0f},
                                               {EGameplayState::NotStarted, 1.0f}};
  for (const auto& [state, value] : cases) {
    // The tick lets the state change run its course before the global shader value is read. Going
    // from the Garage to Unlock also shows the value returning from 0 to 1.
    states->ChangeState(state);
    Tick();
    EXPECT_EQ(Platform::Shader::GetGlobalFloat(CosmeticManager::kMenuInGame), value) << state.ToString();
  }
}

TEST(RandomCosmeticHandler, BagsHoldEachUsedItemByItsRaritysWeight) {
  CosmeticConfig config;
  config.ShipDefinitions = {MakeItem<ShipItem>(ShipItem::SHIP::AERORIG, Rarity::Common, ""),
                            MakeItem<ShipItem>(ShipItem::SHIP::BIRD, Rarity::Rare, "b"),
                            MakeItem<ShipItem>(ShipItem::SHIP::GRAVITY, Rarity::Legendary, "g"),
                            MakeItem<ShipItem>(ShipItem::SHIP::UFO, Rarity::Common, "u")};
  // The flags are set before the handler is built from the catalogue, and the indices follow the
  // order of the list above.
  config.ShipDefinitions[3]->isUsed = false;
  config.ShipDefinitions[1]->unlocked = false;
  RandomCosmeticHandler handler(config);
  std::map<ShipItem::SHIP, int> counts;
  for (ShipItem::SHIP ship : handler.ShipChances()) ++counts[ship];
  // Common weighs 10, Rare 5 and Legendary 1. With the unused Common ship left out, that makes 10
  // + 5 + 1 = 16 entries.
  EXPECT_EQ(handler.ShipChances().size(), 16u);
  EXPECT_EQ(counts[ShipItem::SHIP::AERORIG], 10);
  EXPECT_EQ(counts[ShipItem::SHIP::BIRD], 5) << "a locked item is drawn like any other";
  EXPECT_EQ(counts[ShipItem::SHIP::GRAVITY], 1);
  EXPECT_EQ(counts.count(ShipItem::SHIP::UFO), 0u) << "an unused item never comes out";

  // The same seed dresses the bots the same way.
  const auto draw = [&] {
    std::vector<ShipItem::SHIP> ships;
    // Dereferencing is fine here because the bag has 16 entries; a kind without items gives an
    // empty optional.
    for (int i = 0; i < 20; ++i) ships.push_back(*handler.GetShip());
    return ships;
  };
  // The generator is global, so the same seed rewinds it. Equal series also show that drawing does
  // not use up the bag.
  Platform::Random::InitState(7);
  const auto first = draw();
  Platform::Random::InitState(7);
  EXPECT_EQ(draw(), first);
}

TEST(RandomCosmeticHandler, AKindWithoutItemsDrawsNothing) {
  RandomCosmeticHandler handler(CosmeticConfig{});
  EXPECT_FALSE(handler.GetShip());
  EXPECT_FALSE(handler.GetTrail());
  EXPECT_FALSE(handler.GetCharacter());
}

// --- emotes -----------------------------------------------------------------------------------

TEST_F(CatalogueTest, TheWheelFollowsTheEquippedEmotes) {
  using Emote = EmoteItem::EMOTE;
  // Turns the slots into plain values, with None for an empty slot, so that a whole wheel can be
  // compared with one list.
  const auto wheel = [&] {
    std::vector<Emote> slots;
    for (const auto& emote : emotes->ChosenEmotes()) slots.push_back(emote ? emote->type : Emote::None);
    return slots;
  };
  struct Case {
    std::vector<Emote> equipped;
    std::vector<Emote> expected;
    const char* why;
  };
  const Emote N = Emote::None;
  // RobotLike has no definition in the small catalogue. Its slot reads as empty, yet the fallback
  // emote of the first case does not step in, because something was chosen.
  const Case cases[] = {
      {{N, N, N, N, N, N}, {Emote::RobotWellPlayed, N, N, N, N, N}, "nothing equipped: one emote all the same"},
      {{N, N, N, Emote::RobotGG, N, N}, {N, N, N, Emote::RobotGG, N, N}, "one emote stays where it is"},
      {{Emote::RobotLike, N, N, N, N, N}, {N, N, N, N, N, N}, "an emote without definition still counts as chosen"},
      {{Emote::PellowAngry}, {Emote::PellowAngry, N, N, N, N, N}, "a short list leaves the rest empty"},
  };
  for (const Case& c : cases) {
    // Only the profile is told of the change, and no frame runs before the wheel is read, so the
    // emote manager has to follow the profile at once.
    profile->UpdateEquippedCosmetic(c.equipped, false);
    EXPECT_EQ(wheel(), c.expected) << c.why;
  }
}

TEST_F(CatalogueTest, EmotesAreDrawnByCategoryAndAnEmptyCategoryDrawsNothing) {
  std::set<EmoteItem::EMOTE> drawn;
  // Two emotes share this category, and fifty draws make it all but certain that both turn up.
  for (int i = 0; i < 50; ++i) drawn.insert(*emotes->GetEmoteOfType(EmoteItem::CATEGORY::Encourage));
  EXPECT_EQ(drawn, (std::set<EmoteItem::EMOTE>{EmoteItem::EMOTE::RobotGG, EmoteItem::EMOTE::RobotWellPlayed}));
  // RobotWow has a services id and was not granted, so it is still locked; the draw by category
  // returns it all the same.
  EXPECT_EQ(emotes->GetEmoteOfType(EmoteItem::CATEGORY::Surprise), EmoteItem::EMOTE::RobotWow);
  EXPECT_FALSE(emotes->GetEmoteOfType(EmoteItem::CATEGORY::Taunt));
  // An emote without definition still gets a category, and Anger is the answer expected for it.
  EXPECT_EQ(emotes->GetEmoteCategory(EmoteItem::EMOTE::RobotLike), EmoteItem::CATEGORY::Anger);
  EXPECT_NE(emotes->GetGrabEmote(), nullptr) << "the races' bubble root is made with the manager";
}

TEST_F(CatalogueTest, AReceivedEmoteReachesTheListeners) {
  // Notes each call as player and emote name in one string, so that the order and the content are
  // checked together.
  struct Feed : Managers::IEmoteManagerListener {
    void OnEmoteReceived(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip*) override {
      got.push_back(player + ":" + Platform::EnumName(emote));
    }
    std::vector<std::string> got;
  } feed;
  emotes->AddEmoteListener(&feed);
  emotes->DisplayEmote(EmoteItem::EMOTE::RobotGG, "Ace", nullptr);
  // The manager was given the address of a local object, so it is removed before that object goes
  // out of scope.
  emotes->RemoveEmoteListener(&feed);
  EXPECT_EQ(feed.got, std::vector<std::string>{"Ace:RobotGG"});
}

}  // namespace
