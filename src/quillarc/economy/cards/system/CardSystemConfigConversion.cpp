/*
 * Copies the back-end's configuration reply, section by section, into records that own their data.
 * ToCardSystemConfig checks that each section is present and hands it to that section's converter,
 * which walks the reply's maps and lists and rebuilds them under the same keys. The small helpers
 * at the top do the shared work: copying string lists, refusing absent sections and turning amount
 * texts into numbers. Errors travel as exceptions through all levels, so no converter returns a
 * partial record.
 */
#include "quillarc/economy/cards/system/CardSystemConfigConversion.hpp"

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "quillarc/protocol/wire/Int64Text.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

namespace {

namespace Model = Framework::Systems::Cards;

// Makes a real copy, because a span only refers to strings owned by the reply, and the records may
// outlive it.
std::vector<std::string> Strings(std::span<const std::string> list) { return {list.begin(), list.end()}; }

// Turns a pointer that may be null into a reference, with the section's name in the error. The
// reference still points at the caller's object, so it must not be kept longer than the reply.
template <typename T>
const T& Required(const T* section, const char* name) {
  if (!section) throw Wire::FormatException(std::string("The card configuration has no ") + name + ".");
  return *section;
}

// An upgrade amount: a whole 32-bit number, or the configuration is refused. Reading a
// broken cost as 0 would show a free upgrade the back-end then refuses.
std::int32_t Amount(const std::string& id, const std::string& text) {
  std::int64_t value = 0;
  // The parser's own exception is replaced by one that names the entry, since a bare number error
  // would not tell which currency or reward is broken.
  try {
    value = Wire::ParseInt64View(std::string_view(text));
  } catch (const Framework::Exception&) {
    throw Wire::FormatException("The card upgrade amount of " + id + " is no whole number: " + text);
  }
  // The parser works in 64 bits, so the narrower range is checked before the cast: 2147483647
  // passes, while 2147483648 parses well but is refused instead of wrapping to a negative amount.
  // Empty text is refused here whatever value the parser gave for it.
  if (text.empty() || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw Wire::FormatException("The card upgrade amount of " + id + " is no 32-bit number: " + text);
  return static_cast<std::int32_t>(value);
}

Model::OrderedMap<std::int32_t> Amounts(const Wire::OrderedMap<std::string>& texts) {
  Model::OrderedMap<std::int32_t> amounts;
  // The first bad amount throws out of the loop, and the entries already added are dropped with
  // the local map.
  for (const auto& [id, text] : texts) amounts.Add(id, Amount(id, text));
  return amounts;
}

Model::PacksOpenConfig Packs(const IPacksOpenConfig& reply) {
  Model::PacksOpenConfig config;
  for (const auto& entry : reply.Packs()) {
    const IPacksOpenPack& in = entry.value;
    // A fresh pack for each entry, since the previous one was moved into the map and must not be
    // reused.
    Model::PacksOpenConfig::Pack pack;
    for (const IPacksGuaranteedCardRewards& guaranteed : in.GuaranteedCardRewards())
      pack.GuaranteedCardRewards.push_back({Strings(guaranteed.CardPool()), guaranteed.Count()});
    for (const IPacksRolledCardRewards& rolled : in.RolledCardRewards()) {
      Model::PacksOpenConfig::RolledCardRewards out;
      // The braces fill the record by position: card list first, then chance. Reordering the
      // record's fields would change what these values mean or stop the build.
      for (const IPacksCardPool& pool : rolled.CardPools()) out.CardPools.push_back({Strings(pool.CardPools()), pool.Chance()});
      out.Rolls = rolled.Rolls();
      pack.RolledCardRewards.push_back(std::move(out));
    }
    pack.MaxDuplicates = in.MaxDuplicates();
    // This id and the next are copied as they stand and not looked up in the other sections, so
    // code that uses them must be ready for an id without an entry.
    pack.RolledCardPoolLimitsId = in.RolledCardPoolLimitsId();
    pack.UpgradedRarityRollId = in.UpgradedRarityRollId();
    pack.ForcedCards = Strings(in.ForcedCards());
    pack.MiscRewards = Strings(in.MiscRewards());
    config.Packs.Add(entry.key, std::move(pack));
  }
  return config;
}

Model::PacksCardPoolLimitsConfig Limits(const IPacksCardPoolLimitsConfig& reply) {
  Model::PacksCardPoolLimitsConfig config;
  for (const auto& entry : reply.CardPoolLimits()) {
    Model::PacksCardPoolLimitsConfig::CardPoolLimits limits;
    for (const IPacksLimitPool& pool : entry.value.LimitPools())
      limits.LimitPools.push_back({Strings(pool.CardPools()), pool.Limit()});
    config.CardPoolLimitsMap.Add(entry.key, std::move(limits));
  }
  return config;
}

// Three levels deep: each key holds a list of sets, and each set holds a list of pools. Both lists
// keep the reply's order, as they are filled by push_back.
Model::PacksUpgradedRarityRollConfig RarityRolls(const IPacksUpgradedRarityRollConfig& reply) {
  Model::PacksUpgradedRarityRollConfig config;
  for (const auto& entry : reply.UpgradedRarityRolls()) {
    Model::PacksUpgradedRarityRollConfig::UpgradedRarityRolls rolls;
    for (const IPacksUpgradedRarityRollSet& set : entry.value.UpgradedRarityRollSets()) {
      Model::PacksUpgradedRarityRollConfig::UpgradedRarityRollSet out;
      for (const IPackUpgradedRarityPool& pool : set.UpgradePools())
        out.UpgradePools.push_back({pool.UpgradedRarity(), pool.Chance(), Strings(pool.UpgradableRarities())});
      rolls.UpgradedRarityRollSets.push_back(std::move(out));
    }
    config.UpgradedRarityRollsMap.Add(entry.key, std::move(rolls));
  }
  return config;
}

// Counts keep the back-end's 64 bits; a text that is no such number fails the whole fetch.
Model::CardsCrushConfig Crush(const ICardsCrushConfig& reply) {
  Model::CardsCrushConfig config;
  for (const auto& entry : reply.Rarities()) {
    Model::CardsCrushConfig::Rarity rarity;
    // Count comes first and chance second, again by position.
    for (const auto& reward : entry.value.Rewards()) rarity.Rewards.Add(reward.key, {reward.value.Count(), reward.value.Chance()});
    config.Rarities.Add(entry.key, std::move(rarity));
  }
  return config;
}

Model::CardsForgeConfig Forge(const ICardsForgeConfig& reply) {
  Model::CardsForgeConfig config;
  for (const auto& entry : reply.StartingRarities())
    config.StartingRarities.Add(entry.key, {Strings(entry.value.AcceptedRarities())});
  return config;
}

Model::CardsUpgradeConfig Upgrade(const ICardsUpgradeConfig& reply) {
  Model::CardsUpgradeConfig config;
  for (const auto& from : reply.FromRarities()) {
    Model::CardsUpgradeConfig::FromRarity fromRarity;
    for (const auto& to : from.value.ToRarities()) {
      // An absent requirements block stops the conversion, because an upgrade without one would
      // look as if it cost nothing. The error names the block but not the two rarities.
      const ICardsUpgradeRequirements& requirements = Required(to.value.Requirements(), "upgrade requirements");
      Model::CardsUpgradeConfig::ToRarity toRarity;
      // For example, a currency "gold" with the text "250" under "common" and then "rare" becomes
      // the number 250 under the same three keys. With "3000000000" instead, Amount throws and the
      // whole configuration is refused, not just this upgrade.
      toRarity.Requirements.Currencies = Amounts(requirements.Currencies());
      toRarity.Rewards = Amounts(to.value.Rewards());
      toRarity.Requirements.CardCopies = requirements.CardCopies();
      fromRarity.ToRarities.Add(to.key, std::move(toRarity));
    }
    config.FromRarities.Add(from.key, std::move(fromRarity));
  }
  return config;
}

}  // namespace

std::shared_ptr<const Model::CardsGetCardSystemConfigResponse> ToCardSystemConfig(const ICardSystemConfigResponse& reply) {
  // Filled while only this function can see it, and handed out as a pointer to const once all six
  // sections are in. If a section throws, the record is freed and the caller gets nothing.
  auto config = std::make_shared<Model::CardsGetCardSystemConfigResponse>();
  config->PacksOpenConfig = Packs(Required(reply.PacksOpenConfig(), "packsOpenConfig"));
  config->PacksCardPoolLimitsConfig = Limits(Required(reply.PacksCardPoolLimitsConfig(), "packsCardPoolLimitsConfig"));
  config->PacksUpgradedRarityRollConfig =
      RarityRolls(Required(reply.PacksUpgradedRarityRollConfig(), "packsUpgradedRarityRollConfig"));
  config->CardsCrushConfig = Crush(Required(reply.CardsCrushConfig(), "cardsCrushConfig"));
  config->CardsForgeConfig = Forge(Required(reply.CardsForgeConfig(), "cardsForgeConfig"));
  config->CardsUpgradeConfig = Upgrade(Required(reply.CardsUpgradeConfig(), "cardsUpgradeConfig"));
  return config;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
