#pragma once
// The season pass as the game and the screens reach it: the current pass with the player's
// progress, the experience a race earns, reward claims, the premium rail's purchase, the
// first-time-flow reward and the reward display's skip list, and the events of all of them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/seasonpass/ClaimRewardsPayload.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

class SeasonPassStorage;

// What the game hears of the season pass; called on the main thread.
class ISeasonPassSystemListener {
 public:
  virtual ~ISeasonPassSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  virtual void OnSeasonPassStatusChanged(SeasonPassDataV2::Status newStatus) {}
  virtual void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SeasonPassDataV2>& seasonPass) {}
  virtual void OnXpEarned(bool success, std::int64_t amount, const std::optional<SeasonPassXpEarnedResponse>& response) {}
  virtual void OnLevelUnlocked(bool success, const SeasonPassLevelUnlockedResponse& response) {}
  virtual void OnRewardsClaimed(bool success, const ClaimRewardsPayload& payload, bool fromClaimAll,
                                const std::shared_ptr<const Rewards::ClaimedRewardResponse>& rewardsClaimedResponse) {}
  virtual void OnRailPurchased(bool success, const std::string& railId, const std::shared_ptr<SeasonPassRailV2>& rail) {}
  virtual void OnRailOwnershipUpdated(const std::vector<std::shared_ptr<SeasonPassRailV2>>& updatedRails) {}
};

class ISeasonPassSystemV2 : public virtual ISystem {
 public:
  // The current pass, or null.
  virtual std::shared_ptr<const SeasonPassDataV2> CurrentSeasonPass() const = 0;
  // Asks the back-end for the experience a game event earns ("race_complete_1st", "dnf", ...);
  // false when the request could not be made.
  virtual bool EarnXpFromGameEvent(const std::string& gameEvent) { return false; }
  // The free first-time-flow reward can be claimed now.
  virtual bool HasClaimableFirstTimeFlowReward() const { return false; }
  virtual void AddListener(ISeasonPassSystemListener* listener) {}
  virtual void RemoveListener(ISeasonPassSystemListener* listener) {}

  // The free rail's level-1 slot while it can be claimed and was never claimed on this account.
  virtual std::shared_ptr<SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const { return nullptr; }
  // False when refused (the failure event has gone out already) or not started.
  virtual bool ClaimRewardsAsync(const ClaimRewardsPayload& payload, bool fromClaimAll = false) { return false; }
  virtual void ClaimAllRewardsAsync() {}
  // The answer arrives as OnRailPurchased.
  virtual void PurchaseRailAsync(const std::string& railId) {}
  virtual bool RefreshCurrentSeasonPassAsync() { return false; }
  virtual void SkipRewardDisplayForReward(const SeasonPassSlotRewardV2::SlotRewardId& id) {}
  // Takes the matching entry off the skip list.
  virtual bool ShouldSkipRewardDisplayForReward(const std::string& railId, std::int32_t level) { return false; }
  // The player's season pass facts on this device; null while the system has none.
  virtual SeasonPassStorage* Storage() const { return nullptr; }
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
