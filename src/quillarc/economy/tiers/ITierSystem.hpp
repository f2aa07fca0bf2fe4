#pragma once
// The loyalty-tier system as its callers see it. Every request carries the caller's context,
// which comes back unchanged with the answer so a listener can tell its own answers apart.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/economy/tiers/TierRecords.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::Tiers {

class ITierSystemListener {
 public:
  virtual ~ITierSystemListener() = default;
  virtual void OnStatusChange(SystemStatus status) {}
  virtual void OnAddEnrichmentComplete(Services::Tiers::AddEnrichmentError error,
                                       std::optional<std::string> errorMessage,
                                       std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse> addedResponse,
                                       std::any context) {}
  virtual void OnGetTierInfoComplete(Services::Tiers::GetTierInfoError error, std::optional<std::string> errorMessage,
                                     std::shared_ptr<const Services::Tiers::TierInfo> tierInfo, std::any context) {}
  virtual void OnClaimEnrichmentRewardComplete(Services::Tiers::ClaimEnrichmentError error,
                                               std::optional<std::string> errorMessage, TierEnrichmentType enrichment,
                                               std::shared_ptr<const ClaimedEnrichmentResponse> response,
                                               std::any context) {}
  // The signed-in player moved to another tier.
  virtual void OnTierChanged(std::optional<std::string> oldTierId, Services::Tiers::TierType oldTierType,
                             std::optional<std::string> newTierId, Services::Tiers::TierType newTierType) {}
  virtual void OnEnrichmentChanged(TierEnrichmentType enrichment, TierEnrichmentChangeType changeType) {}
};

class ITierSystem : public virtual ISystemWithListeners<ITierSystemListener> {
 public:
  // The signed-in player's tier as last received, or null.
  virtual std::shared_ptr<const Services::Tiers::TierInfo> GetLocalUserCachedTierInfo() const = 0;
  // Asks the back-end to record the task as done; false when refused (no answer follows).
  virtual bool AddEnrichment(TierEnrichmentType enrichment, std::any context) = 0;
  // The tier of a user (the signed-in one for none or empty); false when refused.
  virtual bool GetTierInfo(std::optional<std::string> userId, std::any context) = 0;
  virtual bool ClaimEnrichmentReward(TierEnrichmentType enrichment, std::any context) = 0;
};

}  // namespace Quillarc::Framework::Systems::Tiers
