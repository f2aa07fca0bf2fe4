#pragma once
// A claim request as the screens and claim-all build it: by rail, the levels to claim, each
// pair once and in the order added. It comes back unchanged with the claim's outcome.

#include <cstdint>
#include <string>
#include <vector>

#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

class ISeasonPassSystemV2;

class ClaimRewardsPayload {
 public:
  explicit ClaimRewardsPayload(std::string seasonPassId) : SeasonPassId(std::move(seasonPassId)) {}

  void AddReward(const std::string& railId, std::int32_t level);
  // Whether the reward display is to be skipped for one of its slots; takes at most one entry
  // off the system's skip list.
  bool ShouldSkipRewardDisplay(ISeasonPassSystemV2& system) const;
  std::size_t LevelCount() const;

  std::string SeasonPassId;
  ::Quillarc::Economy::OrderedMap<std::vector<std::int32_t>> ClaimRewards;
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
