#include "quillarc/protocol/messages/RewardPackageResponse.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<RewardPackageResponse> RewardPackageResponse::WireFields{
    Wire::Member<&RewardPackageResponse::m_currenciesDecoded>("currencies", "Currencies"),
    Wire::Member<&RewardPackageResponse::m_itemsDecoded>("items", "Items"),
    Wire::Member<&RewardPackageResponse::m_itemInstancesDecoded>("itemInstances", "ItemInstances"),
    Wire::Member<&RewardPackageResponse::m_customRewardsDecoded>("customRewards", "CustomRewards"),
};

}  // namespace Quillarc
