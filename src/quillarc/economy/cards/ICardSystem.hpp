#pragma once
// The card system as the game's card collection sees it: the card rules, pack openings,
// crushes, forges and upgrades queued without limit, and one daily-reward claim at a time.
// Every outcome reaches the listeners on the main thread.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/cards/ICardService.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::Cards {

using Services::Cards::CardSystemConfigPtr;
using Services::Cards::ClaimDailyRewardError;
using Services::Cards::ClaimedRewardPtr;

class ICardSystemListener {
 public:
  virtual ~ICardSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  virtual void OnGetCardSystemConfigComplete(bool success, CardSystemConfigPtr getCardSystemConfigResponse) {}
  virtual void OnOpenPackComplete(bool success, const std::string& packInstanceId, ClaimedRewardPtr openPackResponse) {}
  virtual void OnCrushCardComplete(bool success, const std::string& cardInstanceId, ClaimedRewardPtr crushCardResponse) {}
  virtual void OnForgeCardComplete(bool success, const std::string& cardInstanceId, ClaimedRewardPtr forgeResponse) {}
  virtual void OnUpgradeCardComplete(bool success, const std::string& cardInstanceId, const std::string& toRarity,
                                     const std::vector<std::string>& additionalCopiesInstanceIds,
                                     ClaimedRewardPtr upgradeCardResponse) {}
  virtual void OnClaimDailyRewardComplete(ClaimDailyRewardError error, const std::optional<std::string>& errorMessage,
                                          ClaimedRewardPtr reward, const std::any& context) {}
};

class ICardSystem : public virtual ISystemWithListeners<ICardSystemListener> {
 public:
  // The card rules last fetched; null until a fetch succeeded and from the start of a refresh.
  virtual CardSystemConfigPtr CardSystemConfig() const = 0;
  // Each answers false (and, but for the daily reward, reports the failure at once) when it
  // could not start.
  virtual bool GetCardSystemConfigAsync() = 0;
  virtual bool OpenCardPackAsync(const std::string& packInstanceId) = 0;
  virtual bool CrushCardAsync(const std::string& cardInstanceId) = 0;
  virtual bool ForgeCardAsync(const std::string& cardInstanceId) = 0;
  virtual bool UpgradeCardAsync(const std::string& cardInstanceId, const std::string& toRarity,
                                const std::vector<std::string>& additionalCopiesInstanceIds) = 0;
  virtual bool ClaimDailyRewardAsync(std::any context) = 0;
  // The cards are no longer rewards waiting to be shown.
  virtual void RemoveCancelledCardRewards(const std::vector<std::string>& cardInstanceIds) = 0;
  // Forgets what the device keeps of the cards: those collected and the cancelled rewards.
  virtual void ResetStorage() = 0;
};

}  // namespace Quillarc::Framework::Systems::Cards
