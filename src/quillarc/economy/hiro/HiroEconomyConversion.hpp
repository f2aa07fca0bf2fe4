#pragma once
// The meta-game economy's store items, available rewards and purchase acknowledgements in the
// services layer's records.

#include <memory>

#include "platform/backend/metagame/EconomyTypes.hpp"
#include "quillarc/economy/economy/EconomyRecords.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

// No description gives a record with both contents null, every number 0 and no team reward.
std::shared_ptr<const Framework::Systems::Economy::Rewards::EconomyAvailableRewards> ConvertAvailableRewards(
    const std::optional<Platform::MetaGame::AvailableRewards>& rewards);

std::shared_ptr<const Framework::Systems::Economy::EconomyStoreItem> ConvertStoreItem(
    const Platform::MetaGame::StoreItem& item);

// Throws std::invalid_argument when the wallet after the purchase holds an amount that is no
// whole number.
std::shared_ptr<const Framework::Systems::Economy::EconomyPurchaseAck> ConvertPurchaseAck(
    const Platform::MetaGame::PurchaseAck& ack);

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
