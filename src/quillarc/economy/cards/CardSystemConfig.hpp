#pragma once
// The back-end's card rules as the client holds them: how packs are made up, the limits per
// group of card pools, the rarity-upgrade rolls of packs, what crushing grants, what forging
// accepts, and what upgrading costs and grants. The client never draws anything from these;
// the game's card collection reads the crush, forge and upgrade rules to show them.
//
// A fetched configuration is built once and shared read-only (always behind a pointer to
// const). Maps keep the reply's order, because the card collection takes the first entry
// that matches; keys compare exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Framework::Systems::Cards {

// Entries by text key in the order they were added.
template <typename V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  void Add(std::string key, V value) { m_entries.emplace_back(std::move(key), std::move(value)); }
  // The entry under the key; null for none or for no key.
  const V* Find(const std::optional<std::string>& key) const {
    if (!key) return nullptr;
    for (const Entry& entry : m_entries)
      if (entry.first == *key) return &entry.second;
    return nullptr;
  }
  std::size_t size() const noexcept { return m_entries.size(); }
  bool empty() const noexcept { return m_entries.empty(); }
  const Entry& operator[](std::size_t index) const { return m_entries[index]; }
  auto begin() const noexcept { return m_entries.begin(); }
  auto end() const noexcept { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
};

struct PacksOpenConfig {
  struct GuaranteedCardRewards {
    std::vector<std::string> CardPool;
    std::int32_t Count = 0;
  };
  struct CardPool {
    std::vector<std::string> CardPools;
    std::int32_t Chance = 0;
  };
  struct RolledCardRewards {
    std::vector<CardPool> CardPools;
    std::int32_t Rolls = 0;
  };
  struct Pack {
    std::vector<PacksOpenConfig::GuaranteedCardRewards> GuaranteedCardRewards;
    std::vector<PacksOpenConfig::RolledCardRewards> RolledCardRewards;
    std::int32_t MaxDuplicates = 0;
    std::optional<std::string> RolledCardPoolLimitsId;
    std::optional<std::string> UpgradedRarityRollId;
    std::vector<std::string> ForcedCards;
    std::vector<std::string> MiscRewards;
  };

  OrderedMap<Pack> Packs;

  const Pack* GetPack(const std::optional<std::string>& packId) const { return Packs.Find(packId); }
};

struct PacksCardPoolLimitsConfig {
  struct LimitPool {
    std::vector<std::string> CardPools;
    std::int32_t Limit = 0;
  };
  struct CardPoolLimits {
    std::vector<LimitPool> LimitPools;
  };

  OrderedMap<CardPoolLimits> CardPoolLimitsMap;

  const CardPoolLimits* GetCardPoolLimits(const std::optional<std::string>& id) const {
    return CardPoolLimitsMap.Find(id);
  }
};

struct PacksUpgradedRarityRollConfig {
  struct UpgradedRarityPool {
    std::optional<std::string> UpgradedRarity;
    float Chance = 0.0f;
    std::vector<std::string> UpgradableRarities;
  };
  struct UpgradedRarityRollSet {
    std::vector<UpgradedRarityPool> UpgradePools;
  };
  struct UpgradedRarityRolls {
    std::vector<UpgradedRarityRollSet> UpgradedRarityRollSets;
  };

  OrderedMap<UpgradedRarityRolls> UpgradedRarityRollsMap;

  const UpgradedRarityRolls* GetUpgradedRarityRolls(const std::optional<std::string>& id) const {
    return UpgradedRarityRollsMap.Find(id);
  }
};

struct CardsCrushConfig {
  struct Reward {
    // The back-end sends 64-bit counts; they are kept whole.
    std::int64_t Count = 0;
    std::int32_t Chance = 0;
  };
  struct Rarity {
    OrderedMap<Reward> Rewards;  // by currency or item id
  };

  OrderedMap<Rarity> Rarities;

  const Rarity* GetRarity(const std::optional<std::string>& rarity) const { return Rarities.Find(rarity); }
};

struct CardsForgeConfig {
  struct AcceptedRarities {
    std::vector<std::string> AcceptedRaritiesList;
  };

  OrderedMap<AcceptedRarities> StartingRarities;

  const AcceptedRarities* GetAcceptedRarities(const std::optional<std::string>& forStartingRarity) const {
    return StartingRarities.Find(forStartingRarity);
  }
};

struct CardsUpgradeConfig {
  struct Requirements {
    OrderedMap<std::int32_t> Currencies;  // the cost, by currency id
    std::int32_t CardCopies = 0;          // extra copies of the card the upgrade consumes
  };
  struct ToRarity {
    CardsUpgradeConfig::Requirements Requirements;
    OrderedMap<std::int32_t> Rewards;
  };
  struct FromRarity {
    OrderedMap<ToRarity> ToRarities;

    const ToRarity* GetToRarity(const std::optional<std::string>& rarity) const { return ToRarities.Find(rarity); }
  };

  OrderedMap<FromRarity> FromRarities;

  const FromRarity* GetFromRarity(const std::optional<std::string>& rarity) const {
    return FromRarities.Find(rarity);
  }
  // What upgrading a card of one rarity to the other costs; null when there is no such path.
  const Requirements* GetRequirements(const std::optional<std::string>& fromRarity,
                                      const std::optional<std::string>& toRarity) const {
    const FromRarity* from = GetFromRarity(fromRarity);
    const ToRarity* to = from ? from->GetToRarity(toRarity) : nullptr;
    return to ? &to->Requirements : nullptr;
  }
};

struct CardsGetCardSystemConfigResponse {
  Cards::PacksOpenConfig PacksOpenConfig;
  Cards::PacksCardPoolLimitsConfig PacksCardPoolLimitsConfig;
  Cards::PacksUpgradedRarityRollConfig PacksUpgradedRarityRollConfig;
  Cards::CardsCrushConfig CardsCrushConfig;
  Cards::CardsForgeConfig CardsForgeConfig;
  Cards::CardsUpgradeConfig CardsUpgradeConfig;

  // The pack with the limits and rarity rolls it names; null (and both outputs null) for a
  // pack the configuration does not hold. Either output may be null for a known pack.
  const Cards::PacksOpenConfig::Pack* GetPackDetails(
      const std::optional<std::string>& packId,
      const Cards::PacksCardPoolLimitsConfig::CardPoolLimits*& cardPoolLimits,
      const Cards::PacksUpgradedRarityRollConfig::UpgradedRarityRolls*& upgradedRarityRolls) const {
    cardPoolLimits = nullptr;
    upgradedRarityRolls = nullptr;
    const Cards::PacksOpenConfig::Pack* pack = PacksOpenConfig.GetPack(packId);
    if (!pack) return nullptr;
    cardPoolLimits = PacksCardPoolLimitsConfig.GetCardPoolLimits(pack->RolledCardPoolLimitsId);
    upgradedRarityRolls = PacksUpgradedRarityRollConfig.GetUpgradedRarityRolls(pack->UpgradedRarityRollId);
    return pack;
  }
};

}  // namespace Quillarc::Framework::Systems::Cards
