#pragma once
// What one claim granted: a card action, the daily reward, an engagement task's reward, a
// season-pass or challenge claim. Shared read-only by everyone it is handed to.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Framework::Systems::Rewards {

class ClaimedRewardResponse {
 public:
  using CountMap = ::Quillarc::Economy::OrderedMap<std::int32_t>;
  using InstanceMap = ::Quillarc::Economy::OrderedMap<std::string>;  // instance id -> item id

  AERORIG_NESTED_ENUM(CustomReward, std::int32_t, (SeasonPass_XP, 0));

  ClaimedRewardResponse() = default;
  ClaimedRewardResponse(std::string claimId, std::optional<CountMap> newCurrencies, std::optional<CountMap> newItemIds,
                        std::optional<InstanceMap> newItemInstanceIds, std::optional<CountMap> newCustomRewards)
      : m_claimId(std::move(claimId)),
        m_rewardedCurrencies(std::move(newCurrencies)),
        m_rewardedItemIds(std::move(newItemIds)),
        m_rewardedItemInstanceIds(std::move(newItemInstanceIds)),
        m_rewardedCustomRewards(std::move(newCustomRewards)) {}

  const std::string& ClaimId() const noexcept { return m_claimId; }
  const std::optional<CountMap>& RewardedCurrencies() const noexcept { return m_rewardedCurrencies; }
  const std::optional<CountMap>& RewardedItemIds() const noexcept { return m_rewardedItemIds; }
  const std::optional<InstanceMap>& RewardedItemInstanceIds() const noexcept { return m_rewardedItemInstanceIds; }
  const std::optional<CountMap>& RewardedCustomRewards() const noexcept { return m_rewardedCustomRewards; }

  // The currencies, then the items; none when both hold nothing.
  std::optional<CountMap> RewardedCurrenciesAndItems() const {
    CountMap merged;
    for (const auto* source : {&m_rewardedCurrencies, &m_rewardedItemIds})
      if (*source)
        for (const auto& [id, count] : **source) merged.Set(id, count);
    if (merged.empty()) return std::nullopt;
    return merged;
  }

 private:
  std::string m_claimId;
  std::optional<CountMap> m_rewardedCurrencies;
  std::optional<CountMap> m_rewardedItemIds;
  std::optional<InstanceMap> m_rewardedItemInstanceIds;
  std::optional<CountMap> m_rewardedCustomRewards;
};

}  // namespace Quillarc::Framework::Systems::Rewards
