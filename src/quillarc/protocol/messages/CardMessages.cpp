#include "quillarc/protocol/messages/CardMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<PacksGuaranteedCardRewards> PacksGuaranteedCardRewards::WireFields{
    Wire::Member<&PacksGuaranteedCardRewards::m_cardPoolDecoded>("cardPool", "CardPool"),
    Wire::Member<&PacksGuaranteedCardRewards::m_count>("count", "Count"),
};

const Wire::Fields<PacksCardPool> PacksCardPool::WireFields{
    Wire::Member<&PacksCardPool::m_cardPoolsDecoded>("cardPools", "CardPools"),
    Wire::Member<&PacksCardPool::m_chance>("chance", "Chance"),
};

const Wire::Fields<PacksRolledCardRewards> PacksRolledCardRewards::WireFields{
    Wire::Member<&PacksRolledCardRewards::m_cardPoolsDecoded>("cardPools", "CardPools"),
    Wire::Member<&PacksRolledCardRewards::m_rolls>("rolls", "Rolls"),
};

const Wire::Fields<PacksOpenPack> PacksOpenPack::WireFields{
    Wire::Member<&PacksOpenPack::m_guaranteedCardRewardsDecoded>("guaranteedCardRewards",
                                                                 "GuaranteedCardRewards"),
    Wire::Member<&PacksOpenPack::m_rolledCardRewardsDecoded>("rolledCardRewards", "RolledCardRewards"),
    Wire::Member<&PacksOpenPack::m_maxDuplicates>("maxDuplicates", "MaxDuplicates"),
    Wire::Member<&PacksOpenPack::m_rolledCardPoolLimitsId>("rolledCardPoolLimitsId",
                                                           "RolledCardPoolLimitsId"),
    Wire::Member<&PacksOpenPack::m_upgradedRarityRollId>("UpgradedRarityRollId", "UpgradedRarityRollId"),
    Wire::Member<&PacksOpenPack::m_forcedCardsDecoded>("forcedCards", "ForcedCards"),
    Wire::Member<&PacksOpenPack::m_miscRewardsDecoded>("miscRewards", "MiscRewards"),
};

const Wire::Fields<PacksOpenConfig> PacksOpenConfig::WireFields{
    Wire::Member<&PacksOpenConfig::m_packsDecoded>("packs", "Packs"),
};

const Wire::Fields<PacksLimitPool> PacksLimitPool::WireFields{
    Wire::Member<&PacksLimitPool::m_cardPoolsDecoded>("cardPools", "CardPools"),
    Wire::Member<&PacksLimitPool::m_limit>("limit", "Limit"),
};

const Wire::Fields<CardPoolLimits> CardPoolLimits::WireFields{
    Wire::Member<&CardPoolLimits::m_limitPoolsDecoded>("limitPools", "LimitPools"),
};

const Wire::Fields<PacksCardPoolLimitsConfig> PacksCardPoolLimitsConfig::WireFields{
    Wire::Member<&PacksCardPoolLimitsConfig::m_cardPoolLimitsDecoded>("cardPoolLimits", "CardPoolLimits"),
};

const Wire::Fields<PackUpgradedRarityPool> PackUpgradedRarityPool::WireFields{
    Wire::Member<&PackUpgradedRarityPool::m_upgradedRarity>("upgradedRarity", "UpgradedRarity"),
    Wire::Member<&PackUpgradedRarityPool::m_chance>("chance", "Chance"),
    Wire::Member<&PackUpgradedRarityPool::m_upgradableRaritiesDecoded>("upgradableRarities",
                                                                       "UpgradableRarities"),
};

const Wire::Fields<PacksUpgradedRarityRollSet> PacksUpgradedRarityRollSet::WireFields{
    Wire::Member<&PacksUpgradedRarityRollSet::m_upgradePoolsDecoded>("upgradePools", "UpgradePools"),
};

const Wire::Fields<PacksUpgradedRarityRolls> PacksUpgradedRarityRolls::WireFields{
    Wire::Member<&PacksUpgradedRarityRolls::m_upgradedRarityRollSetsDecoded>("upgradedRarityRollSets",
                                                                             "UpgradedRarityRollSets"),
};

const Wire::Fields<PacksUpgradedRarityRollConfig> PacksUpgradedRarityRollConfig::WireFields{
    Wire::Member<&PacksUpgradedRarityRollConfig::m_upgradedRarityRollsDecoded>("upgradedRarityRolls",
                                                                               "UpgradedRarityRolls"),
};

const Wire::Fields<CardsCrushReward> CardsCrushReward::WireFields{
    Wire::Decimal<&CardsCrushReward::m_countDecoded>("count", "Count"),
    Wire::Member<&CardsCrushReward::m_chance>("chance", "Chance"),
};

const Wire::Fields<CardsCrushRarity> CardsCrushRarity::WireFields{
    Wire::Member<&CardsCrushRarity::m_rewardsDecoded>("rewards", "Rewards"),
};

const Wire::Fields<CardsCrushConfig> CardsCrushConfig::WireFields{
    Wire::Member<&CardsCrushConfig::m_raritiesDecoded>("rarities", "Rarities"),
};

const Wire::Fields<CardsForgeAcceptedRarities> CardsForgeAcceptedRarities::WireFields{
    Wire::Member<&CardsForgeAcceptedRarities::m_acceptedRaritiesDecoded>("acceptedRarities",
                                                                         "AcceptedRarities"),
};

const Wire::Fields<CardsForgeConfig> CardsForgeConfig::WireFields{
    Wire::Member<&CardsForgeConfig::m_startingRaritiesDecoded>("startingRarities", "StartingRarities"),
};

const Wire::Fields<CardsUpgradeRequirements> CardsUpgradeRequirements::WireFields{
    Wire::Member<&CardsUpgradeRequirements::m_cardCopies>("cardCopies", "CardCopies"),
    Wire::Member<&CardsUpgradeRequirements::m_currenciesDecoded>("currencies", "Currencies"),
};

const Wire::Fields<CardsUpgradeToRarity> CardsUpgradeToRarity::WireFields{
    Wire::Member<&CardsUpgradeToRarity::m_requirementsDecoded>("requirements", "Requirements"),
    Wire::Member<&CardsUpgradeToRarity::m_rewardsDecoded>("rewards", "Rewards"),
};

const Wire::Fields<CardsUpgradeFromRarity> CardsUpgradeFromRarity::WireFields{
    Wire::Member<&CardsUpgradeFromRarity::m_toRaritiesDecoded>("toRarities", "ToRarities"),
};

const Wire::Fields<CardsUpgradeConfig> CardsUpgradeConfig::WireFields{
    Wire::Member<&CardsUpgradeConfig::m_fromRaritiesDecoded>("fromRarities", "FromRarities"),
};

const Wire::Fields<CardSystemConfigResponse> CardSystemConfigResponse::WireFields{
    Wire::Member<&CardSystemConfigResponse::m_packsOpenConfigDecoded>("packsOpenConfig", "PacksOpenConfig"),
    Wire::Member<&CardSystemConfigResponse::m_packsCardPoolLimitsConfigDecoded>("packsCardPoolLimitsConfig",
                                                                                "PacksCardPoolLimitsConfig"),
    Wire::Member<&CardSystemConfigResponse::m_packsUpgradedRarityRollConfigDecoded>(
        "packsUpgradedRarityRollConfig", "PacksUpgradedRarityRollConfig"),
    Wire::Member<&CardSystemConfigResponse::m_cardsCrushConfigDecoded>("cardsCrushConfig",
                                                                       "CardsCrushConfig"),
    Wire::Member<&CardSystemConfigResponse::m_cardsForgeConfigDecoded>("cardsForgeConfig",
                                                                       "CardsForgeConfig"),
    Wire::Member<&CardSystemConfigResponse::m_cardsUpgradeConfigDecoded>("cardsUpgradeConfig",
                                                                         "CardsUpgradeConfig"),
};

const Wire::Fields<CardsOpenPackPayload> CardsOpenPackPayload::WireFields{
    Wire::Member<&CardsOpenPackPayload::m_packInstanceId>("packInstanceId", "PackInstanceId"),
};

const Wire::Fields<CardsCardPayload> CardsCardPayload::WireFields{
    Wire::Member<&CardsCardPayload::m_cardInstanceId>("cardInstanceId", "CardInstanceId"),
};

const Wire::Fields<CardsUpgradeCardPayload> CardsUpgradeCardPayload::WireFields{
    Wire::Member<&CardsUpgradeCardPayload::m_cardInstanceId>("cardInstanceId", "CardInstanceId"),
    Wire::Member<&CardsUpgradeCardPayload::m_toRarity>("toRarity", "ToRarity"),
    Wire::Member<&CardsUpgradeCardPayload::m_additionalCopiesInstanceIdsDecoded>(
        "additionalCopiesInstanceIds", "AdditionalCopiesInstanceIds"),
};

const Wire::Fields<CardsDebugUpgradeCardPayload> CardsDebugUpgradeCardPayload::WireFields{
    Wire::Member<&CardsDebugUpgradeCardPayload::m_cardInstanceId>("cardInstanceId", "CardInstanceId"),
    Wire::Member<&CardsDebugUpgradeCardPayload::m_toRarity>("toRarity", "ToRarity"),
};

}  // namespace Quillarc
