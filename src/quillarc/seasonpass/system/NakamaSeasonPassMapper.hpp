#pragma once
// The back-end's season pass messages as the season pass's own records.

#include <memory>

#include "quillarc/protocol/messages/SeasonPassMessages.hpp"
#include "quillarc/seasonpass/SeasonPassRecords.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

namespace SP = Framework::Systems::SeasonPass;

class NakamaSeasonPassMapper {
 public:
  static std::shared_ptr<const SP::SeasonPassConfig> MapSeasonPassConfig(const ISeasonPassConfig* config);
  static std::shared_ptr<const SP::SeasonPassUserProgress> MapSeasonPassProgress(const ISeasonPassUserProgress* progress);
  static std::shared_ptr<const SP::GetSeasonPassResponse> MapGetSeasonPass(const IGetSeasonPassResponseV2& reply);
  // Throw, naming the field, for a season the track cannot show (total_levels outside 0 to
  // 1000) or a level no player reaches; experience below 0 is read as none, with a warning.
  // Throws for a reply without its granted rewards.
  static std::shared_ptr<const SP::ClaimRewardsResponse> MapClaimRewards(const IClaimSeasonPassRewardsResponse& reply);
  static std::shared_ptr<const SP::EarnXpFromGameEventResponse> MapEarnXp(const IEarnXPFromGameEventResponse& reply);
  static std::shared_ptr<const SP::DebugEarnXPResponse> MapDebugEarnXp(const IDebugEarnSeasonPassXPResponse& reply);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
