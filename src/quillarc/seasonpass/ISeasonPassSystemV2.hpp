#pragma once
// The season pass as the game reads it: the current pass, its status, dates and the player's
// level and experience in it, its rewards waiting, and the experience a race earns.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

class SeasonPassDataV2 {
 public:
  AERORIG_NESTED_ENUM(Status, std::int32_t, (Upcoming, 0), (Live, 1), (Expired, 2), (ComingSoon, 3));
  using Time = std::chrono::sys_seconds;  // UTC

  virtual ~SeasonPassDataV2() = default;
  virtual const std::string& Id() const = 0;
  virtual Status CurrentStatus() const = 0;
  virtual Time StartDate() const = 0;
  virtual Time EndDate() const = 0;
  // When the pass was fetched or its progress last fully updated.
  virtual Time FetchDate() const { return {}; }
  virtual int CurrentLevel() const = 0;
  // Experience earned within the current level.
  virtual std::int64_t GetCurrentLevelXp() const = 0;
  // Experience needed to reach that level from the one before.
  virtual std::int64_t GetXpRequirementForLevel(int level) const = 0;
  // Some reward slot of some rail can be claimed.
  virtual bool HasUnclaimedRewards() const { return false; }
};

// An earn that took the player up one level or more.
struct SeasonPassLevelUnlockedResponse {
  std::int32_t PreviousLevel = 0;
  std::int32_t CurrentLevel = 0;
  bool LevelUnlocked() const noexcept { return PreviousLevel < CurrentLevel; }
  bool LevelChanged() const noexcept { return PreviousLevel != CurrentLevel; }
};

// One reward slot of a rail: what reaching its level on that rail grants.
struct SeasonPassSlotRewardV2 {
  struct SlotRewardId {
    std::string RailId;
    std::int32_t Level = 0;
    bool operator==(const SlotRewardId&) const = default;
  };
  struct RewardItem {
    std::string ID;  // a currency or item id
    std::int64_t Count = 0;
  };

  std::string RailID;
  std::int32_t Level = 0;
  std::vector<RewardItem> Items;
  SlotRewardId Id() const { return {RailID, Level}; }
};

// A claim request: the levels to claim on each rail, in the order added.
struct ClaimRewardsPayload {
  std::string SeasonPassId;
  std::vector<std::pair<std::string, std::vector<std::int32_t>>> ClaimRewards;

  bool Holds(const SeasonPassSlotRewardV2::SlotRewardId& slot) const {
    for (const auto& [rail, levels] : ClaimRewards)
      if (rail == slot.RailId)
        for (std::int32_t level : levels)
          if (level == slot.Level) return true;
    return false;
  }
};

// What the game hears of the season pass; called on the main thread.
class ISeasonPassSystemListener {
 public:
  virtual ~ISeasonPassSystemListener() = default;
  virtual void OnLevelUnlocked(bool success, const SeasonPassLevelUnlockedResponse& response) {}
  virtual void OnRewardsClaimed(bool success, const ClaimRewardsPayload& claimRewardsPayload, bool fromClaimAll,
                                const std::shared_ptr<const Rewards::ClaimedRewardResponse>& rewardsClaimedResponse) {}
};

class ISeasonPassSystemV2 : public virtual ISystem {
 public:
  // The current pass, or null.
  virtual std::shared_ptr<const SeasonPassDataV2> CurrentSeasonPass() const = 0;
  // Asks the back-end for the experience a game event earns ("race_complete_1st", "dnf", ...);
  // false when the request could not be made.
  virtual bool EarnXpFromGameEvent(const std::string& gameEvent) { return false; }
  // The free first-time-flow reward can be claimed now.
  virtual bool HasClaimableFirstTimeFlowReward() const { return ClaimableFirstTimeFlowReward().has_value(); }
  // The free rail's level-1 slot while it can be claimed and was never claimed on this account.
  virtual std::optional<SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const { return std::nullopt; }
  // The reward display is not shown after that slot is claimed.
  virtual void SkipRewardDisplayForReward(const SeasonPassSlotRewardV2::SlotRewardId& slot) {}
  virtual void AddListener(ISeasonPassSystemListener* listener) {}
  virtual void RemoveListener(ISeasonPassSystemListener* listener) {}
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
