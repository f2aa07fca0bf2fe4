#pragma once
// Which variant of the compact hub card fits the season's state; the card keeps one template
// per value, and the reward summary picks it.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::DataSources::SeasonPass {

AERORIG_ENUM(CompactViewType, std::int32_t, (ComingSoon, 0), (Upcoming, 1), (Expired, 2), (ExpiredNoRewards, 3),
             (Completed, 4), (NoUnclaimedRewards, 5), (PremiumNotOwned, 6), (ItemsToRedeemPremiumOwned, 7),
             (PremiumOwnedWithAdditional, 8), (UnclaimedRewardsPremiumNotOwned, 9), (UnclaimedRewardsPremiumOwned, 10),
             (UnclaimedRewardsPremiumOwnedWithAdditional, 11));

}  // namespace Quillarc::DataSources::SeasonPass
