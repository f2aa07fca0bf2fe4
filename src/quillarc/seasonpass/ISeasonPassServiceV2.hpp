/*
 * Gives each back-end call an operation type of its own and declares the interface that starts
 * them. Values arrive as shared pointers to const records, so several holders can read one answer
 * but none can alter it through them. Failures share the one error type, SeasonPassError.
 */
#pragma once
// The season pass's way to the back-end: the current pass, reward claims, experience from
// game events and two developer calls. Its operations come already running, and it always
// hands one out; their tasks never fault.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/seasonpass/SeasonPassRecords.hpp"

namespace Quillarc::Framework::Services::SeasonPass {

namespace SP = Systems::SeasonPass;

// An empty subclass is still a distinct type: an implementation has to create this class itself,
// because a shared_ptr to its base does not convert to the return type below.
class GetSeasonPassOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const SP::GetSeasonPassResponse>, SeasonPassError> {};
class SeasonPassClaimRewardsOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const SP::ClaimRewardsResponse>, SeasonPassError> {};
class SeasonPassEarnXpOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const SP::EarnXpFromGameEventResponse>,
                                                SeasonPassError> {};
// Carries no value: a caller learns only how the reset ended.
class SeasonPassDebugResetOperationCancellable : public AsyncOperationNoValueCancellable<SeasonPassError> {};
class SeasonPassDebugEarnXpOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const SP::DebugEarnXPResponse>, SeasonPassError> {};

// The virtual base leaves a single IService in a class that also implements another interface
// deriving from it virtually.
class ISeasonPassServiceV2 : public virtual IService {
 public:
  // No pass id: the current pass.
  virtual std::shared_ptr<GetSeasonPassOperationCancellable> GetSeasonPassAsync(
      const std::optional<std::string>& passId) = 0;
  // One request can carry claims for several slots; the caller supplies the request id.
  virtual std::shared_ptr<SeasonPassClaimRewardsOperationCancellable> ClaimRewardsAsync(
      const std::string& passId, const std::string& requestId, const std::vector<SP::RewardClaimSpec>& claims) = 0;
  virtual std::shared_ptr<SeasonPassEarnXpOperationCancellable> EarnXpFromGameEventAsync(
      const std::string& requestId, const std::string& eventType) = 0;
  virtual std::shared_ptr<SeasonPassDebugResetOperationCancellable> DebugResetAsync(const std::string& passId,
                                                                                    bool resetInventoryItems) = 0;
  // Unlike the reset, takes no pass id.
  virtual std::shared_ptr<SeasonPassDebugEarnXpOperationCancellable> DebugEarnXPAsync(std::int32_t amount,
                                                                                      bool skipMultiplier) = 0;
};

}  // namespace Quillarc::Framework::Services::SeasonPass
