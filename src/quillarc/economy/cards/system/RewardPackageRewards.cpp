#include "quillarc/economy/cards/system/RewardPackageRewards.hpp"

namespace Quillarc::Providers::HeroicLabs::Services {

namespace {

template <typename V>
Economy::OrderedMap<V> Copied(const Wire::OrderedMap<V>& pairs) {
  Economy::OrderedMap<V> map;
  for (const auto& [key, value] : pairs) map.Set(key, value);
  return map;
}

}  // namespace

std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse> ClaimedRewardFrom(
    std::string claimId, const IRewardPackageResponse& package) {
  return std::make_shared<const Framework::Systems::Rewards::ClaimedRewardResponse>(
      std::move(claimId), Copied(package.Currencies()), Copied(package.Items()), Copied(package.ItemInstances()),
      Copied(package.CustomRewards()));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services
