/*
 * Runs a card action from request to result. The base class's ExecuteAsync fetches client and
 * session, awaits the subclass's CallAsync, then refreshes inventory and economy and turns the
 * reply into a claimed reward. Failures before the reply leave as exceptions, for which
 * CreateResultOnException builds the failed result; failures in the refresh are caught and logged.
 * The subclasses at the end only fill a payload and choose the procedure.
 */
#include "quillarc/economy/cards/system/HiroCardOperations.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"
#include "quillarc/economy/cards/system/RewardPackageRewards.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

using Framework::Log;
using Framework::Services::Cards::CardError;
using Services::IsCancellation;
using Services::kCancelledBySdk;

Framework::Task<HiroCardActionOperation::ResultPtr> HiroCardActionOperation::ExecuteAsync() {
  // No session check: without one the call fails and reports the back-end's error.
  std::shared_ptr<Platform::Backend::IClient> client = _provider->NakamaClient();
  // Stays null when there is no session manager, and is passed on like that.
  auto session = _provider->NakamaSessionManager() ? _provider->NakamaSessionManager()->Session().Value() : nullptr;
  if (!client) throw Framework::InvalidOperationException("No back-end client");
  // The local client pointer lives in the coroutine's frame, so the reference given to CallAsync
  // stays valid while this waits. The token is a default one, so the request cannot be cancelled
  // through it.
  std::shared_ptr<RewardPackageResponse> reply = co_await CallAsync(*client, session, CancellationToken());
  // A missing reply counts as a failure and throws before the refresh, so nothing is reported as
  // granted.
  if (!reply) throw Framework::InvalidOperationException("The back-end answered no reward");
  // Once the back-end has answered, the action has happened: a cancel that came meanwhile no
  // longer undoes it, so the player's inventory and wallet are refreshed and the grant reported.
  co_await RefreshInventoryAndEconomyAsync();
  co_return std::make_shared<const ResultType>(ClaimedRewardFrom(m_instanceId, *reply));
}

// Cancellation is tested first, so it gets its own error code and no error log entry. Without that
// test a cancelled action would be reported as CardError::Error.
HiroCardActionOperation::ResultPtr HiroCardActionOperation::CreateResultOnException(std::exception_ptr exception) {
  if (IsCancellation(exception)) return std::make_shared<const ResultType>(CardError::Cancelled, kCancelledBySdk);
  Log::Error(this, FailureLog(), Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(CardError::Error, Framework::ExceptionMessage(exception));
}

// Their results are not read: a refresh that fails leaves the action a success.
Framework::Task<void> HiroCardActionOperation::RefreshInventoryAndEconomyAsync() {
  // Nothing may escape from here: ExecuteAsync awaits this after the reward was granted, and an
  // exception would turn the finished action into a failed one.
  try {
    // Both run at once; each is waited for in turn.
    std::shared_ptr<Framework::Services::Inventory::InventoryRefreshOperationCancellable> inventoryRefresh;
    std::shared_ptr<Framework::Services::Economy::EconomyRefreshOperationCancellable> economyRefresh;
    // Either service may be absent, and RefreshAsync may give no operation. The pointer then stays
    // null and the matching wait below is skipped. The pointers are declared outside these
    // conditions because the waits still need them.
    if (auto inventory = _provider->GetService<Framework::Services::Inventory::IInventoryService>())
      if ((inventoryRefresh = inventory->RefreshAsync())) inventoryRefresh->Start();
    if (auto economy = _provider->GetService<Framework::Services::IEconomyService>())
      if ((economyRefresh = economy->RefreshAsync())) economyRefresh->Start();
    // Waiting only starts after both refreshes were started, so the total time is about that of
    // the slower one, not the sum: 200 ms and 300 ms take about 300 ms.
    if (inventoryRefresh) co_await inventoryRefresh->GetTask();
    if (economyRefresh) co_await economyRefresh->GetTask();
  } catch (...) {
    Log::Warn(this, RefreshWarning(), Framework::ExceptionText(std::current_exception()));
  }
}

Framework::Task<std::shared_ptr<RewardPackageResponse>> HiroCardPackOpenOperationCancellable::CallAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken token) {
  CardsOpenPackPayload payload;
  payload.SetPackInstanceId(_packInstanceId);
  return Api::RpcOpenCardPackAsync(client, std::move(session), payload, token);
}

// Crushing and forging send the same payload type with the same field, so only the procedure
// called tells them apart. The compiler would not notice if the two were swapped.
Framework::Task<std::shared_ptr<RewardPackageResponse>> HiroCardCrushOperationCancellable::CallAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken token) {
  CardsCardPayload payload;
  payload.SetCardInstanceId(_cardInstanceId);
  return Api::RpcCrushCardAsync(client, std::move(session), payload, token);
}

Framework::Task<std::shared_ptr<RewardPackageResponse>> HiroCardsForgeCardOperationCancellable::CallAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken token) {
  CardsCardPayload payload;
  payload.SetCardInstanceId(_cardInstanceId);
  return Api::RpcForgeCardAsync(client, std::move(session), payload, token);
}

// The rarity and the list of copies are sent as the caller gave them, even if empty; nothing is
// checked here, so a refusal comes back as a failed call.
Framework::Task<std::shared_ptr<RewardPackageResponse>> HiroCardUpgradeOperationCancellable::CallAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken token) {
  CardsUpgradeCardPayload payload;
  payload.SetCardInstanceId(_cardInstanceId);
  payload.SetToRarity(_toRarity);
  payload.SetAdditionalCopiesInstanceIdsDecoded(_additionalCopiesInstanceIds);
  return Api::RpcUpgradeCardAsync(client, std::move(session), payload, token);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
