// The garage's generic item tile and its crates: the tile asks the unlocks whether the player
// owns the item it names and wears its rarity's colours; a crate lights its border while the
// garage's selected rarity is its own, pulses its notification and shows a tick when complete.

#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/CosmeticsTestSupport.hpp"
#include "game/menus/garage/CrateOptionUI.hpp"
#include "game/menus/garage/GarageContentPooler.hpp"
#include "game/menus/garage/GarageSetup.hpp"
#include "game/menus/garage/ItemOptionUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace CosmeticsTests {
namespace {

using SKV::UI::CrateOptionUI;
using SKV::UI::ItemOptionUI;

// The tiles and crates of these tests are built by hand on a booted game, so only the unlocks and
// the garage state are the real ones. The bird ship is granted and its load finished before a test
// starts.
class GarageTilesTest : public CosmeticsFixture {
 protected:
  void SetUp() override {
    BootCatalogue();
    SignIn("player-1");
    ToHub();
    inventory->Grant("ship_bird");
    ASSERT_TRUE(Pump([&] { return Unlocked("ship_bird") && !cosmetics->Unlocks()->RunningLoad(); }));
  }
  // Each call makes a new object with its own tile, and the engine keeps it, not the fixture. Both
  // background images are attached here because InitOption colours them.
  ItemOptionUI& Tile() {
    Platform::GameObject& object = Platform::GameObject::Create("Tile");
    auto& tile = object.AddComponent<ItemOptionUI>();
    tile.backgroundImage = &Platform::GameObject::Create("Back", object.transform()).AddComponent<Platform::UI::Image>();
    tile.backgroundVignette = &Platform::GameObject::Create("Vignette", object.transform()).AddComponent<Platform::UI::Image>();
    return tile;
  }
};

TEST_F(GarageTilesTest, AnItemTileAsksTheUnlocksAboutTheItemOfItsType) {
  struct Case {
    const char* name;
    // A plain number and not an enum, so that a type outside the tile's constants can be tried as
    // well.
    std::int32_t type;
    bool unlocked;
  };
  // All the rows use the same four items, so the type alone decides the answer. With the bird and
  // the pilot owned, type 7 must still read as locked and not fall back to one of them.
  const Case cases[] = {
      {"a granted ship", ItemOptionUI::kShip, true},
      {"a trail not granted", ItemOptionUI::kTrail, false},
      {"a pilot the game comes with", ItemOptionUI::kCharacter, true},
      {"an emote not granted", ItemOptionUI::kEmote, false},
      {"no such type", 7, false},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since all rows fail at the same two checks.
    SCOPED_TRACE(c.name);
    ItemOptionUI& tile = Tile();
    tile.shipType = SKV::ShipItem::SHIP::BIRD;
    tile.trailType = SKV::TrailItem::TRAIL::PURPLE;
    tile.characterType = SKV::CharacterItem::CHARACTER::PELLOW;
    tile.emoteType = SKV::EmoteItem::EMOTE::RobotWow;
    tile.InitOption(Rarity::Rare, c.type);
    EXPECT_EQ(tile.IsUnlocked(), c.unlocked);
    // The tile gives its answer through two members, and they have to agree.
    EXPECT_EQ(tile._IsUnlocked(), c.unlocked);
  }
  // The other direction: once the grant is taken back and the load is over, a new tile for the
  // same ship has to read as locked.
  inventory->Take("ship_bird");
  ASSERT_TRUE(Pump([&] { return !Unlocked("ship_bird") && !cosmetics->Unlocks()->RunningLoad(); }));
  ItemOptionUI& ship = Tile();
  ship.shipType = SKV::ShipItem::SHIP::BIRD;
  ship.InitOption(Rarity::Rare, ItemOptionUI::kShip);
  EXPECT_FALSE(ship.IsUnlocked()) << "taken back";
}

// A tile set up as Rare gives the rarity's number as its Id, while the kind of item stays apart in
// ItemType.
TEST_F(GarageTilesTest, AnItemTileWearsItsRaritysColoursAndCountsAsItsRarity) {
  ItemOptionUI& tile = Tile();
  tile.InitOption(Rarity::Rare, ItemOptionUI::kTrail);
  EXPECT_TRUE(tile.isactive);
  EXPECT_EQ(tile.ItemType, ItemOptionUI::kTrail);
  EXPECT_EQ(tile.Id(), static_cast<int>(Rarity::Rare));
  EXPECT_EQ(tile.backgroundImage->color(), (Platform::Color{0, 0, 1, 1}));
  // The vignette is the background's blue at half strength, 1 to 0.5, and the alpha stays at 1.
  EXPECT_EQ(tile.backgroundVignette->color(), (Platform::Color{0, 0, 0.5f, 1}));
}

TEST_F(GarageTilesTest, ACrateLightsWhileItsRarityIsSelectedAndPulsesItsNotification) {
  Platform::GameObject& object = Platform::GameObject::Create("Crate");
  auto& crate = object.AddComponent<CrateOptionUI>();
  // The rarity and the three parts are set before Init, and the crate compares this rarity with
  // the garage's selected one.
  crate.crateRarity = Rarity::Legendary;
  auto& border = Platform::GameObject::Create("Border", object.transform()).AddComponent<Platform::UI::Image>();
  auto& tick = Platform::GameObject::Create("Tick", object.transform()).AddComponent<Platform::UI::Image>();
  // Three different channels and an alpha of 0: if SetComplete changed more than the alpha, the
  // colour comparison at the end would show it.
  tick.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
  Platform::GameObject& notice = Platform::GameObject::Create("Notice", object.transform());
  // Starts at 2 and not 1, so a pulse that ignored the starting scale would be seen.
  notice.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  auto& group = notice.AddComponent<Platform::UI::CanvasGroup>();
  crate.m_borderHighlight = &border;
  crate.m_tickImage = &tick;
  crate.m_notificationCanvasGroup = &group;
  SKV::States::GarageState& garage = states->MenusMainState().Garage();
  crate.Init(&garage);
  Tick();
  // No amount has been given to the crate, and it holds -1 for that, which keeps it apart from an
  // amount of 0.
  EXPECT_EQ(crate.m_amount, -1);

  garage.SelectedRarity().SetValue(Rarity::Legendary);
  Tick();
  EXPECT_TRUE(border.enabled());
  // Selecting another rarity has to put the border out again; a tick comes before each look at it.
  garage.SelectedRarity().SetValue(Rarity::Common);
  Tick();
  EXPECT_FALSE(border.enabled());

  crate.m_animateNotification = true;
  float largest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Tick();
    largest = std::max(largest, notice.transform().localScale().x);
  }
  // From a scale of 2 the pulse has to pass 2.3 and may reach 2.5, half a unit above its start. A
  // pulse about 1 would stay far below that. The 1e-4 allows for float rounding.
  EXPECT_GT(largest, 2.3f) << "pulses about the scale it started with";
  EXPECT_LE(largest, 2.5f + 1e-4f);
  EXPECT_TRUE(crate.IsNotificationEnabled());
  // Dismissing clears both what the crate shows and the flag that drives the pulse; with the flag
  // left set, the animation would go on.
  crate.DismissNotification();
  EXPECT_FALSE(crate.IsNotificationEnabled());
  EXPECT_FALSE(crate.m_animateNotification);

  crate.SetComplete(true);
  EXPECT_EQ(tick.color(), (Platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  crate.SetComplete(false);
  // Completing and undoing it moves only the alpha, 0 to 1 and back, so the tick image stays
  // enabled throughout.
  EXPECT_EQ(tick.color().a, 0.0f);
}

// The emote tiles are made once a run, when the poolers start: an emote bought after that
// (in the store) must read as owned, and one taken back as locked, on the same tile.
class GarageEmoteTilesTest : public CosmeticsFixture {
 protected:
  // The garage is registered and the catalogue changed before the boot, since the poolers build
  // their tiles from what they find when they start. Two emotes make the number of tiles known,
  // and "emote_cry" is the item that the test grants and takes.
  void SetUp() override {
    SKV::RegisterGarage();
    SKV::CosmeticConfig catalogue = SmallCatalogue();
    using Emote = SKV::EmoteItem::EMOTE;
    catalogue.EmoteDefinitions = {MakeItem<SKV::EmoteItem>(Emote::PellowAngry, Rarity::Common, ""),
                                  MakeItem<SKV::EmoteItem>(Emote::PellowCrying, Rarity::Common, "emote_cry")};
    BootCatalogue(catalogue);
    SignIn("player-1");
    ToHub();
  }
};

TEST_F(GarageEmoteTilesTest, FollowTheInventoryAfterTheyWereMade) {
  using Emote = SKV::EmoteItem::EMOTE;
  auto& fixture = *this;
  fixture.Tick();  // the poolers make their tiles when they start
  Platform::GameObject* object = fixture.cosmetics->GarageContentObject();
  ASSERT_NE(object, nullptr);
  const SKV::GarageContentPooler* pooler = object->GetComponent<SKV::GaragePoolers>()->GarageContent_Emotes.Get();
  ASSERT_NE(pooler, nullptr);
  ASSERT_EQ(pooler->Options().size(), 2u);
  // Found once and then kept. The later checks read this same tile, so a tile made anew after the
  // purchase could not hide one that fails to follow.
  const SKV::UI::GarageOptionUI* crying = nullptr;
  for (const SKV::UI::GarageOptionUI* tile : pooler->Options())
    if (tile->Id() == static_cast<int>(Emote::PellowCrying)) crying = tile;
  ASSERT_NE(crying, nullptr);
  EXPECT_FALSE(crying->IsUnlocked());

  fixture.inventory->Grant("emote_cry");
  // The tile asks the unlocks, so the test waits until they have the item and their load is over
  // before it looks.
  ASSERT_TRUE(fixture.Pump([&] { return fixture.Unlocked("emote_cry") && !fixture.cosmetics->Unlocks()->RunningLoad(); }));
  EXPECT_TRUE(crying->IsUnlocked()) << "bought after the tile was made";
  fixture.inventory->Take("emote_cry");
  ASSERT_TRUE(fixture.Pump([&] { return !fixture.Unlocked("emote_cry") && !fixture.cosmetics->Unlocks()->RunningLoad(); }));
  EXPECT_FALSE(crying->IsUnlocked()) << "no longer owned";
}

}  // namespace
}  // namespace CosmeticsTests
