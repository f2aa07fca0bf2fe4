// The card collection's facade: rarities read in any case, counts per rarity, the packs among
// the owned items, the wallet, the first-time-flow reward, systems that register late, and
// cached pictures dropped when an item's version changes.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/debug/DebugButtons.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardsTests {
namespace {

using Platform::LogType;

// Items d and e cover the two ways of having no rarity: an empty string and no entry at all.
TEST_F(CardsFixture, RaritiesAreReadInLowerCaseAndCountedInAnyCase) {
  const std::vector<ItemPtr> cards{Item("a", "cards", {{"rarity", "RARE"}}), Item("b", "cards", {{"rarity", "rare"}}),
                                   Item("c", "cards", {{"rarity", "Common"}}), Item("d", "cards", {{"rarity", ""}}),
                                   Item("e", "cards")};
  // The stored "RARE" comes back as "rare", so callers can compare the result with lower-case
  // names directly.
  EXPECT_EQ(Cards::GetCardRarity(cards[0]), "rare");
  EXPECT_EQ(Cards::GetCardRarity(cards[4]), std::nullopt);
  // A null item gives the same empty optional as an item without a rarity.
  EXPECT_EQ(Cards::GetCardRarity(nullptr), std::nullopt);
  // The query "Rare" matches both "RARE" and "rare", so case is ignored on both sides of the
  // comparison.
  EXPECT_EQ(Cards::GetCopiesCountOfRarity("Rare", &cards), 2);
  EXPECT_EQ(Cards::GetCopiesCountOfRarity("rare", nullptr), 0);
  auto each = Cards::TryGetCopiesCountOfEachRarity(&cards);
  ASSERT_TRUE(each);
  // Comparing the whole map also shows that the empty rarity of d and the missing one of e add no
  // entry of their own.
  EXPECT_EQ(*each, (std::map<std::string, std::int64_t>{{"common", 1}, {"rare", 2}}));

  // With no usable rarity in the list the result is empty, not a map without entries; a null list
  // is treated the same way.
  const std::vector<ItemPtr> without{cards[3], cards[4]};
  EXPECT_FALSE(Cards::TryGetCopiesCountOfEachRarity(&without));
  EXPECT_FALSE(Cards::TryGetCopiesCountOfEachRarity(nullptr));
}

TEST_F(CardsFixture, PacksAreTheOwnedItemsOfExactlyThePacksCategory) {
  world.inventory->Define(Item("pack_starter", "packs"));
  // This category differs from "packs" by its capital only: unlike rarities, categories are
  // matched with their case.
  world.inventory->Define(Item("pack_odd", "Packs"));
  world.inventory->Define(Item("card_a", "cards", {{"rarity", "common"}}));
  world.inventory->Own("pack_starter", "p1");
  world.inventory->Own("card_a", "c1");
  world.inventory->Own("pack_odd", "p2");
  world.inventory->Own("pack_starter", "p3");
  std::vector<std::string> packs;
  for (const ItemPtr& pack : facade->GetCardPacks()) packs.push_back(pack->InstanceId);
  // Two copies of one pack are two entries, told apart by instance id and listed in the order they
  // were owned.
  EXPECT_EQ(packs, (std::vector<std::string>{"p1", "p3"}));
}

TEST_F(CardsFixture, WithoutAnEconomyTheCurrencyCountIsZeroAndLogged) {
  // A missing economy reads as an empty wallet to the caller; the logged error is what tells the
  // two apart.
  EXPECT_EQ(facade->GetCurrencyCountOfType(Cards::FreeCurrency), 0);
  EXPECT_TRUE(console.Contains(LogType::Error, "[Inspect] economy system is null"));
}

TEST_F(CardsFixture, TheFirstTimeFlowRewardIsTheSeasonPassesClaimableSlot) {
  EXPECT_FALSE(facade->IsFirstTimeFlowRewardReadyToClaim());
  // The slot is set after the facade was installed, so the facade has to ask the season pass at
  // the time of the call.
  world.seasonPass->firstTimeFlow = Slot("Free", 1, {{"pack_starter", 1}});
  EXPECT_TRUE(facade->IsFirstTimeFlowRewardReadyToClaim());
  EXPECT_EQ(facade->ClaimableFirstTimeFlowReward()->Id(), (SP::SeasonPassSlotRewardV2::SlotRewardId{"Free", 1}));
}

// A facade made before the services root registered its systems finds them once they are.
TEST_F(CardsFixture, SystemsRegisteredAfterTheFacadeWasMadeAreFound) {
  std::shared_ptr<FakeSeasonPass> late;
  std::shared_ptr<FakeInventory> lateInventory;
  // Install receives functions that look the systems up, not the systems. The lambdas capture the
  // empty pointers by reference, so they return null now and the fakes once the pointers are
  // assigned.
  Cards& early = Cards::Install({[&] { return std::static_pointer_cast<CardCollection::SeasonPassSystem>(late); },
                                 nullptr,
                                 [&] { return std::static_pointer_cast<CardCollection::InventorySystem>(lateInventory); },
                                 nullptr});
  // While the lookups return null, the facade answers "nothing to claim" and "no packs" instead of
  // failing.
  EXPECT_FALSE(early.IsFirstTimeFlowRewardReadyToClaim());
  EXPECT_TRUE(early.GetCardPacks().empty());

  // No second Install follows: filling the captured pointers is enough for the same facade to
  // change its answers.
  late = world.seasonPass;
  late->firstTimeFlow = Slot("Free", 1);
  lateInventory = world.inventory;
  world.inventory->Define(Item("pack_starter", "packs"));
  world.inventory->Own("pack_starter", "p1");
  EXPECT_TRUE(early.IsFirstTimeFlowRewardReadyToClaim());
  EXPECT_EQ(early.GetCardPacks().size(), 1u);
  EXPECT_EQ(&Cards::Instance(), &early);
}

// Records what the facade drops from the texture cache.
class DroppingCache : public Quillarc::TextureManager {
 public:
  std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string&, Quillarc::DownloadPriority, bool, bool) override {
    return nullptr;
  }
  void DecrementReferenceCount(const std::string&) override {}
  // Addresses are kept in call order with repeats, because the test below compares both.
  void FreeCacheEntry(const std::string& url) override { freed.push_back(url); }
  std::vector<std::string> freed;
};

TEST_F(CardsFixture, AChangedVersionDropsEveryPictureOfTheItemOnce) {
  // The cache is not passed to the facade, so the component has to exist before the first version
  // check for its drops to be recorded.
  auto& cache = Platform::GameObject::Create("Textures").AddComponent<DroppingCache>();
  world.inventory->Define(Item("card_a", "cards",
                               {{"image", "u/hero.png"}, {"border", "u/border.png"}, {"low_res", "u/card.png"}},
                               {{"version", 3.7}}));
  world.inventory->Define(Item("card_plain", "cards", {{"low_res", "u/card"}}, {{"version", 1}}));
  world.inventory->Define(Item("card_unversioned", "cards", {{"image", "u/x.png"}}));
  world.inventory->Define(Item("pack_a", "packs", {{"texture", "u/pack.png"}, {"mask", "u/mask.png"}}, {{"version", 2}}));

  const auto card = world.inventory->Own("card_a", "c1");
  // No version is stored for this card yet, which counts as a change and drops its pictures.
  facade->ValidateInventoryItemTextureVersion(card.get());
  // The image and border are dropped as they are, then low_res once for each of seven variants,
  // with the suffix put before the extension: "u/card.png" becomes "u/card_common.png".
  const std::vector<std::string> expected{"u/hero.png",         "u/border.png",      "u/card_common.png",
                                          "u/card_uncommon.png", "u/card_rare.png",   "u/card_epic.png",
                                          "u/card_legendary.png", "u/card_shiny.png", "u/card_holo.png"};
  EXPECT_EQ(cache.freed, expected);
  // The version 3.7 is stored as the whole number 3, cut off and not rounded.
  EXPECT_EQ(Platform::Preferences::GetInt("InventoryItemVersion_card_a", -1), 3);
  cache.freed.clear();
  // The second check has to compare whole numbers too: 3.7 held against the stored 3 would drop
  // the pictures again on each call.
  facade->ValidateInventoryItemTextureVersion(card.get());
  EXPECT_TRUE(cache.freed.empty());

  facade->ValidateInventoryItemTextureVersion(world.inventory->Own("card_plain", "c2").get());
  // "u/card" has no extension to put a suffix before, so the seven variants all come out as the
  // same address.
  EXPECT_EQ(cache.freed, std::vector<std::string>(7, "u/card"));
  cache.freed.clear();

  facade->ValidateInventoryItemTextureVersion(world.inventory->Own("card_unversioned", "c3").get());
  EXPECT_TRUE(cache.freed.empty());
  // Without a version nothing is dropped and no key is written, so a version added later would
  // still count as new.
  EXPECT_FALSE(Platform::Preferences::HasKey("InventoryItemVersion_card_unversioned"));

  const auto pack = world.inventory->Own("pack_a", "p1");
  facade->ValidateInventoryItemTextureVersion(pack.get());
  // A pack drops its texture and its mask as named, with no rarity variants.
  EXPECT_EQ(cache.freed, (std::vector<std::string>{"u/pack.png", "u/mask.png"}));
  EXPECT_TRUE(console.Contains(LogType::Log, "[Cache] Delete cached pack textures: pack_a"));
  cache.freed.clear();
  facade->ValidateInventoryItemTextureVersion(pack.get());
  EXPECT_TRUE(cache.freed.empty());
  EXPECT_TRUE(console.Contains(LogType::Log, "[Cache] Already has up to date card pack: pack_a"));
}

}  // namespace
}  // namespace CardsTests

namespace CardsTests {
namespace {

// The panel names its currency; a wallet that lists others after it still shows that one.
TEST_F(CardsFixture, TheDebugPanelShowsTheCurrencyItNames) {
  auto& panel = Platform::GameObject::Create("Debug").AddComponent<CardCollection::DebugButtons>();
  panel.SetCoinId("FreeCurrency");
  Eco::CurrencyMap wallet;
  wallet.Set("FreeCurrency", std::make_shared<Eco::Currency>("FreeCurrency", 750));
  wallet.Set("PremiumCurrency", std::make_shared<Eco::Currency>("PremiumCurrency", 20));
  panel.OnCurrencyUpdated(wallet, {});
  // PremiumCurrency is set last, so a panel that showed whichever currency it read last would say
  // 20 here.
  EXPECT_EQ(panel.CoinDisplay(), "Coins: 750");
  panel.SetCoinId("Gem_Red");
  panel.OnCurrencyUpdated(wallet, {});
  // A currency missing from the wallet shows as 0; the 750 of the earlier update must not stay on
  // display.
  EXPECT_EQ(panel.CoinDisplay(), "Coins: 0");
}

}  // namespace
}  // namespace CardsTests
