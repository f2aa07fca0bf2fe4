#pragma once
// Messages of the card procedures. The server sends the whole card-system configuration in
// one answer (the card adapter copies it field by field into the card system's own
// configuration); the action requests open a pack and crush, forge or upgrade a card, and each
// action answers a RewardPackageResponse. Keys keep the server's mixed spelling
// ("rolledCardPoolLimitsId" beside "UpgradedRarityRollId").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IPacksGuaranteedCardRewards : public IWireMessage {
 public:
  virtual std::span<const std::string> CardPool() const = 0;
  virtual std::int32_t Count() const = 0;
};

class PacksGuaranteedCardRewards final
    : public Wire::Message<PacksGuaranteedCardRewards, IPacksGuaranteedCardRewards> {
 public:
  const std::optional<std::vector<std::string>>& CardPoolDecoded() const { return m_cardPoolDecoded; }
  void SetCardPoolDecoded(std::optional<std::vector<std::string>> value) {
    m_cardPoolDecoded = std::move(value);
  }
  std::int32_t Count() const override { return m_count; }
  void SetCount(std::int32_t value) { m_count = value; }

  std::span<const std::string> CardPool() const override { return Wire::ViewOf(m_cardPoolDecoded); }

  static const Wire::Fields<PacksGuaranteedCardRewards> WireFields;

 private:
  std::optional<std::vector<std::string>> m_cardPoolDecoded;
  std::int32_t m_count{};
};

class IPacksCardPool : public IWireMessage {
 public:
  virtual std::span<const std::string> CardPools() const = 0;
  virtual std::int32_t Chance() const = 0;
};

class PacksCardPool final : public Wire::Message<PacksCardPool, IPacksCardPool> {
 public:
  const std::optional<std::vector<std::string>>& CardPoolsDecoded() const { return m_cardPoolsDecoded; }
  void SetCardPoolsDecoded(std::optional<std::vector<std::string>> value) {
    m_cardPoolsDecoded = std::move(value);
  }
  std::int32_t Chance() const override { return m_chance; }
  void SetChance(std::int32_t value) { m_chance = value; }

  std::span<const std::string> CardPools() const override { return Wire::ViewOf(m_cardPoolsDecoded); }

  static const Wire::Fields<PacksCardPool> WireFields;

 private:
  std::optional<std::vector<std::string>> m_cardPoolsDecoded;
  std::int32_t m_chance{};
};

class IPacksRolledCardRewards : public IWireMessage {
 public:
  virtual Wire::ListView<IPacksCardPool> CardPools() const = 0;
  virtual std::int32_t Rolls() const = 0;
};

class PacksRolledCardRewards final : public Wire::Message<PacksRolledCardRewards, IPacksRolledCardRewards> {
 public:
  const std::optional<std::vector<::Quillarc::PacksCardPool>>& CardPoolsDecoded() const {
    return m_cardPoolsDecoded;
  }
  void SetCardPoolsDecoded(std::optional<std::vector<::Quillarc::PacksCardPool>> value) {
    m_cardPoolsDecoded = std::move(value);
  }
  std::int32_t Rolls() const override { return m_rolls; }
  void SetRolls(std::int32_t value) { m_rolls = value; }

  Wire::ListView<IPacksCardPool> CardPools() const override {
    return Wire::ListOf<IPacksCardPool>(m_cardPoolsDecoded);
  }

  static const Wire::Fields<PacksRolledCardRewards> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PacksCardPool>> m_cardPoolsDecoded;
  std::int32_t m_rolls{};
};

class IPacksOpenPack : public IWireMessage {
 public:
  virtual Wire::ListView<IPacksGuaranteedCardRewards> GuaranteedCardRewards() const = 0;
  virtual Wire::ListView<IPacksRolledCardRewards> RolledCardRewards() const = 0;
  virtual std::int32_t MaxDuplicates() const = 0;
  virtual const std::optional<std::string>& RolledCardPoolLimitsId() const = 0;
  virtual const std::optional<std::string>& UpgradedRarityRollId() const = 0;
  virtual std::span<const std::string> ForcedCards() const = 0;
  virtual std::span<const std::string> MiscRewards() const = 0;
};

class PacksOpenPack final : public Wire::Message<PacksOpenPack, IPacksOpenPack> {
 public:
  const std::optional<std::vector<::Quillarc::PacksGuaranteedCardRewards>>& GuaranteedCardRewardsDecoded()
      const {
    return m_guaranteedCardRewardsDecoded;
  }
  void SetGuaranteedCardRewardsDecoded(
      std::optional<std::vector<::Quillarc::PacksGuaranteedCardRewards>> value) {
    m_guaranteedCardRewardsDecoded = std::move(value);
  }
  const std::optional<std::vector<::Quillarc::PacksRolledCardRewards>>& RolledCardRewardsDecoded() const {
    return m_rolledCardRewardsDecoded;
  }
  void SetRolledCardRewardsDecoded(std::optional<std::vector<::Quillarc::PacksRolledCardRewards>> value) {
    m_rolledCardRewardsDecoded = std::move(value);
  }
  std::int32_t MaxDuplicates() const override { return m_maxDuplicates; }
  void SetMaxDuplicates(std::int32_t value) { m_maxDuplicates = value; }
  const std::optional<std::string>& RolledCardPoolLimitsId() const override {
    return m_rolledCardPoolLimitsId;
  }
  void SetRolledCardPoolLimitsId(std::optional<std::string> value) {
    m_rolledCardPoolLimitsId = std::move(value);
  }
  const std::optional<std::string>& UpgradedRarityRollId() const override { return m_upgradedRarityRollId; }
  void SetUpgradedRarityRollId(std::optional<std::string> value) {
    m_upgradedRarityRollId = std::move(value);
  }
  const std::optional<std::vector<std::string>>& ForcedCardsDecoded() const { return m_forcedCardsDecoded; }
  void SetForcedCardsDecoded(std::optional<std::vector<std::string>> value) {
    m_forcedCardsDecoded = std::move(value);
  }
  const std::optional<std::vector<std::string>>& MiscRewardsDecoded() const { return m_miscRewardsDecoded; }
  void SetMiscRewardsDecoded(std::optional<std::vector<std::string>> value) {
    m_miscRewardsDecoded = std::move(value);
  }

  Wire::ListView<IPacksGuaranteedCardRewards> GuaranteedCardRewards() const override {
    return Wire::ListOf<IPacksGuaranteedCardRewards>(m_guaranteedCardRewardsDecoded);
  }
  Wire::ListView<IPacksRolledCardRewards> RolledCardRewards() const override {
    return Wire::ListOf<IPacksRolledCardRewards>(m_rolledCardRewardsDecoded);
  }
  std::span<const std::string> ForcedCards() const override { return Wire::ViewOf(m_forcedCardsDecoded); }
  std::span<const std::string> MiscRewards() const override { return Wire::ViewOf(m_miscRewardsDecoded); }

  static const Wire::Fields<PacksOpenPack> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PacksGuaranteedCardRewards>> m_guaranteedCardRewardsDecoded;
  std::optional<std::vector<::Quillarc::PacksRolledCardRewards>> m_rolledCardRewardsDecoded;
  std::int32_t m_maxDuplicates{};
  std::optional<std::string> m_rolledCardPoolLimitsId;
  std::optional<std::string> m_upgradedRarityRollId;
  std::optional<std::vector<std::string>> m_forcedCardsDecoded;
  std::optional<std::vector<std::string>> m_miscRewardsDecoded;
};

class IPacksOpenConfig : public IWireMessage {
 public:
  virtual Wire::MapView<IPacksOpenPack> Packs() const = 0;
};

class PacksOpenConfig final : public Wire::Message<PacksOpenConfig, IPacksOpenConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::PacksOpenPack>>& PacksDecoded() const {
    return m_packsDecoded;
  }
  void SetPacksDecoded(std::optional<Wire::OrderedMap<::Quillarc::PacksOpenPack>> value) {
    m_packsDecoded = std::move(value);
  }

  Wire::MapView<IPacksOpenPack> Packs() const override { return Wire::MapOf<IPacksOpenPack>(m_packsDecoded); }

  static const Wire::Fields<PacksOpenConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::PacksOpenPack>> m_packsDecoded;
};

class IPacksLimitPool : public IWireMessage {
 public:
  virtual std::span<const std::string> CardPools() const = 0;
  virtual std::int32_t Limit() const = 0;
};

class PacksLimitPool final : public Wire::Message<PacksLimitPool, IPacksLimitPool> {
 public:
  const std::optional<std::vector<std::string>>& CardPoolsDecoded() const { return m_cardPoolsDecoded; }
  void SetCardPoolsDecoded(std::optional<std::vector<std::string>> value) {
    m_cardPoolsDecoded = std::move(value);
  }
  std::int32_t Limit() const override { return m_limit; }
  void SetLimit(std::int32_t value) { m_limit = value; }

  std::span<const std::string> CardPools() const override { return Wire::ViewOf(m_cardPoolsDecoded); }

  static const Wire::Fields<PacksLimitPool> WireFields;

 private:
  std::optional<std::vector<std::string>> m_cardPoolsDecoded;
  std::int32_t m_limit{};
};

class ICardPoolLimits : public IWireMessage {
 public:
  virtual Wire::ListView<IPacksLimitPool> LimitPools() const = 0;
};

class CardPoolLimits final : public Wire::Message<CardPoolLimits, ICardPoolLimits> {
 public:
  const std::optional<std::vector<::Quillarc::PacksLimitPool>>& LimitPoolsDecoded() const {
    return m_limitPoolsDecoded;
  }
  void SetLimitPoolsDecoded(std::optional<std::vector<::Quillarc::PacksLimitPool>> value) {
    m_limitPoolsDecoded = std::move(value);
  }

  Wire::ListView<IPacksLimitPool> LimitPools() const override {
    return Wire::ListOf<IPacksLimitPool>(m_limitPoolsDecoded);
  }

  static const Wire::Fields<CardPoolLimits> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PacksLimitPool>> m_limitPoolsDecoded;
};

class IPacksCardPoolLimitsConfig : public IWireMessage {
 public:
  virtual Wire::MapView<ICardPoolLimits> CardPoolLimits() const = 0;
};

class PacksCardPoolLimitsConfig final
    : public Wire::Message<PacksCardPoolLimitsConfig, IPacksCardPoolLimitsConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardPoolLimits>>& CardPoolLimitsDecoded() const {
    return m_cardPoolLimitsDecoded;
  }
  void SetCardPoolLimitsDecoded(std::optional<Wire::OrderedMap<::Quillarc::CardPoolLimits>> value) {
    m_cardPoolLimitsDecoded = std::move(value);
  }

  Wire::MapView<ICardPoolLimits> CardPoolLimits() const override {
    return Wire::MapOf<ICardPoolLimits>(m_cardPoolLimitsDecoded);
  }

  static const Wire::Fields<PacksCardPoolLimitsConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardPoolLimits>> m_cardPoolLimitsDecoded;
};

class IPackUpgradedRarityPool : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UpgradedRarity() const = 0;
  virtual float Chance() const = 0;
  virtual std::span<const std::string> UpgradableRarities() const = 0;
};

class PackUpgradedRarityPool final : public Wire::Message<PackUpgradedRarityPool, IPackUpgradedRarityPool> {
 public:
  const std::optional<std::string>& UpgradedRarity() const override { return m_upgradedRarity; }
  void SetUpgradedRarity(std::optional<std::string> value) { m_upgradedRarity = std::move(value); }
  float Chance() const override { return m_chance; }
  void SetChance(float value) { m_chance = value; }
  const std::optional<std::vector<std::string>>& UpgradableRaritiesDecoded() const {
    return m_upgradableRaritiesDecoded;
  }
  void SetUpgradableRaritiesDecoded(std::optional<std::vector<std::string>> value) {
    m_upgradableRaritiesDecoded = std::move(value);
  }

  std::span<const std::string> UpgradableRarities() const override {
    return Wire::ViewOf(m_upgradableRaritiesDecoded);
  }

  static const Wire::Fields<PackUpgradedRarityPool> WireFields;

 private:
  std::optional<std::string> m_upgradedRarity;
  float m_chance{};
  std::optional<std::vector<std::string>> m_upgradableRaritiesDecoded;
};

class IPacksUpgradedRarityRollSet : public IWireMessage {
 public:
  virtual Wire::ListView<IPackUpgradedRarityPool> UpgradePools() const = 0;
};

class PacksUpgradedRarityRollSet final
    : public Wire::Message<PacksUpgradedRarityRollSet, IPacksUpgradedRarityRollSet> {
 public:
  const std::optional<std::vector<::Quillarc::PackUpgradedRarityPool>>& UpgradePoolsDecoded() const {
    return m_upgradePoolsDecoded;
  }
  void SetUpgradePoolsDecoded(std::optional<std::vector<::Quillarc::PackUpgradedRarityPool>> value) {
    m_upgradePoolsDecoded = std::move(value);
  }

  Wire::ListView<IPackUpgradedRarityPool> UpgradePools() const override {
    return Wire::ListOf<IPackUpgradedRarityPool>(m_upgradePoolsDecoded);
  }

  static const Wire::Fields<PacksUpgradedRarityRollSet> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PackUpgradedRarityPool>> m_upgradePoolsDecoded;
};

class IPacksUpgradedRarityRolls : public IWireMessage {
 public:
  virtual Wire::ListView<IPacksUpgradedRarityRollSet> UpgradedRarityRollSets() const = 0;
};

class PacksUpgradedRarityRolls final
    : public Wire::Message<PacksUpgradedRarityRolls, IPacksUpgradedRarityRolls> {
 public:
  const std::optional<std::vector<::Quillarc::PacksUpgradedRarityRollSet>>& UpgradedRarityRollSetsDecoded()
      const {
    return m_upgradedRarityRollSetsDecoded;
  }
  void SetUpgradedRarityRollSetsDecoded(
      std::optional<std::vector<::Quillarc::PacksUpgradedRarityRollSet>> value) {
    m_upgradedRarityRollSetsDecoded = std::move(value);
  }

  Wire::ListView<IPacksUpgradedRarityRollSet> UpgradedRarityRollSets() const override {
    return Wire::ListOf<IPacksUpgradedRarityRollSet>(m_upgradedRarityRollSetsDecoded);
  }

  static const Wire::Fields<PacksUpgradedRarityRolls> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PacksUpgradedRarityRollSet>> m_upgradedRarityRollSetsDecoded;
};

class IPacksUpgradedRarityRollConfig : public IWireMessage {
 public:
  virtual Wire::MapView<IPacksUpgradedRarityRolls> UpgradedRarityRolls() const = 0;
};

class PacksUpgradedRarityRollConfig final
    : public Wire::Message<PacksUpgradedRarityRollConfig, IPacksUpgradedRarityRollConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::PacksUpgradedRarityRolls>>& UpgradedRarityRollsDecoded()
      const {
    return m_upgradedRarityRollsDecoded;
  }
  void SetUpgradedRarityRollsDecoded(
      std::optional<Wire::OrderedMap<::Quillarc::PacksUpgradedRarityRolls>> value) {
    m_upgradedRarityRollsDecoded = std::move(value);
  }

  Wire::MapView<IPacksUpgradedRarityRolls> UpgradedRarityRolls() const override {
    return Wire::MapOf<IPacksUpgradedRarityRolls>(m_upgradedRarityRollsDecoded);
  }

  static const Wire::Fields<PacksUpgradedRarityRollConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::PacksUpgradedRarityRolls>> m_upgradedRarityRollsDecoded;
};

class ICardsCrushReward : public IWireMessage {
 public:
  virtual std::int64_t Count() const = 0;
  virtual std::int32_t Chance() const = 0;
};

class CardsCrushReward final : public Wire::Message<CardsCrushReward, ICardsCrushReward> {
 public:
  const std::optional<std::string>& CountDecoded() const { return m_countDecoded; }
  void SetCountDecoded(std::optional<std::string> value) { m_countDecoded = std::move(value); }
  std::int32_t Chance() const override { return m_chance; }
  void SetChance(std::int32_t value) { m_chance = value; }

  std::int64_t Count() const override { return Wire::ParseInt64View(m_countDecoded); }

  static const Wire::Fields<CardsCrushReward> WireFields;

 private:
  std::optional<std::string> m_countDecoded;
  std::int32_t m_chance{};
};

class ICardsCrushRarity : public IWireMessage {
 public:
  virtual Wire::MapView<ICardsCrushReward> Rewards() const = 0;
};

class CardsCrushRarity final : public Wire::Message<CardsCrushRarity, ICardsCrushRarity> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardsCrushReward>>& RewardsDecoded() const {
    return m_rewardsDecoded;
  }
  void SetRewardsDecoded(std::optional<Wire::OrderedMap<::Quillarc::CardsCrushReward>> value) {
    m_rewardsDecoded = std::move(value);
  }

  Wire::MapView<ICardsCrushReward> Rewards() const override {
    return Wire::MapOf<ICardsCrushReward>(m_rewardsDecoded);
  }

  static const Wire::Fields<CardsCrushRarity> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardsCrushReward>> m_rewardsDecoded;
};

class ICardsCrushConfig : public IWireMessage {
 public:
  virtual Wire::MapView<ICardsCrushRarity> Rarities() const = 0;
};

class CardsCrushConfig final : public Wire::Message<CardsCrushConfig, ICardsCrushConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardsCrushRarity>>& RaritiesDecoded() const {
    return m_raritiesDecoded;
  }
  void SetRaritiesDecoded(std::optional<Wire::OrderedMap<::Quillarc::CardsCrushRarity>> value) {
    m_raritiesDecoded = std::move(value);
  }

  Wire::MapView<ICardsCrushRarity> Rarities() const override {
    return Wire::MapOf<ICardsCrushRarity>(m_raritiesDecoded);
  }

  static const Wire::Fields<CardsCrushConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardsCrushRarity>> m_raritiesDecoded;
};

class ICardsForgeAcceptedRarities : public IWireMessage {
 public:
  virtual std::span<const std::string> AcceptedRarities() const = 0;
};

class CardsForgeAcceptedRarities final
    : public Wire::Message<CardsForgeAcceptedRarities, ICardsForgeAcceptedRarities> {
 public:
  const std::optional<std::vector<std::string>>& AcceptedRaritiesDecoded() const {
    return m_acceptedRaritiesDecoded;
  }
  void SetAcceptedRaritiesDecoded(std::optional<std::vector<std::string>> value) {
    m_acceptedRaritiesDecoded = std::move(value);
  }

  std::span<const std::string> AcceptedRarities() const override {
    return Wire::ViewOf(m_acceptedRaritiesDecoded);
  }

  static const Wire::Fields<CardsForgeAcceptedRarities> WireFields;

 private:
  std::optional<std::vector<std::string>> m_acceptedRaritiesDecoded;
};

class ICardsForgeConfig : public IWireMessage {
 public:
  virtual Wire::MapView<ICardsForgeAcceptedRarities> StartingRarities() const = 0;
};

class CardsForgeConfig final : public Wire::Message<CardsForgeConfig, ICardsForgeConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardsForgeAcceptedRarities>>& StartingRaritiesDecoded()
      const {
    return m_startingRaritiesDecoded;
  }
  void SetStartingRaritiesDecoded(
      std::optional<Wire::OrderedMap<::Quillarc::CardsForgeAcceptedRarities>> value) {
    m_startingRaritiesDecoded = std::move(value);
  }

  Wire::MapView<ICardsForgeAcceptedRarities> StartingRarities() const override {
    return Wire::MapOf<ICardsForgeAcceptedRarities>(m_startingRaritiesDecoded);
  }

  static const Wire::Fields<CardsForgeConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardsForgeAcceptedRarities>> m_startingRaritiesDecoded;
};

class ICardsUpgradeRequirements : public IWireMessage {
 public:
  virtual std::int32_t CardCopies() const = 0;
  virtual const Wire::OrderedMap<std::string>& Currencies() const = 0;
};

class CardsUpgradeRequirements final
    : public Wire::Message<CardsUpgradeRequirements, ICardsUpgradeRequirements> {
 public:
  std::int32_t CardCopies() const override { return m_cardCopies; }
  void SetCardCopies(std::int32_t value) { m_cardCopies = value; }
  const std::optional<Wire::OrderedMap<std::string>>& CurrenciesDecoded() const {
    return m_currenciesDecoded;
  }
  void SetCurrenciesDecoded(std::optional<Wire::OrderedMap<std::string>> value) {
    m_currenciesDecoded = std::move(value);
  }

  const Wire::OrderedMap<std::string>& Currencies() const override {
    return Wire::MapViewOf(m_currenciesDecoded);
  }

  static const Wire::Fields<CardsUpgradeRequirements> WireFields;

 private:
  std::int32_t m_cardCopies{};
  std::optional<Wire::OrderedMap<std::string>> m_currenciesDecoded;
};

class ICardsUpgradeToRarity : public IWireMessage {
 public:
  virtual const ICardsUpgradeRequirements* Requirements() const = 0;
  virtual const Wire::OrderedMap<std::string>& Rewards() const = 0;
};

class CardsUpgradeToRarity final : public Wire::Message<CardsUpgradeToRarity, ICardsUpgradeToRarity> {
 public:
  const std::optional<::Quillarc::CardsUpgradeRequirements>& RequirementsDecoded() const {
    return m_requirementsDecoded;
  }
  void SetRequirementsDecoded(std::optional<::Quillarc::CardsUpgradeRequirements> value) {
    m_requirementsDecoded = std::move(value);
  }
  const std::optional<Wire::OrderedMap<std::string>>& RewardsDecoded() const { return m_rewardsDecoded; }
  void SetRewardsDecoded(std::optional<Wire::OrderedMap<std::string>> value) {
    m_rewardsDecoded = std::move(value);
  }

  const ICardsUpgradeRequirements* Requirements() const override {
    return Wire::NestedOf<ICardsUpgradeRequirements>(m_requirementsDecoded);
  }
  const Wire::OrderedMap<std::string>& Rewards() const override { return Wire::MapViewOf(m_rewardsDecoded); }

  static const Wire::Fields<CardsUpgradeToRarity> WireFields;

 private:
  std::optional<::Quillarc::CardsUpgradeRequirements> m_requirementsDecoded;
  std::optional<Wire::OrderedMap<std::string>> m_rewardsDecoded;
};

class ICardsUpgradeFromRarity : public IWireMessage {
 public:
  virtual Wire::MapView<ICardsUpgradeToRarity> ToRarities() const = 0;
};

class CardsUpgradeFromRarity final : public Wire::Message<CardsUpgradeFromRarity, ICardsUpgradeFromRarity> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeToRarity>>& ToRaritiesDecoded() const {
    return m_toRaritiesDecoded;
  }
  void SetToRaritiesDecoded(std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeToRarity>> value) {
    m_toRaritiesDecoded = std::move(value);
  }

  Wire::MapView<ICardsUpgradeToRarity> ToRarities() const override {
    return Wire::MapOf<ICardsUpgradeToRarity>(m_toRaritiesDecoded);
  }

  static const Wire::Fields<CardsUpgradeFromRarity> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeToRarity>> m_toRaritiesDecoded;
};

class ICardsUpgradeConfig : public IWireMessage {
 public:
  virtual Wire::MapView<ICardsUpgradeFromRarity> FromRarities() const = 0;
};

class CardsUpgradeConfig final : public Wire::Message<CardsUpgradeConfig, ICardsUpgradeConfig> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeFromRarity>>& FromRaritiesDecoded() const {
    return m_fromRaritiesDecoded;
  }
  void SetFromRaritiesDecoded(std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeFromRarity>> value) {
    m_fromRaritiesDecoded = std::move(value);
  }

  Wire::MapView<ICardsUpgradeFromRarity> FromRarities() const override {
    return Wire::MapOf<ICardsUpgradeFromRarity>(m_fromRaritiesDecoded);
  }

  static const Wire::Fields<CardsUpgradeConfig> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::CardsUpgradeFromRarity>> m_fromRaritiesDecoded;
};

class ICardSystemConfigResponse : public IWireMessage {
 public:
  virtual const IPacksOpenConfig* PacksOpenConfig() const = 0;
  virtual const IPacksCardPoolLimitsConfig* PacksCardPoolLimitsConfig() const = 0;
  virtual const IPacksUpgradedRarityRollConfig* PacksUpgradedRarityRollConfig() const = 0;
  virtual const ICardsCrushConfig* CardsCrushConfig() const = 0;
  virtual const ICardsForgeConfig* CardsForgeConfig() const = 0;
  virtual const ICardsUpgradeConfig* CardsUpgradeConfig() const = 0;
};

class CardSystemConfigResponse final
    : public Wire::Message<CardSystemConfigResponse, ICardSystemConfigResponse> {
 public:
  const std::optional<::Quillarc::PacksOpenConfig>& PacksOpenConfigDecoded() const {
    return m_packsOpenConfigDecoded;
  }
  void SetPacksOpenConfigDecoded(std::optional<::Quillarc::PacksOpenConfig> value) {
    m_packsOpenConfigDecoded = std::move(value);
  }
  const std::optional<::Quillarc::PacksCardPoolLimitsConfig>& PacksCardPoolLimitsConfigDecoded() const {
    return m_packsCardPoolLimitsConfigDecoded;
  }
  void SetPacksCardPoolLimitsConfigDecoded(std::optional<::Quillarc::PacksCardPoolLimitsConfig> value) {
    m_packsCardPoolLimitsConfigDecoded = std::move(value);
  }
  const std::optional<::Quillarc::PacksUpgradedRarityRollConfig>& PacksUpgradedRarityRollConfigDecoded()
      const {
    return m_packsUpgradedRarityRollConfigDecoded;
  }
  void SetPacksUpgradedRarityRollConfigDecoded(
      std::optional<::Quillarc::PacksUpgradedRarityRollConfig> value) {
    m_packsUpgradedRarityRollConfigDecoded = std::move(value);
  }
  const std::optional<::Quillarc::CardsCrushConfig>& CardsCrushConfigDecoded() const {
    return m_cardsCrushConfigDecoded;
  }
  void SetCardsCrushConfigDecoded(std::optional<::Quillarc::CardsCrushConfig> value) {
    m_cardsCrushConfigDecoded = std::move(value);
  }
  const std::optional<::Quillarc::CardsForgeConfig>& CardsForgeConfigDecoded() const {
    return m_cardsForgeConfigDecoded;
  }
  void SetCardsForgeConfigDecoded(std::optional<::Quillarc::CardsForgeConfig> value) {
    m_cardsForgeConfigDecoded = std::move(value);
  }
  const std::optional<::Quillarc::CardsUpgradeConfig>& CardsUpgradeConfigDecoded() const {
    return m_cardsUpgradeConfigDecoded;
  }
  void SetCardsUpgradeConfigDecoded(std::optional<::Quillarc::CardsUpgradeConfig> value) {
    m_cardsUpgradeConfigDecoded = std::move(value);
  }

  const IPacksOpenConfig* PacksOpenConfig() const override {
    return Wire::NestedOf<IPacksOpenConfig>(m_packsOpenConfigDecoded);
  }
  const IPacksCardPoolLimitsConfig* PacksCardPoolLimitsConfig() const override {
    return Wire::NestedOf<IPacksCardPoolLimitsConfig>(m_packsCardPoolLimitsConfigDecoded);
  }
  const IPacksUpgradedRarityRollConfig* PacksUpgradedRarityRollConfig() const override {
    return Wire::NestedOf<IPacksUpgradedRarityRollConfig>(m_packsUpgradedRarityRollConfigDecoded);
  }
  const ICardsCrushConfig* CardsCrushConfig() const override {
    return Wire::NestedOf<ICardsCrushConfig>(m_cardsCrushConfigDecoded);
  }
  const ICardsForgeConfig* CardsForgeConfig() const override {
    return Wire::NestedOf<ICardsForgeConfig>(m_cardsForgeConfigDecoded);
  }
  const ICardsUpgradeConfig* CardsUpgradeConfig() const override {
    return Wire::NestedOf<ICardsUpgradeConfig>(m_cardsUpgradeConfigDecoded);
  }

  static const Wire::Fields<CardSystemConfigResponse> WireFields;

 private:
  std::optional<::Quillarc::PacksOpenConfig> m_packsOpenConfigDecoded;
  std::optional<::Quillarc::PacksCardPoolLimitsConfig> m_packsCardPoolLimitsConfigDecoded;
  std::optional<::Quillarc::PacksUpgradedRarityRollConfig> m_packsUpgradedRarityRollConfigDecoded;
  std::optional<::Quillarc::CardsCrushConfig> m_cardsCrushConfigDecoded;
  std::optional<::Quillarc::CardsForgeConfig> m_cardsForgeConfigDecoded;
  std::optional<::Quillarc::CardsUpgradeConfig> m_cardsUpgradeConfigDecoded;
};

class ICardsOpenPackPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PackInstanceId() const = 0;
};

class CardsOpenPackPayload final : public Wire::Message<CardsOpenPackPayload, ICardsOpenPackPayload> {
 public:
  const std::optional<std::string>& PackInstanceId() const override { return m_packInstanceId; }
  void SetPackInstanceId(std::optional<std::string> value) { m_packInstanceId = std::move(value); }

  static const Wire::Fields<CardsOpenPackPayload> WireFields;

 private:
  std::optional<std::string> m_packInstanceId;
};

class ICardsCardPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& CardInstanceId() const = 0;
};

class CardsCardPayload final : public Wire::Message<CardsCardPayload, ICardsCardPayload> {
 public:
  const std::optional<std::string>& CardInstanceId() const override { return m_cardInstanceId; }
  void SetCardInstanceId(std::optional<std::string> value) { m_cardInstanceId = std::move(value); }

  static const Wire::Fields<CardsCardPayload> WireFields;

 private:
  std::optional<std::string> m_cardInstanceId;
};

class ICardsUpgradeCardPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& CardInstanceId() const = 0;
  virtual const std::optional<std::string>& ToRarity() const = 0;
  virtual std::span<const std::string> AdditionalCopiesInstanceIds() const = 0;
};

class CardsUpgradeCardPayload final
    : public Wire::Message<CardsUpgradeCardPayload, ICardsUpgradeCardPayload> {
 public:
  const std::optional<std::string>& CardInstanceId() const override { return m_cardInstanceId; }
  void SetCardInstanceId(std::optional<std::string> value) { m_cardInstanceId = std::move(value); }
  const std::optional<std::string>& ToRarity() const override { return m_toRarity; }
  void SetToRarity(std::optional<std::string> value) { m_toRarity = std::move(value); }
  const std::optional<std::vector<std::string>>& AdditionalCopiesInstanceIdsDecoded() const {
    return m_additionalCopiesInstanceIdsDecoded;
  }
  void SetAdditionalCopiesInstanceIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_additionalCopiesInstanceIdsDecoded = std::move(value);
  }

  std::span<const std::string> AdditionalCopiesInstanceIds() const override {
    return Wire::ViewOf(m_additionalCopiesInstanceIdsDecoded);
  }

  static const Wire::Fields<CardsUpgradeCardPayload> WireFields;

 private:
  std::optional<std::string> m_cardInstanceId;
  std::optional<std::string> m_toRarity;
  std::optional<std::vector<std::string>> m_additionalCopiesInstanceIdsDecoded;
};

class ICardsDebugUpgradeCardPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& CardInstanceId() const = 0;
  virtual const std::optional<std::string>& ToRarity() const = 0;
};

class CardsDebugUpgradeCardPayload final
    : public Wire::Message<CardsDebugUpgradeCardPayload, ICardsDebugUpgradeCardPayload> {
 public:
  const std::optional<std::string>& CardInstanceId() const override { return m_cardInstanceId; }
  void SetCardInstanceId(std::optional<std::string> value) { m_cardInstanceId = std::move(value); }
  const std::optional<std::string>& ToRarity() const override { return m_toRarity; }
  void SetToRarity(std::optional<std::string> value) { m_toRarity = std::move(value); }

  static const Wire::Fields<CardsDebugUpgradeCardPayload> WireFields;

 private:
  std::optional<std::string> m_cardInstanceId;
  std::optional<std::string> m_toRarity;
};

}  // namespace Quillarc
