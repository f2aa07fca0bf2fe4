#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"

namespace Quillarc::Framework::Systems::Rewards {

std::optional<ClaimedRewardResponse::CountMap> ClaimedRewardResponse::RewardedCurrenciesAndItems() const {
  CountMap merged;
  for (const auto* source : {&m_rewardedCurrencies, &m_rewardedItemIds})
    if (*source)
      for (const auto& [id, count] : **source) merged.Set(id, count);
  if (merged.empty()) return std::nullopt;
  return merged;
}

std::int32_t ClaimedRewardResponse::TotalRewardTypes() const {
  std::size_t total = 0;
  for (const auto* source : {&m_rewardedCurrencies, &m_rewardedItemIds, &m_rewardedCustomRewards})
    if (*source) total += (*source)->size();
  return static_cast<std::int32_t>(total);
}

bool ClaimedRewardResponse::HasCustomReward(CustomReward reward, std::int64_t& amount) const {
  amount = 0;
  if (!m_rewardedCustomRewards) return false;
  const std::int64_t* found = m_rewardedCustomRewards->Get(Platform::EnumName(reward));
  if (!found) return false;
  amount = *found;
  return true;
}

}  // namespace Quillarc::Framework::Systems::Rewards
