/*
 * Builds a claim record by copying the package's four maps entry by entry, so the record holds its
 * own maps and the package is only read.
 */
#include "quillarc/economy/cards/system/RewardPackageRewards.hpp"

namespace Quillarc::Providers::HeroicLabs::Services {

namespace {

using Framework::Systems::Rewards::ClaimedRewardResponse;

// To is named by the caller and V is deduced; each value converts implicitly to To as it is set.
template <typename To, typename V>
Economy::OrderedMap<To> Copied(const Wire::OrderedMap<V>& pairs) {
  Economy::OrderedMap<To> map;
  for (const auto& [key, value] : pairs) map.Set(key, value);
  return map;
}

}  // namespace

std::shared_ptr<const ClaimedRewardResponse> ClaimedRewardFrom(std::string claimId, const IRewardPackageResponse& package) {
  using Count = ClaimedRewardResponse::CountMap::mapped_type;
  // Arguments are matched by position. Currencies, items and custom rewards share one map type, so
  // swapping them would still compile.
  return std::make_shared<const ClaimedRewardResponse>(std::move(claimId), Copied<Count>(package.Currencies()),
                                                       Copied<Count>(package.Items()),
                                                       Copied<std::string>(package.ItemInstances()),
                                                       Copied<Count>(package.CustomRewards()));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services
