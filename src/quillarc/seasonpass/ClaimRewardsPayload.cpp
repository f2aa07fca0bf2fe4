/*
 * Gathers the slots of a claim by rail and answers questions about them by walking the rails in
 * turn.
 */
#include "quillarc/seasonpass/ClaimRewardsPayload.hpp"

#include <algorithm>

#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

void ClaimRewardsPayload::AddReward(const std::string& railId, std::int32_t level) {
  if (railId.empty()) return;
  std::vector<std::int32_t>& levels = ClaimRewards[railId];
  // Level 3 added twice to a rail is held once, so LevelCount gives 1.
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
}

// Must stop at the first match: each hit uses up a skip entry.
bool ClaimRewardsPayload::ShouldSkipRewardDisplay(ISeasonPassSystemV2& system) const {
  for (const auto& [railId, levels] : ClaimRewards)
    for (std::int32_t level : levels)
      if (system.ShouldSkipRewardDisplayForReward(railId, level)) return true;
  return false;
}

std::size_t ClaimRewardsPayload::LevelCount() const {
  std::size_t count = 0;
  for (const auto& [railId, levels] : ClaimRewards) count += levels.size();
  return count;
}

}  // namespace Quillarc::Framework::Systems::SeasonPass
