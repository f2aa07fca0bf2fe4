#pragma once
// A reward package of the back-end's answers as the claim record the services hand on: its
// four maps as they came, absent ones empty.

#include <memory>
#include <string>

#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/protocol/messages/RewardPackageResponse.hpp"

namespace Quillarc::Providers::HeroicLabs::Services {

std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse> ClaimedRewardFrom(
    std::string claimId, const IRewardPackageResponse& package);

}  // namespace Quillarc::Providers::HeroicLabs::Services
