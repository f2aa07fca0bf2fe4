#pragma once
// The tier service: fetches a user's tier info, records a completed engagement task and
// claims its reward, and reports the back-end's tier and task changes. Its operations come
// unstarted, and it always hands one out.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/economy/tiers/TierRecords.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Tiers {

class AddEnrichmentOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const AddedEnrichmentResponse>, AddEnrichmentError> {};

class GetTierInfoOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const TierInfo>, GetTierInfoError> {};

class ClaimEnrichmentRewardOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const Systems::Tiers::ClaimedEnrichmentResponse>,
                                                ClaimEnrichmentError> {};

class ITierServiceListener {
 public:
  virtual ~ITierServiceListener() = default;
  virtual void OnTierChanged(const std::optional<std::string>& oldTierId, TierType oldTierType,
                             const std::optional<std::string>& newTierId, TierType newTierType) {}
  virtual void OnEnrichmentChanged(TierEnrichmentType enrichment, Systems::Tiers::TierEnrichmentChangeType changeType) {}
};

class ITierService : public virtual IServiceWithListeners<ITierServiceListener> {
 public:
  // The enrichment by its server name.
  virtual std::shared_ptr<AddEnrichmentOperationCancellable> AddEnrichmentOperation(const std::string& enrichment) = 0;
  // The signed-in user's for none or an empty id.
  virtual std::shared_ptr<GetTierInfoOperationCancellable> GetTierInfoOperation(
      const std::optional<std::string>& canonicalUserId, const std::optional<std::string>& vendorId) = 0;
  virtual std::shared_ptr<ClaimEnrichmentRewardOperationCancellable> ClaimEnrichmentRewardOperation(
      const std::string& enrichment) = 0;
};

}  // namespace Quillarc::Framework::Services::Tiers
