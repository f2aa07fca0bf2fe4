#pragma once
// What one claim granted: card actions and the daily reward, tier task rewards, season-pass
// claims and challenge rewards all report their outcome in this record. Each map may be
// null (the producer had nothing of that kind), which differs from empty.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Framework::Systems::Rewards {

class ClaimedRewardResponse {
 public:
  // Amounts are 64-bit, as the back-end sends them.
  using CountMap = ::Quillarc::Economy::OrderedMap<std::int64_t>;
  using InstanceMap = ::Quillarc::Economy::OrderedMap<std::string>;

  // The names of the custom rewards; a value's name is its key in RewardedCustomRewards.
  AERORIG_NESTED_ENUM(CustomReward, std::int32_t, (SeasonPass_XP, 0));

  ClaimedRewardResponse() = default;
  ClaimedRewardResponse(std::string claimId, std::optional<CountMap> newCurrencies,
                        std::optional<CountMap> newItemIds, std::optional<InstanceMap> newItemInstanceIds,
                        std::optional<CountMap> newCustomRewards)
      : m_claimId(std::move(claimId)),
        m_rewardedCurrencies(std::move(newCurrencies)),
        m_rewardedItemIds(std::move(newItemIds)),
        m_rewardedItemInstanceIds(std::move(newItemInstanceIds)),
        m_rewardedCustomRewards(std::move(newCustomRewards)) {}

  const std::string& ClaimId() const noexcept { return m_claimId; }
  void SetClaimId(std::string claimId) { m_claimId = std::move(claimId); }
  const std::optional<CountMap>& RewardedCurrencies() const noexcept { return m_rewardedCurrencies; }
  void SetRewardedCurrencies(std::optional<CountMap> value) { m_rewardedCurrencies = std::move(value); }
  const std::optional<CountMap>& RewardedItemIds() const noexcept { return m_rewardedItemIds; }
  void SetRewardedItemIds(std::optional<CountMap> value) { m_rewardedItemIds = std::move(value); }
  // Instance id to item id.
  const std::optional<InstanceMap>& RewardedItemInstanceIds() const noexcept { return m_rewardedItemInstanceIds; }
  void SetRewardedItemInstanceIds(std::optional<InstanceMap> value) { m_rewardedItemInstanceIds = std::move(value); }
  const std::optional<CountMap>& RewardedCustomRewards() const noexcept { return m_rewardedCustomRewards; }
  void SetRewardedCustomRewards(std::optional<CountMap> value) { m_rewardedCustomRewards = std::move(value); }

  // Currencies, then items, each in its map's order, as one list of rewards to show or
  // report; none (not an empty map) when there is neither. The producers keep the two id
  // spaces apart; should one id be both, the item's count replaces the currency's in place.
  std::optional<CountMap> RewardedCurrenciesAndItems() const;
  // Kinds of currency, item and custom reward granted; instances do not count.
  std::int32_t TotalRewardTypes() const;
  bool HasRewards() const { return TotalRewardTypes() > 0; }
  bool HasCustomReward(CustomReward reward, std::int64_t& amount) const;

 private:
  std::string m_claimId;
  std::optional<CountMap> m_rewardedCurrencies;
  std::optional<CountMap> m_rewardedItemIds;
  std::optional<InstanceMap> m_rewardedItemInstanceIds;
  std::optional<CountMap> m_rewardedCustomRewards;
};

}  // namespace Quillarc::Framework::Systems::Rewards
