// The catalogue's items as the garage and the reveal name them: from the game's term table, in
// the player's language.

#include "services/CosmeticCatalogue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace {

using namespace SKV;

// Builds a fresh catalogue for each test and reads its items back through GetName. One test walks
// the four definition lists and checks that no name is a fallback or is repeated within its list.
// The other compares five chosen items in English, switches the engine's language, and compares
// the same item objects in Spanish.
class CosmeticCatalogueTest : public EngineTests::EngineTest {
 protected:
  CosmeticConfig config = Aerorig::MakeCosmeticCatalogue();
};

template <typename TItem>
void ExpectNamedApart(const std::vector<std::shared_ptr<TItem>>& items, const char* kind) {
  // The set lives for one call, so names must differ within a kind, while a ship and a trail could
  // share one.
  std::set<std::string> names;
  for (const auto& item : items) {
    const std::string name = item->GetName();
    EXPECT_NE(name, item->itemName) << kind << " " << Platform::EnumName(item->type) << ": the table lacks its term";
    EXPECT_NE(name, Platform::EnumName(item->type)) << kind;
    EXPECT_TRUE(names.insert(name).second) << kind << " " << name << " names two items";
  }
}

TEST_F(CosmeticCatalogueTest, EveryItemHasANameOfItsOwnFromTheTermTable) {
  ExpectNamedApart(config.CharacterDefinitions, "pilot");
  ExpectNamedApart(config.ShipDefinitions, "ship");
  ExpectNamedApart(config.TrailDefinitions, "trail");
  ExpectNamedApart(config.EmoteDefinitions, "emote");
}

TEST_F(CosmeticCatalogueTest, NamesFollowThePlayersLanguage) {
  struct Case {
    std::shared_ptr<UnlockItemBase> item;
    const char* english;
    const char* spanish;
  };
  // Each item is picked by its enum value used as an index, so the definition lists must stay in
  // enum order.
  const Case cases[] = {
      {config.ShipDefinitions[static_cast<int>(ShipItem::SHIP::UFO_GOLD)], "Gold Galaxy Ship", "Nave Galaxia de Oro"},
      {config.ShipDefinitions[static_cast<int>(ShipItem::SHIP::TELEPORTER_METAL)], "Metal Crazy Teleporter",
       "Teletransportador Loco de Metal"},
      {config.CharacterDefinitions[static_cast<int>(CharacterItem::CHARACTER::MORWICK)], "Professor Morwick",
       "Profesor Morwick"},
      {config.TrailDefinitions[static_cast<int>(TrailItem::TRAIL::DARKRED)], "Smokey Red", "Rojo Humo"},
      {config.EmoteDefinitions[static_cast<int>(EmoteItem::EMOTE::RobotLike)], "Robot Wave", "Robot Saluda"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->GetName(), c.english);
  // The items were built before this switch, so a name fixed at construction would fail the second
  // loop.
  ASSERT_TRUE(Platform::Localization::Of(*engine).SetCurrentLanguage("es"));
  for (const Case& c : cases) EXPECT_EQ(c.item->GetName(), c.spanish);
}

}  // namespace
