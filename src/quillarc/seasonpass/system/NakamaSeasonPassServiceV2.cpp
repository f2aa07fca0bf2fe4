/*
 * Wraps each season pass request in a Nakama operation object and hands it to
 * AsyncOperationRunExtensions::Run, whose result goes back to the caller to await or cancel. The
 * request methods share nothing but the provider pointer set in the constructor. They keep no
 * record of the operations they start, so limiting how many run at once is left to the caller.
 * Initialise and Status look at the same pointer: the first reports whether it is there, the
 * second whether its connection can serve.
 */
#include "quillarc/seasonpass/system/NakamaSeasonPassServiceV2.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/seasonpass/system/NakamaSeasonPassOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

using Framework::AsyncOperationRunExtensions;
using Framework::Services::ServiceStatus;

ServiceStatus NakamaSeasonPassServiceV2::Status() const {
  // Without a provider there is no connection to ask, so this check comes before the dereference
  // below.
  if (!_provider) return ServiceStatus::Unavailable;
  const auto& connection = _provider->ConnectionManager();
  // Anything but Offline counts as available, so Available does not promise an established
  // connection. A missing connection manager counts as unavailable.
  return connection && connection->Status() != ConnectionManager::ConnectionStatus::Offline ? ServiceStatus::Available
                                                                                           : ServiceStatus::Unavailable;
}

Framework::Services::IServiceProvider* NakamaSeasonPassServiceV2::Provider() const { return _provider; }

bool NakamaSeasonPassServiceV2::Initialise() {
  // Nothing is looked up here: the pointer came in through the constructor, so a second call gives
  // the same answer.
  if (_provider) return true;
  Framework::Log::Error(this, "Initialisation failed. Unable to find heroic labs service provider.");
  return false;
}

std::shared_ptr<FSP::GetSeasonPassOperationCancellable> NakamaSeasonPassServiceV2::GetSeasonPassAsync(
    const std::optional<std::string>& passId) {
  return AsyncOperationRunExtensions::Run<FSP::GetSeasonPassOperationCancellable>(
      std::make_shared<NakamaGetSeasonPassOperation>(_provider, passId));
}

std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> NakamaSeasonPassServiceV2::ClaimRewardsAsync(
    const std::string& passId, const std::string& requestId, const std::vector<SP::RewardClaimSpec>& claims) {
  // The operation takes the request id last, while this method takes it before the claims.
  return AsyncOperationRunExtensions::Run<FSP::SeasonPassClaimRewardsOperationCancellable>(
      std::make_shared<NakamaSeasonPassClaimRewardsOperation>(_provider, passId, claims, requestId));
}

std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> NakamaSeasonPassServiceV2::EarnXpFromGameEventAsync(
    const std::string& requestId, const std::string& eventType) {
  return AsyncOperationRunExtensions::Run<FSP::SeasonPassEarnXpOperationCancellable>(
      std::make_shared<NakamaSeasonPassEarnXpFromGameEventOperation>(_provider, requestId, eventType));
}

std::shared_ptr<FSP::SeasonPassDebugResetOperationCancellable> NakamaSeasonPassServiceV2::DebugResetAsync(
    const std::string& passId, bool resetInventoryItems) {
  return AsyncOperationRunExtensions::Run<FSP::SeasonPassDebugResetOperationCancellable>(
      std::make_shared<NakamaSeasonPassDebugResetOperation>(_provider, passId, resetInventoryItems));
}

std::shared_ptr<FSP::SeasonPassDebugEarnXpOperationCancellable> NakamaSeasonPassServiceV2::DebugEarnXPAsync(
    std::int32_t amount, bool skipMultiplier) {
  return AsyncOperationRunExtensions::Run<FSP::SeasonPassDebugEarnXpOperationCancellable>(
      std::make_shared<NakamaSeasonPassDebugEarnXpOperation>(_provider, amount, skipMultiplier));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
