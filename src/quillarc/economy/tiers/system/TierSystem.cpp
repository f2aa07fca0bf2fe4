/*
 * Offers the tier procedures to the game, reports their outcome to listeners and keeps the local
 * player's tier info up to date between fetches. Each request checks the status, creates and
 * starts an operation, records it in _pendingOperations and leaves the answer to an Await
 * coroutine. The bool returned says only that a request was started; the outcome arrives by
 * listener call with the caller's context. A finished add or claim is written into _tierInfo,
 * which a fetch of the own user replaces and a change of account clears. Initialise must succeed
 * before requests can be made.
 */
#include "quillarc/economy/tiers/system/TierSystem.hpp"

#include <algorithm>
#include <cctype>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::Systems::Tiers {

using Framework::Log;
using FS::SystemStatus;
using FS::Tiers::ITierSystemListener;
using FS::Tiers::TierEnrichmentType;
using FS::Tiers::TierEnrichmentTypeMapper;

// Coroutines still waiting hold m_alive weakly, so once it is gone they stop without touching this
// object or telling listeners.
TierSystem::~TierSystem() {
  if (_tierService) _tierService->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

// Mirrors the tier service, and is Unavailable without one. A request that passes this check can
// therefore use _tierService without a null test.
SystemStatus TierSystem::Status() const {
  return _tierService && _tierService->Status() == Framework::Services::ServiceStatus::Available
             ? SystemStatus::Available
             : SystemStatus::Unavailable;
}

bool TierSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                            FS::SystemRegistry& systemRegistry) {
  Log::Debug(this, "TierSystem Initialise called");
  // Takes the first provider that really yields a tier service; null answers are passed over, and
  // if all are null the check below fails.
  for (const auto& provider : providerRegistry.GetProvidersFor<FT::ITierService>(false))
    if ((_tierService = provider->GetService<FT::ITierService>())) break;
  if (!_tierService) {
    Log::Error(this, "Tier System unable to find the a tier service");
    return false;
  }
  _tierService->AddListener(this);
  _authenticationSystem = systemRegistry.GetSystemWithInterface<FS::Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "No Authentication system available. Is the initialisation order broken?");
    // Never registered, so never shut down: it must not stay the service's listener.
    _tierService->RemoveListener(this);
    _tierService.reset();
    return false;
  }
  _authenticationSystem->AddListener(this);
  return true;
}

void TierSystem::Shutdown() {
  // The subscriptions end first, so no notification or account change comes in while the
  // operations are being cancelled.
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_tierService) _tierService->RemoveListener(this);
  // The cancelled operations still finish and are reported with what they end with.
  auto pending = _pendingOperations;
  // Runs over the copy because Cancel may let a waiting coroutine finish, and its Forget would
  // erase from _pendingOperations in the middle of the loop.
  for (const auto& operation : pending) operation->Cancel();
  _pendingOperations.clear();
}

void TierSystem::PostUpdate() {
  // Compared once per PostUpdate, so listeners hear of a change at the next call, and a status
  // that flips and returns between two calls goes unreported.
  const SystemStatus status = Status();
  if (status == _currentStatus) return;
  // Stored before dispatching, so a listener that leads back here does not set off the same
  // announcement again.
  _currentStatus = status;
  Listeners().Dispatch("OnStatusChange", [status](ITierSystemListener& listener) {
    Log::Debug("TierSystem", "TierSystem FireOnStatusChange: " + Platform::EnumName(status));
    listener.OnStatusChange(status);
  });
}

std::optional<std::string> TierSystem::ServerName(TierEnrichmentType enrichment, const char* request) const {
  // Unknown has no enrichment to ask for, so it is refused before the mapper is consulted.
  if (enrichment == TierEnrichmentType::Unknown) {
    Log::Error(this, std::string(request) + ": enrichment is Unknown.");
    return std::nullopt;
  }
  std::string name = TierEnrichmentTypeMapper::ToServerLiteral(enrichment);
  // Covers the empty name as well, for which all_of is true. Callers stop on nullopt, and no
  // operation is created.
  if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); })) {
    Log::Error(this, std::string(request) + ": enrichment has no server mapping.");
    return std::nullopt;
  }
  return name;
}

std::string TierSystem::LocalUserId() const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  // An empty text stands for no active account.
  return account ? account->Id() : std::string();
}

void TierSystem::Forget(const Framework::IAsyncOperationCancellable* operation) {
  // Compares addresses only. After Shutdown has emptied the list this finds nothing and does no
  // harm.
  std::erase_if(_pendingOperations, [operation](const auto& held) { return held.get() == operation; });
}

// --- add ------------------------------------------------------------------------------------------

bool TierSystem::AddEnrichment(TierEnrichmentType enrichment, std::any context) {
  Log::Debug(this, "AddEnrichment called");
  if (Status() != SystemStatus::Available) {
    Log::Debug(this, "System not ready yet");
    return false;
  }
  auto name = ServerName(enrichment, "AddEnrichment");
  if (!name) return false;
  auto operation = _tierService->AddEnrichmentOperation(*name);
  // Recorded before it is awaited: were the await to finish at once, Forget would run first and a
  // later push would leave a finished operation in the list.
  _pendingOperations.push_back(operation);
  operation->Start();
  // The task is not kept, so the coroutine must own all it needs; that is why operation, context
  // and the alive token are passed by value.
  AwaitAddAsync(operation, std::move(context), m_alive);
  return true;
}

Framework::Task<void> TierSystem::AwaitAddAsync(std::shared_ptr<FT::AddEnrichmentOperationCancellable> operation,
                                                std::any context, std::weak_ptr<int> alive) {
  auto result = co_await operation->GetTask();
  // This object may have been destroyed during the wait, so no member may be used before this
  // test.
  if (!alive.lock()) co_return;
  try {
    if (result->Error() != FT::AddEnrichmentError::None) {
      Listeners().Dispatch<&ITierSystemListener::OnAddEnrichmentComplete>(
          result->Error(), result->ErrorMessage(), std::shared_ptr<const FT::AddedEnrichmentResponse>(), context);
    } else {
      std::shared_ptr<const FT::AddedEnrichmentResponse> value = result->Value();
      // Brings the cached info in line without another fetch. Only entries already present are
      // marked: if the reply names A and B and the cache holds just A, A becomes completed and B
      // is not added. With nothing cached, the listeners still get the value.
      if (value && _tierInfo) {
        _tierInfo->Xp = value->Xp;
        for (TierEnrichmentType added : value->Enrichments)
          for (auto& entry : _tierInfo->Enrichments)
            if (entry.EnrichmentType == added) entry.Completed = true;
      }
      Listeners().Dispatch<&ITierSystemListener::OnAddEnrichmentComplete>(FT::AddEnrichmentError::None,
                                                                          std::optional<std::string>(), value, context);
    }
  } catch (...) {
    const std::string message = Framework::ExceptionMessage(std::current_exception());
    Log::Debug(this, "Failed to add enrichments: " + message);
    Listeners().Dispatch<&ITierSystemListener::OnAddEnrichmentComplete>(
        FT::AddEnrichmentError::Unknown, std::optional<std::string>(message),
        std::shared_ptr<const FT::AddedEnrichmentResponse>(), context);
  }
  // Comes last; until here the parameter keeps the operation alive, so the address compared is
  // still its own.
  Forget(operation.get());
}

// --- claim ----------------------------------------------------------------------------------------

bool TierSystem::ClaimEnrichmentReward(TierEnrichmentType enrichment, std::any context) {
  Log::Debug(this, "ClaimEnrichmentReward called");
  if (Status() != SystemStatus::Available) {
    Log::Debug(this, "System not ready yet");
    return false;
  }
  // Checked after the status, so an unavailable system returns false without logging an error
  // about the enrichment.
  auto name = ServerName(enrichment, "ClaimEnrichmentReward");
  if (!name) return false;
  auto operation = _tierService->ClaimEnrichmentRewardOperation(*name);
  _pendingOperations.push_back(operation);
  operation->Start();
  AwaitClaimAsync(operation, enrichment, std::move(context), m_alive);
  return true;
}

Framework::Task<void> TierSystem::AwaitClaimAsync(
    std::shared_ptr<FT::ClaimEnrichmentRewardOperationCancellable> operation, TierEnrichmentType enrichment,
    std::any context, std::weak_ptr<int> alive) {
  using Response = std::shared_ptr<const FS::Tiers::ClaimedEnrichmentResponse>;
  auto result = co_await operation->GetTask();
  // As after an add, the token is tested before any member is used.
  if (!alive.lock()) co_return;
  try {
    if (result->Error() != FT::ClaimEnrichmentError::None) {
      Listeners().Dispatch<&ITierSystemListener::OnClaimEnrichmentRewardComplete>(
          result->Error(), result->ErrorMessage(), enrichment, Response(), context);
    } else {
      Response value = result->Value();
      // The entry is found by the enrichment that was asked for, which is why it travels along as
      // a parameter. The claim is marked even without a value, while the XP is replaced only when
      // there is one.
      if (_tierInfo) {
        for (auto& entry : _tierInfo->Enrichments)
          if (entry.EnrichmentType == enrichment) entry.Claimed = true;
        if (value) _tierInfo->Xp = value->Xp;
      }
      Listeners().Dispatch<&ITierSystemListener::OnClaimEnrichmentRewardComplete>(
          FT::ClaimEnrichmentError::None, std::optional<std::string>(), enrichment, value, context);
    }
  } catch (...) {
    const std::string message = Framework::ExceptionMessage(std::current_exception());
    Log::Debug(this, "Failed to claim enrichment reward: " + message);
    Listeners().Dispatch<&ITierSystemListener::OnClaimEnrichmentRewardComplete>(
        FT::ClaimEnrichmentError::Unknown, std::optional<std::string>(message), TierEnrichmentType::Unknown,
        Response(), context);
  }
  Forget(operation.get());
}

// --- tier info ------------------------------------------------------------------------------------

bool TierSystem::GetTierInfo(std::optional<std::string> userId, std::any context) {
  Log::Debug(this, "GetTierInfo called");
  if (Status() != SystemStatus::Available) {
    Log::Debug(this, "System not ready yet");
    return false;
  }
  // The device's vendor id goes only with the player's own request: it is not another user's.
  std::optional<std::string> vendorId;
  // None, the empty text and the active account's id all mean the own user. With no active account
  // LocalUserId is empty, so a non-empty id counts as another user's.
  const bool own = !userId || userId->empty() || *userId == LocalUserId();
  if (own)
    if (QuillarcSdk* root = QuillarcSdk::Instance()) vendorId = root->GetVendorId();
  // Has to come before userId is moved into the coroutine below, as the operation takes its own
  // copy from it.
  auto operation = _tierService->GetTierInfoOperation(userId, vendorId);
  _pendingOperations.push_back(operation);
  operation->Start();
  AwaitTierInfoAsync(operation, std::move(userId), std::move(context), m_alive);
  return true;
}

Framework::Task<void> TierSystem::AwaitTierInfoAsync(std::shared_ptr<FT::GetTierInfoOperationCancellable> operation,
                                                     std::optional<std::string> userId, std::any context,
                                                     std::weak_ptr<int> alive) {
  auto result = co_await operation->GetTask();
  if (!alive.lock()) co_return;
  try {
    if (result->Error() != FT::GetTierInfoError::None) {
      Listeners().Dispatch<&ITierSystemListener::OnGetTierInfoComplete>(
          result->Error(), result->ErrorMessage(), std::shared_ptr<const FT::TierInfo>(), context);
    } else {
      std::shared_ptr<const FT::TierInfo> info = result->Value();
      const std::string local = LocalUserId();
      if (info && (!userId || userId->empty() || *userId == local)) {
        // Copied because the result is const, while later adds and claims have to change the
        // cached info.
        _tierInfo = std::make_shared<FT::TierInfo>(*info);
        _tierInfoUserId = local;
        // Listeners receive the cached object itself, so one that keeps the pointer will see later
        // XP, completed and claimed changes until the cache is replaced. Another user's info is
        // passed on without being cached.
        info = _tierInfo;
      }
      Listeners().Dispatch<&ITierSystemListener::OnGetTierInfoComplete>(FT::GetTierInfoError::None,
                                                                        std::optional<std::string>(), info, context);
    }
  } catch (...) {
    // The caller waits for an answer: it gets the failure rather than nothing.
    const std::string message = Framework::ExceptionMessage(std::current_exception());
    Log::Debug(this, "GetTierInfo failed: " + message);
    Listeners().Dispatch<&ITierSystemListener::OnGetTierInfoComplete>(
        FT::GetTierInfoError::Unknown, std::optional<std::string>(message), std::shared_ptr<const FT::TierInfo>(),
        context);
  }
  Forget(operation.get());
}

// --- notifications and accounts -------------------------------------------------------------------

void TierSystem::OnTierChanged(const std::optional<std::string>& oldTierId, FT::TierType oldTierType,
                               const std::optional<std::string>& newTierId, FT::TierType newTierType) {
  Log::Debug(this, "TierChanged notification received. OldTierId={0}, NewTierId={1}", oldTierId.value_or(""),
             newTierId.value_or(""));
  // Relayed only: the cached tier info keeps its old tier until the next fetch of the own user.
  Listeners().Dispatch<&ITierSystemListener::OnTierChanged>(oldTierId, oldTierType, newTierId, newTierType);
}

void TierSystem::OnEnrichmentChanged(TierEnrichmentType enrichment, FS::Tiers::TierEnrichmentChangeType changeType) {
  Log::Debug(this, "EnrichmentChanged notification received. Enrichment={0}, ChangeType={1}",
             Platform::EnumName(enrichment), Platform::EnumName(changeType));
  // Relayed as well, without marking any cached entry.
  Listeners().Dispatch<&ITierSystemListener::OnEnrichmentChanged>(enrichment, changeType);
}

void TierSystem::OnStateChanged(FS::Authentication::AuthenticationState,
                                std::shared_ptr<const FS::Authentication::AccountView> account) {
  // A state change that keeps the same account keeps the cache: with info held for "u1", an event
  // for "u1" changes nothing, while "u2" or no account drops it. Otherwise later adds and claims
  // would be written into another player's info.
  if (account && account->Id() == _tierInfoUserId) return;
  _tierInfo.reset();
  _tierInfoUserId.clear();
}

}  // namespace Quillarc::Systems::Tiers
