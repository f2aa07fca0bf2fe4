#pragma once
// The season pass as the back-end describes it: the pass's configuration, the player's
// progress in it, the rails they own, and what claims and earns answer. Maps keep the order
// the back-end listed them in. Dates are Unix seconds, UTC.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/OrderedMap.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"

namespace Quillarc::Framework::Services::SeasonPass {

AERORIG_ENUM(SeasonPassError, std::int32_t, (None, 0), (Error, 1), (Cancelled, 2), (Unavailable, 3),
             (Unauthorised, 4), (PassExpired, 5), (NoProgress, 6), (NoRailAccess, 7), (LevelInvalid, 8),
             (AlreadyClaimed, 9), (AttemptsExceeded, 10));

}  // namespace Quillarc::Framework::Services::SeasonPass

namespace Quillarc::Framework::Systems::SeasonPass {

template <typename V>
using OrderedMap = ::Quillarc::Economy::OrderedMap<V>;

struct RewardItem {
  std::string ID;
  std::int64_t Count = 0;
};

struct SeasonPassXPRequirement {
  std::int32_t StartLevel = 0;
  std::int32_t XPPerLevel = 0;
};

struct SeasonPassRewardConfig {
  std::shared_ptr<const std::vector<RewardItem>> Items = std::make_shared<std::vector<RewardItem>>();
  std::string ImageURL;
};

struct SeasonPassRailConfig {
  // By the level as the back-end wrote it ("1", "12", even "07").
  OrderedMap<SeasonPassRewardConfig> Rewards;
};

struct SeasonPassAsset {
  AERORIG_NESTED_ENUM(AssetType, std::int32_t, (Url, 0));
  std::string Type;
  std::string Data;
  std::int32_t Version = 0;
  bool IsAssetType(AssetType assetType) const { return Type == Platform::EnumName(assetType); }
};

struct SeasonPassConfig {
  std::string PassID;
  // Both 0: the pass has no dates yet.
  std::int64_t StartDate = 0;
  std::int64_t EndDate = 0;
  std::int32_t TotalLevels = 0;
  std::vector<SeasonPassXPRequirement> XPRequirements;
  OrderedMap<SeasonPassRailConfig> Rails;
  OrderedMap<SeasonPassAsset> Assets;
  bool AllowExpiredClaims = false;
};

struct SeasonPassUserProgress {
  std::string PassID;
  std::int64_t CurrentXP = 0;
  std::int32_t CurrentLevel = 0;
  // By rail id, the levels claimed.
  OrderedMap<std::vector<std::int32_t>> ClaimedRewards;
  std::int64_t StartDate = 0;
  std::int64_t EndDate = 0;
  bool Completed = false;
};

struct SeasonPassData {
  std::shared_ptr<const SeasonPassConfig> Config;
  std::shared_ptr<const SeasonPassUserProgress> UserProgress;
  std::vector<std::string> AvailableRails;
};

struct GetSeasonPassResponse {
  std::vector<SeasonPassData> Passes;
  // The back-end's clock when it answered, Unix seconds.
  std::int64_t CurrentTime = 0;
};

struct RewardClaimSpec {
  std::string RailID;
  std::vector<std::int32_t> Levels;
};

struct ClaimedReward {
  std::string RailID;
  std::int32_t Level = 0;
  std::vector<RewardItem> Items;
};

struct ClaimRewardsResponse {
  bool Success = false;
  std::vector<ClaimedReward> ClaimedRewards;
  std::shared_ptr<const SeasonPassUserProgress> UserProgress;
  std::shared_ptr<const Rewards::ClaimedRewardResponse> GrantedRewards;
};

struct EarnXpFromGameEventResponse {
  bool Success = false;
  std::int64_t XpEarned = 0;
  std::int64_t BaseXp = 0;
  double Multiplier = 0.0;
  std::int32_t PreviousLevel = 0;
  std::int32_t CurrentLevel = 0;
  std::string Reason;
  std::shared_ptr<const SeasonPassUserProgress> UserProgress;
};

struct DebugEarnXPResponse {
  bool Success = false;
  std::int64_t XPEarned = 0;
  std::int32_t PreviousLevel = 0;
  std::int32_t CurrentLevel = 0;
  std::int64_t CurrentXP = 0;
  double Multiplier = 0.0;
  std::shared_ptr<const SeasonPassUserProgress> UserProgress;
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
