// The forge, crush and upgrade rules read from the card rules the back-end sends, and the
// rarity table.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/rules/RaritiesConfig.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace CardsTests {
namespace {

using Platform::LogType;
using CardCollection::RaritiesConfig;

// Makes a new object at each call, so a test can replace the card system's rules with an equal but
// separate set. The gaps are deliberate test data: epic has no forge or crush entry, and common
// has no upgrade entry.
std::shared_ptr<CS::CardsGetCardSystemConfigResponse> Rules() {
  auto rules = std::make_shared<CS::CardsGetCardSystemConfigResponse>();
  // The key is the rarity of the card's definition, the list the rarities the owned card may have.
  // A rare card must have become epic first, while a common one can be forged as common or rare.
  rules->CardsForgeConfig.StartingRarities.Add("rare", {{"epic"}});
  rules->CardsForgeConfig.StartingRarities.Add("common", {{"common", "rare"}});
  CS::CardsCrushConfig::Rarity rare;
  // The second number is what the crush test reads back as the gem's chance, 15. For the free
  // currency below, the first number, 60, is the value of the card.
  rare.Rewards.Add("Gem_Blue", {1, 15});
  rare.Rewards.Add("FreeCurrency", {60, 100});
  rules->CardsCrushConfig.Rarities.Add("rare", rare);
  CS::CardsCrushConfig::Rarity common;
  // Neither the free currency nor a gem, so a common card has a crush entry and still gives the
  // value -1 and no gem.
  common.Rewards.Add("PremiumCurrency", {2, 100});
  rules->CardsCrushConfig.Rarities.Add("common", common);
  CS::CardsUpgradeConfig::ToRarity toEpic;
  toEpic.Requirements.CardCopies = 3;
  toEpic.Requirements.Currencies.Add("FreeCurrency", 400);
  toEpic.Rewards.Add("PremiumCurrency", 2);
  CS::CardsUpgradeConfig::FromRarity fromRare;
  fromRare.ToRarities.Add("epic", toEpic);
  rules->CardsUpgradeConfig.FromRarities.Add("rare", fromRare);
  // An entry without targets, to show that the upgrade lookup treats it like a missing one and
  // returns null.
  rules->CardsUpgradeConfig.FromRarities.Add("epic", {});
  return rules;
}

class CardRules : public CardsFixture {
 protected:
  // Three cards cover the forge cases: two with a target to forge into and one, `card_plain`,
  // without. The targets are defined as well, because `Own` needs a definition to copy.
  CardRules() {
    world.cards->config = Rules();
    world.inventory->Define(Item("card_rare", "cards", {{"rarity", "rare"}, {"forge_item", "ship_gold"}}));
    world.inventory->Define(Item("card_common", "cards", {{"rarity", "common"}, {"forge_item", "trail_neon"}}));
    world.inventory->Define(Item("card_plain", "cards", {{"rarity", "rare"}}));
    world.inventory->Define(Item("ship_gold", "ships"));
    world.inventory->Define(Item("trail_neon", "trails"));
  }
  const CardCollection::Forging& forge() { return facade->Forge; }
};

// Which owned cards may be forged: the starting rarity comes from the definition, the rarity
// compared from the owned card, which an upgrade may have raised.
TEST_F(CardRules, ACardIsForgeableWhenItsRarityIsAcceptedAndItsTargetIsNotOwned) {
  struct Case {
    const char* definition;
    const char* ownedRarity;
    std::int64_t targetCount;  // -1: not owned at all
    bool forgeable;
  };
  const Case cases[] = {
      {"card_rare", "Epic", -1, true},     // "rare" accepts "epic", in any case
      {"card_rare", "rare", -1, false},    // but not "rare"
      {"card_common", "common", -1, true},
      {"card_common", "RARE", 0, true},    // an owned target with none left does not count
      {"card_common", "common", 1, false},
      {"card_plain", "epic", -1, false},   // nothing to forge into
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.definition << " as " << c.ownedRarity << ", target " << c.targetCount);
    // Clears the cards and targets of the case before; a target left over from there would make a
    // later card with the same target count as already forged.
    world.inventory->owned = {};
    auto definition = world.inventory->definitions.at(c.definition);
    // Starts from all the definition's strings because `Own` replaces the whole map: with the
    // rarity alone the owned card would lose its `forge_item`. The definition keeps its own
    // rarity, so the two can differ, as after an upgrade.
    std::map<std::string, std::string> strings = definition->StringProperties;
    strings["rarity"] = c.ownedRarity;
    auto card = world.inventory->Own(c.definition, "i" + std::to_string(++n), strings);
    // A count of 0 still puts the target into the inventory, which is a different case from -1,
    // where no entry exists.
    if (c.targetCount >= 0) world.inventory->Own(definition->StringProperties.count("forge_item") ? definition->StringProperties.at("forge_item") : "ship_gold", "t", {}, c.targetCount);
    EXPECT_EQ(forge().CanForgeInventoryItem(card.get()), c.forgeable);
    // The list grows across the cases, so the check is on the growth: one more id when the forge
    // is accepted, none when it is refused before it reaches the card system.
    const std::size_t before = world.cards->forged.size();
    EXPECT_EQ(forge().ForgeCard(card.get(), definition.get()), c.forgeable);
    EXPECT_EQ(world.cards->forged.size(), before + (c.forgeable ? 1 : 0));
  }
}

TEST_F(CardRules, AnUnavailableCardSystemRefusesEveryForge) {
  // The rules stay set on the fake, and a common card with no owned target would be forgeable
  // under them, so it is the status that causes each refusal here.
  world.cards->status = QF::Systems::SystemStatus::Unavailable;
  auto card = world.inventory->Own("card_common", "c1");
  EXPECT_FALSE(forge().GetAcceptedRarities(card.get()));
  EXPECT_TRUE(console.Contains(LogType::Log, "[Forge] forge requirements don't exist"));
  EXPECT_FALSE(forge().CanForgeInventoryItem(card.get()));
  EXPECT_FALSE(forge().ForgeCard(card.get(), card.get()));
  EXPECT_TRUE(world.cards->forged.empty());
}

TEST_F(CardRules, TheFirstForgeableCardIsFoundAndAnEmptyInventoryHasNone) {
  CardCollection::ItemPtr found;
  EXPECT_FALSE(forge().TryGetFirstForgeableInventoryItem(found));
  // The missing log line shows that no card was examined, which the false result alone would not
  // tell.
  EXPECT_FALSE(console.Contains(LogType::Log, "[Forge]"));  // nothing was walked

  // Owned first and refused, so the search has to go on past a card that fails instead of stopping
  // at it.
  world.inventory->Own("card_rare", "r1");  // "rare" is not accepted for a rare card
  world.inventory->Own("card_common", "c1");
  ASSERT_TRUE(forge().TryGetFirstForgeableInventoryItem(found));
  EXPECT_EQ(found->InstanceId, "c1");
  // The item returned is the one the card turns into, found through its `forge_item`, not the card
  // itself.
  EXPECT_EQ(forge().GetItem(found.get())->Id, "trail_neon");
}

TEST_F(CardRules, CrushRewardsAreTheFreeCurrencyAndTheFirstGem) {
  struct Case {
    const char* rarity;
    double value;
    std::optional<std::string> gem;
    double chance;
  };
  // "RARE" finds the entry stored as "rare", so crush lookups ignore case. The other two give the
  // same empty answer for different reasons: common has an entry without these rewards, epic has
  // no entry at all. The log lines checked below tell them apart.
  const Case cases[] = {{"RARE", 60, "Gem_Blue", 15}, {"common", -1, std::nullopt, 0}, {"epic", -1, std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarity);
    auto card = Item("x", "cards", {{"rarity", c.rarity}});
    EXPECT_EQ(facade->Crush.GetItemValue(card.get()), c.value);
    auto gem = facade->Crush.GetCardGemAndChance(card.get());
    EXPECT_EQ(gem.GemID, c.gem);
    EXPECT_EQ(gem.GemChance, c.chance);
  }
  EXPECT_TRUE(console.Contains(LogType::Log, "[Crush] Reward: Gem_Blue,15"));
  EXPECT_TRUE(console.Contains(LogType::Log, "[Crush] Found no gem"));
  EXPECT_TRUE(console.Contains(LogType::Log, "[Crush] No reward info"));
  // A card without any rarity property gets the same -1 as one whose rarity has no entry.
  EXPECT_EQ(facade->Crush.GetItemValue(Item("y", "cards").get()), -1);
}

TEST_F(CardRules, UpgradeCostsAndRewardsFollowTheTableExactly) {
  // Kept across the change of rules that follows. The checks on `targets` after it hold only if
  // this pointer keeps the old table alive or owns its data.
  const auto targets = facade->Upgrade.GetRequirements("rare");
  ASSERT_NE(targets, nullptr);
  // The card system fetches its rules again: the upgrades read before stay whole.
  world.cards->config = Rules();
  ASSERT_EQ(targets->size(), 1u);
  EXPECT_EQ((*targets)[0].first, "epic");
  EXPECT_EQ((*targets)[0].second.Requirements.CardCopies, 3);
  EXPECT_EQ(*(*targets)[0].second.Requirements.Currencies.Find("FreeCurrency"), 400);
  EXPECT_EQ(facade->Upgrade.GetRequirements("epic"), nullptr);  // an empty map is none
  EXPECT_EQ(facade->Upgrade.GetRequirements("Rare"), nullptr);  // ids are exact
  EXPECT_EQ(facade->Upgrade.GetRewardCountToSpecificRarity("rare", "epic", "PremiumCurrency"), 2);
  // The free currency is part of this upgrade's cost, 400, and not of its rewards, so the reward
  // count is 0.
  EXPECT_EQ(facade->Upgrade.GetRewardCountToSpecificRarity("rare", "epic", "FreeCurrency"), 0);
  // A target rarity that isn't in the table gives 0 as well, so a caller can't tell it from an
  // upgrade without that reward.
  EXPECT_EQ(facade->Upgrade.GetRewardCountToSpecificRarity("rare", "legendary", "PremiumCurrency"), 0);
}

TEST_F(CardRules, TheForgeTutorialIsRememberedPerProfile) {
  EXPECT_FALSE(forge().HasBeenTutorialised("p1"));
  // Marks one profile only; the check on "p2" would fail if the flag were stored under a key
  // shared by all profiles.
  forge().SetTutorialised("p1", true);
  EXPECT_TRUE(forge().HasBeenTutorialised("p1"));
  EXPECT_FALSE(forge().HasBeenTutorialised("p2"));
  // Writing false has to undo the mark, so the stored value counts and not just the presence of a
  // key.
  forge().SetTutorialised("p1", false);
  EXPECT_FALSE(forge().HasBeenTutorialised("p1"));
}

TEST_F(CardsFixture, TheRarityTableIgnoresCaseAndKeepsTheFirstOfAnId) {
  // Each row has its purpose: a duplicate id in other letters, a colour with channels outside 0 to
  // 1, and a title that is no known term.
  const RaritiesConfig table({{"rare", 2, "", "", "Cards_Rarity_RARE", {0.2f, 0.5f, 1.0f, 1.0f}},
                              {"RARE", 9, "", "", "Cards_Rarity_HOLO", {1.0f, 1.0f, 1.0f, 1.0f}},
                              {"epic", 3, "", "", "Cards_Rarity_EPIC", {1.2f, -0.1f, 0.5f, 1.0f}},
                              {"odd", 4, "", "", "No such term", {1.0f, 1.0f, 1.0f, 1.0f}}});
  // The duplicate is reported once while the table is built and then dropped, so "Rare" below
  // still has the value 2 and not 9.
  EXPECT_EQ(console.Count(LogType::Error, "[Rarities Config] Rarity Data for RARE already exists"), 1u);
  EXPECT_EQ(table.GetRarityValue("Rare"), 2);
  // Titles are terms, read in the player's language.
  EXPECT_EQ(table.GetRarityTitle("RARE"), "Rare");
  EXPECT_EQ(table.GetRarityTitle("epic"), "Epic");
  ASSERT_TRUE(Platform::Localization::Current().SetCurrentLanguage("fr"));
  // The table was built while the language was still English, so the title must be translated at
  // each call and not stored at construction.
  EXPECT_EQ(table.GetRarityTitle("epic"), "Épique");
  EXPECT_EQ(table.GetRarityTitle("odd"), "");
  EXPECT_EQ(table.GetRarityTitle("mythic"), "");
  // Each channel is scaled to 255 and rounded: 0.2 gives 51, hex 33; 0.5 gives 127.5, which
  // becomes 128, hex 80; 1.0 gives FF. Cutting off the fraction would give 7F in the middle.
  EXPECT_EQ(table.GetRarityHEXColor("rare"), "3380FF");
  // Channels are limited to the range 0 to 1 first: 1.2 becomes FF and -0.1 becomes 00. The alpha
  // is not part of the text.
  EXPECT_EQ(table.GetRarityHEXColor("epic"), "FF0080");
  EXPECT_EQ(table.GetRarityValue("mythic"), -1);
  EXPECT_EQ(table.GetRarityHEXColor("mythic"), "000000");
  // Three lookups of "mythic" come before this line but only two errors are expected, so one of
  // them falls back to its default silently.
  EXPECT_EQ(console.Count(LogType::Error, "[Rarities Config] mythic rarity doesn't exist"), 2u);
  EXPECT_EQ(table.GetRarityStyleTag("mythic"), "");
}

TEST_F(CardsFixture, TheGamesRarityTableHoldsTheSevenPictureRaritiesInOrder) {
  const RaritiesConfig& table = RaritiesConfig::Default();
  // The index in the list of picture rarities has to equal the value in the table, so a change of
  // order in one needs the same change in the other.
  for (std::size_t i = 0; i < Cards::TextureRarities().size(); ++i)
    EXPECT_EQ(table.GetRarityValue(Cards::TextureRarities()[i]), static_cast<int>(i));
}

}  // namespace
}  // namespace CardsTests
