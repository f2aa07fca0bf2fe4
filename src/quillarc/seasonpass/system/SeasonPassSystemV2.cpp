/*
 * Holds the player's current season pass and keeps it in step with the back-end. Sign-in, resume,
 * purchases, tier changes and earned experience lead to StartRefresh, whose reply goes through
 * ApplyPass and PricePremiumRails before listeners hear of it. Refreshes, claims, experience and
 * purchases each allow one request at a time, guarded by an operation pointer or a flag that the
 * matching coroutine clears. These coroutines hold a weak pointer to m_alive and check it after
 * each wait, before touching a member. SeasonPassStorage builds its keys from the current pass, so
 * the pass must be set before stored values are read.
 */
#include "quillarc/seasonpass/system/SeasonPassSystemV2.hpp"

#include <algorithm>

#include "quillarc/auth/userproperty/UserPropertyContracts.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

using FSP::SeasonPassError;
using Services::ServiceStatus;

namespace {

// Matched as a part of the property name in OnUserPropertiesSynced, so a longer name that contains
// it also counts.
constexpr const char* kStorefrontPropertyKey = "Storefront";

SeasonPassDataV2::Time DeviceNow() {
  // Rounded down to whole seconds, the unit in which UnixNow is compared with the pass dates.
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

template <typename Result>
std::string FailureText(const Result& result) {
  // An error without a message gives just its name in brackets.
  return "[" + Platform::EnumName(result.Error()) + "] " + result.ErrorMessage().value_or(std::string());
}

// Tells whether a purchase brought the generic premium item. A missing ack or reward counts as no,
// so callers can pass on what they got unchecked.
bool GrantsPremium(const std::shared_ptr<const Economy::EconomyPurchaseAck>& ack) {
  return ack && ack->Reward && ack->Reward->Items.contains(SeasonPassSystemV2::GenericPremiumRailId);
}

}  // namespace

SeasonPassSystemV2::SeasonPassSystemV2(SeasonPassDataV2::Clock clock)
    : m_clock(clock ? std::move(clock) : SeasonPassDataV2::Clock(DeviceNow)),
      _softlaunchRetryPolicy(std::make_shared<Retry::RetryPolicy>()) {
  // At most five attempts, with one second before the first repeat and longer waits after it,
  // growing by the factor 2.5. Attempts and completion stay on the current thread because the
  // attempt reads and writes this system's members without a lock.
  _softlaunchRetryPolicy->SetMaxAttempts(5);
  _softlaunchRetryPolicy->SetInitialDelay(std::chrono::milliseconds(1000));
  _softlaunchRetryPolicy->SetBackoffFactor(2.5);
  _softlaunchRetryPolicy->SetOperationThread(Retry::RetryExecutionThread::CurrentThread);
  _softlaunchRetryPolicy->SetCompletionThread(Retry::RetryExecutionThread::CurrentThread);
}

// Shutdown also undoes an Initialise that failed partway: it removes this object from whichever
// systems were found, and skips the ones still null.
SeasonPassSystemV2::~SeasonPassSystemV2() { Shutdown(); }

std::int64_t SeasonPassSystemV2::UnixNow() const { return m_clock().time_since_epoch().count(); }

// --- life cycle ---------------------------------------------------------------------------------

bool SeasonPassSystemV2::Initialise(Services::ServiceProviderRegistry& providerRegistry,
                                    SystemRegistry& systemRegistry) {
  // The assignment sits inside the condition: the search stops at the first provider that returns
  // a service, and the pointer is null if none did.
  for (const auto& provider : providerRegistry.GetProvidersFor<FSP::ISeasonPassServiceV2>(false))
    if ((_seasonPassService = provider->GetService<FSP::ISeasonPassServiceV2>())) break;
  if (!_seasonPassService) {
    Log::Error(this, "SeasonPassSystemV2 requires ISeasonPassServiceV2");
    return false;
  }
  // Without user properties the storefront sync never arms the first-pass retry; the pass is
  // still fetched as soon as the system becomes available.
  if ((_userPropertySystem = systemRegistry.GetSystemWithInterface<UserProperty::IUserPropertySystem>()))
    _userPropertySystem->AddListener(this);
  else
    Log::Warn(this, "SeasonPassSystemV2 runs without IUserPropertySystem: no first-pass retry after a storefront sync");
  if (!(_economySystem = systemRegistry.GetSystemWithInterface<IEconomySystem>())) {
    Log::Error(this, "SeasonPassSystemV2 requires IEconomySystem");
    return false;
  }
  _economySystem->AddListener(this);
  if (!(_tierSystem = systemRegistry.GetSystemWithInterface<Tiers::ITierSystem>())) {
    Log::Error(this, "SeasonPassSystemV2 requires ITierSystem");
    return false;
  }
  _tierSystem->AddListener(this);
  // The economy service may be missing without failing Initialise, but UpdateStatus then keeps the
  // system unavailable and rails get no price.
  for (const auto& provider : providerRegistry.GetProvidersFor<Services::IEconomyService>(false))
    if ((_economyService = provider->GetService<Services::IEconomyService>())) break;
  // The storage asks for the pass id at each use instead of keeping a copy, so its keys follow the
  // current pass. At this point no pass is loaded, and the per-pass values it reads in its own
  // Initialise are none.
  m_storage = std::make_unique<SeasonPassStorage>([this]() -> std::optional<std::string> {
    if (!m_currentSeasonPass) return std::nullopt;
    return m_currentSeasonPass->PassID;
  });
  if (!m_storage->Initialise(providerRegistry, systemRegistry)) {
    m_storage.reset();
    return false;
  }
  if (!(_authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>())) {
    Log::Error(this, "SeasonPassSystemV2 requires IAuthenticationSystem");
    return false;
  }
  _authenticationSystem->AddListener(this);
  return true;
}

// Listeners are removed first, so that no event from another system starts new work after
// CancelAll.
void SeasonPassSystemV2::Shutdown() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_userPropertySystem) _userPropertySystem->RemoveListener(this);
  if (_economySystem) _economySystem->RemoveListener(this);
  if (_tierSystem) _tierSystem->RemoveListener(this);
  SkipRewardDisplayForRewards.clear();
  CancelAll();
  m_currentSeasonPass.reset();
  if (m_storage) m_storage->Shutdown();
}

void SeasonPassSystemV2::CancelAll() {
  // The cancelled operations still finish, and their completions report the failure.
  for (const auto& operation : std::initializer_list<std::shared_ptr<IAsyncOperationCancellable>>{
           _refreshOperation, _claimRewardsOperation, _earnXpOperation})
    if (operation) operation->Cancel();
  // Clearing the pointers here lets new requests start at once. A cancelled coroutine that
  // finishes later compares its operation with the pointer, so it does not clear a newer one.
  _refreshOperation.reset();
  _claimRewardsOperation.reset();
  _earnXpOperation.reset();
  if (_softlaunchRetry) _softlaunchRetry->Cancel();
  _softlaunchRetry.reset();
}

// Picks up changes made while the app was paused. The account check avoids a warning from
// StartRefresh when nobody is signed in.
void SeasonPassSystemV2::Resume() {
  if (_authenticationSystem && _authenticationSystem->CurrentActiveAccount()) RefreshCurrentSeasonPassAsync();
}

// The system is available when authentication, the economy service and the season pass service all
// are; a missing one counts as unavailable. Listeners hear about changes only, so calling this
// again with the same outcome does nothing.
void SeasonPassSystemV2::UpdateStatus() {
  const bool available = _authenticationSystem && _authenticationSystem->Status() == SystemStatus::Available &&
                         _economyService && _economyService->Status() == ServiceStatus::Available &&
                         _seasonPassService && _seasonPassService->Status() == ServiceStatus::Available;
  const SystemStatus status = available ? SystemStatus::Available : SystemStatus::Unavailable;
  if (status == _status) return;
  // Must be set before the refresh below, since StartRefresh refuses while _status is not
  // Available.
  _status = status;
  if (status == SystemStatus::Available) RefreshCurrentSeasonPassAsync();
  m_listeners.Dispatch<&ISeasonPassSystemListener::OnStatusChanged>(status);
}

// --- fetching -----------------------------------------------------------------------------------

bool SeasonPassSystemV2::RefreshCurrentSeasonPassAsync() { return StartRefresh() != nullptr; }

// Starts a fetch, or returns null if there is no account, the system is unavailable, a refresh is
// already running or the service gave no operation. The operation is returned so that the
// first-pass retry can wait for the same reply that AwaitRefreshAsync applies.
std::shared_ptr<FSP::GetSeasonPassOperationCancellable> SeasonPassSystemV2::StartRefresh() {
  if (!_authenticationSystem || !_authenticationSystem->CurrentActiveAccount()) {
    Log::Warn(this, "Cannot refresh season pass, no active account");
    return nullptr;
  }
  if (_status != SystemStatus::Available) {
    Log::Warn(this, "Cannot refresh season pass, system unavailable");
    return nullptr;
  }
  if (_refreshOperation) {
    Log::Warn(this, "Cannot refresh season pass, another refresh operation is in progress");
    return nullptr;
  }
  Log::Debug(this, "Refreshing current season pass");
  auto operation = _seasonPassService->GetSeasonPassAsync(std::nullopt);
  if (!operation) {
    Log::Error(this, "GetSeasonPassAsync returned null operation");
    return nullptr;
  }
  // Stored before the wait begins: if the operation has already finished, AwaitRefreshAsync may
  // run to its end inside the call and clear the pointer. Storing it afterwards would leave a
  // finished operation blocking later refreshes.
  _refreshOperation = operation;
  AwaitRefreshAsync(operation, m_alive);
  return operation;
}

// Takes a fetched pass over. The same pass id updates the existing object, so those who hold it
// see the new progress; another id replaces it with a new object. The record must have its Config,
// which both callers check first. With announceRails set, each rail that was not available before
// gets its own ownership event.
void SeasonPassSystemV2::ApplyPass(const SeasonPassData& record, std::int64_t serverTime, bool announceRails) {
  if (m_currentSeasonPass && m_currentSeasonPass->PassID == record.Config->PassID) {
    // Copied, because UpdateProgress may change the list that the comparison below needs in its
    // old state.
    const std::vector<std::string> before = m_currentSeasonPass->AvailableRails;
    m_currentSeasonPass->UpdateProgress(record);
    m_currentSeasonPass->SetServerTime(serverTime);
    // A longer list is the sign of a new rail. With one rail before and two in the record, 2 > 1
    // holds and the rail missing from the old list is announced. A newly created pass announces
    // nothing.
    if (announceRails && record.AvailableRails.size() > before.size())
      for (const std::string& railId : record.AvailableRails) {
        if (std::find(before.begin(), before.end(), railId) != before.end()) continue;
        if (auto rail = m_currentSeasonPass->GetRail(railId))
          m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailOwnershipUpdated>(
              std::vector<std::shared_ptr<SeasonPassRailV2>>{rail});
      }
  } else {
    m_currentSeasonPass = std::make_shared<SeasonPassDataV2>(record, m_clock);
    m_currentSeasonPass->SetServerTime(serverTime);
  }
}

Task<void> SeasonPassSystemV2::AwaitRefreshAsync(std::shared_ptr<FSP::GetSeasonPassOperationCancellable> operation,
                                                 std::weak_ptr<int> alive) {
  // The system may be destroyed during the wait; in that case nothing of it may be touched, not
  // even for logging.
  auto result = co_await operation->GetTask();
  if (!alive.lock()) co_return;
  // Each failure is thrown to the one handler below, so a bad reply, a missing pass and an
  // exception while applying it all end in the same failed event. A failed reply leaves the pass
  // that was held before in place.
  try {
    if (result->Error() != SeasonPassError::None) throw InvalidOperationException(FailureText(*result));
    const auto& reply = result->Value();
    if (!reply) throw InvalidOperationException("Missing response data");
    if (reply->Passes.empty() || !reply->Passes.front().Config)
      throw InvalidOperationException("Missing passes data in response");
    // Has to come before the storage refresh: the per-pass keys contain the id of the pass set
    // here.
    ApplyPass(reply->Passes.front(), reply->CurrentTime, true);
    if (m_storage) {
      // Read before MarkFirstTimeFlowClaimed, so that an older stored flag does not replace the
      // one it sets.
      m_storage->RefreshValues();
      MarkFirstTimeFlowClaimed();
    }
    // Prices are filled in before the events, so listeners find them on the rails.
    PricePremiumRails();
    // The model's own status, so a pass without dates reads ComingSoon here as everywhere.
    const SeasonPassDataV2::Status status = m_currentSeasonPass->CurrentStatus();
    Log::Info(this, "Season pass loaded: {0}, Status: {1}, Level: {2}/{3}", m_currentSeasonPass->PassID,
              Platform::EnumName(status), m_currentSeasonPass->CurrentLevel(), m_currentSeasonPass->TotalLevels());
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnGetCurrentSeasonPass>(
        true, std::shared_ptr<const SeasonPassDataV2>(m_currentSeasonPass));
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnSeasonPassStatusChanged>(status);
  } catch (...) {
    Log::Error(this, "Failed getting season pass: {0}", ExceptionMessage(std::current_exception()));
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnGetCurrentSeasonPass>(false,
                                                                              std::shared_ptr<const SeasonPassDataV2>());
  }
  // Cleared after the events, so a listener that asks for a refresh from inside one is refused.
  // The comparison protects a newer refresh, started after a sign-out cancelled this one.
  if (_refreshOperation == operation) _refreshOperation.reset();
}

// Fills in the cost of premium rails. The rail id is also the item id in the store, the same one
// PurchaseRailTask buys.
void SeasonPassSystemV2::PricePremiumRails() {
  if (!m_currentSeasonPass || !_economyService) return;
  for (auto& [railId, rail] : m_currentSeasonPass->Rails) {
    if (rail->Type() != SeasonPassRailV2::RailType::Premium) continue;
    // Caught per rail, so that one failed lookup does not keep the other rails from getting a
    // price. A rail without a cost keeps what it had.
    try {
      auto cost = _economyService->GetItemCost(railId);
      if (!cost) {
        Log::Warn(this, "No cost found for rail {0}", railId);
        continue;
      }
      rail->Cost = RailCost{cost->Id, cost->Quantity};
      Log::Debug(this, "Rail {0} cost: {1} {2}", railId, cost->Quantity, cost->Id);
    } catch (...) {
      Log::Warn(this, "Failed to get cost for rail {0}: {1}", railId, ExceptionMessage(std::current_exception()));
    }
  }
}

// --- the first pass after sign-in ----------------------------------------------------------------

void SeasonPassSystemV2::FetchSoftlaunchSeasonPassRetryAsync() {
  // A retry left over from an earlier call is cancelled and then replaced.
  if (_softlaunchRetry) _softlaunchRetry->Cancel();
  std::weak_ptr<int> alive = m_alive;
  // One attempt starts a refresh, waits for its reply and decides between retrying, giving up and
  // done. Cancellation and the end of the system give up at once, without an exception to report.
  Retry::RetryOperation<bool> attempt =
      [this, alive](Retry::RetryContext context, CancellationToken token) -> Task<Retry::RetryOutcome<bool>> {
    if (token.IsCancellationRequested() || !alive.lock()) co_return Retry::RetryOutcome<bool>::FailFast();
    // Asks for another attempt while there is one left; the last attempt fails with an exception
    // that names the cause.
    const auto again = [&context] {
      if (!context.IsLastAttempt()) return Retry::RetryOutcome<bool>::Retry();
      return Retry::RetryOutcome<bool>::FailFast(
          std::make_exception_ptr(Exception("Season Pass failed after maximum retries.")));
    };
    // A null result also means that another refresh is running. That uses up an attempt, and the
    // next one tries again after the delay.
    auto operation = StartRefresh();
    if (!operation) co_return again();
    auto result = co_await operation->GetTask();
    if (!alive.lock()) co_return Retry::RetryOutcome<bool>::FailFast();
    const auto& reply = result->Value();
    if (result->Error() != SeasonPassError::None || !reply || reply->Passes.empty() || !reply->Passes.front().Config)
      co_return again();
    const SeasonPassConfig& config = *reply->Passes.front().Config;
    // The server's time is preferred, so a wrong device clock does not decide; the device's is
    // used when the reply has no positive time.
    const std::int64_t now = reply->CurrentTime > 0 ? reply->CurrentTime : UnixNow();
    // Both ends belong to the season: with a start of 1000 and an end of 2000, a time of 2000 is
    // active and 2001 is not. A pass with neither date counts as not active.
    if ((config.StartDate == 0 && config.EndDate == 0) || now < config.StartDate || now > config.EndDate) {
      Log::Warn(this, "Not an active season pass!");
      co_return again();
    }
    // From here on a storefront sync starts no retry until the next sign-in sets the flag again.
    // An attempt that fails leaves it set.
    _requiresRefreshSeasonPass = false;
    co_return Retry::RetryOutcome<bool>::Completed(true);
  };
  _softlaunchRetry = Retry::RetryRunner::Start<bool>(std::move(attempt), _softlaunchRetryPolicy);
}

void SeasonPassSystemV2::OnUserPropertiesSynced(bool success,
                                                std::shared_ptr<const UserProperty::IUserPropertyResults> results) {
  // Does nothing unless a sign-in is still waiting for its first active pass.
  if (!success || !_requiresRefreshSeasonPass || !results) return;
  const auto& set = results->SetProperties();
  if (std::any_of(set.begin(), set.end(),
                  [](const std::string& name) { return name.find(kStorefrontPropertyKey) != std::string::npos; }))
    FetchSoftlaunchSeasonPassRetryAsync();
}

void SeasonPassSystemV2::OnVerifyEmailCodeCompleted(const Authentication::AuthenticationResult& result,
                                                    Authentication::AuthVerificationType authType,
                                                    Authentication::OperationContext) {
  // Other kinds of verification use this callback too and are ignored. A successful one starts the
  // retry whether or not _requiresRefreshSeasonPass is set.
  if (authType != Authentication::AuthVerificationType::Verification) return;
  if (result.Error() != Authentication::AuthenticationError::None) return;
  FetchSoftlaunchSeasonPassRetryAsync();
}

void SeasonPassSystemV2::OnStateChanged(Authentication::AuthenticationState state,
                                        std::shared_ptr<const Authentication::AccountView>) {
  // Runs first, so a refresh it may start is covered by CancelAll on a sign-out, and the status is
  // current before a retry starts on a sign-in.
  UpdateStatus();
  if (state == Authentication::AuthenticationState::UnAuthenticated) {
    CancelAll();
    // The pass and the display marks belong to the player who signed out and must not be shown to
    // the next one.
    m_currentSeasonPass.reset();
    SkipRewardDisplayForRewards.clear();
  } else if (state == Authentication::AuthenticationState::Authenticated) {
    // Set before the retry can start, because a successful attempt clears it.
    _requiresRefreshSeasonPass = true;
    // No storefront sync will come to start the first-pass retry: sign-in starts it.
    if (!_userPropertySystem) FetchSoftlaunchSeasonPassRetryAsync();
  }
}

// --- what else changes the pass -----------------------------------------------------------------

void SeasonPassSystemV2::OnPurchaseStoreItem(bool successful, const std::string&,
                                             const std::shared_ptr<const Economy::EconomyPurchaseAck>& purchaseAck) {
  // Purchases of other store items do not touch the pass and cause no fetch.
  if (successful && GrantsPremium(purchaseAck)) RefreshCurrentSeasonPassAsync();
}

void SeasonPassSystemV2::OnRedeemUnclaimedRealPurchaseCompleted(
    bool, const Economy::UnclaimedRealPurchase&, const std::shared_ptr<const Economy::EconomyPurchaseAck>& purchaseAck) {
  // The ack decides: without one, or without the premium item in its reward, nothing is fetched.
  if (GrantsPremium(purchaseAck)) RefreshCurrentSeasonPassAsync();
}

void SeasonPassSystemV2::OnClaimEnrichmentRewardComplete(Services::Tiers::ClaimEnrichmentError error,
                                                         std::optional<std::string>, Tiers::TierEnrichmentType,
                                                         std::shared_ptr<const Tiers::ClaimedEnrichmentResponse>,
                                                         std::any) {
  if (error == Services::Tiers::ClaimEnrichmentError::None) RefreshCurrentSeasonPassAsync();
}

void SeasonPassSystemV2::OnTierChanged(std::optional<std::string>, Services::Tiers::TierType oldTierType,
                                       std::optional<std::string>, Services::Tiers::TierType newTierType) {
  // Compares the tier types alone; a change in the two optional strings does not start a refresh.
  if (oldTierType != newTierType) RefreshCurrentSeasonPassAsync();
}

// --- experience ---------------------------------------------------------------------------------

std::string SeasonPassSystemV2::GenerateRequestId(const std::string& prefix) {
  ++_requestCounter;
  return prefix + "_" + std::to_string(UnixNow()) + "_" + std::to_string(_requestCounter);
}

// Returns true once a request is under way; its outcome arrives later as OnXpEarned. A false
// return sends no event, so the caller has to act on it. A second request is refused and not
// queued.
bool SeasonPassSystemV2::EarnXpFromGameEventAsync(const std::string& eventType) {
  if (_status != SystemStatus::Available) {
    Log::Warn(this, "Cannot earn XP (GameEvent), system unavailable");
    return false;
  }
  if (_earnXpOperation) {
    Log::Warn(this, "Cannot earn XP (GameEvent), another earn operation is in progress");
    return false;
  }
  if (eventType.empty()) {
    Log::Error(this, "Cannot earn XP (GameEvent), 'eventType' is missing");
    return false;
  }
  Log::Warn(this, "Earning XP from Game Event: {0}", eventType);
  auto operation = _seasonPassService->EarnXpFromGameEventAsync(GenerateRequestId("earnXp"), eventType);
  if (!operation) {
    Log::Error(this, "DEBUG: EarnXpFromGameEventAsync returned null operation");
    return false;
  }
  // Set before the wait for the same reason as in StartRefresh: the coroutine clears it when it
  // ends.
  _earnXpOperation = operation;
  AwaitEarnAsync(operation, m_alive);
  return true;
}

Task<void> SeasonPassSystemV2::AwaitEarnAsync(std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> operation,
                                              std::weak_ptr<int> alive) {
  auto result = co_await operation->GetTask();
  if (!alive.lock()) co_return;
  // Remembers success past the handler, so that the refresh at the end starts after
  // _earnXpOperation has been cleared.
  bool earned = false;
  try {
    if (result->Error() != SeasonPassError::None) throw InvalidOperationException(FailureText(*result));
    const auto& reply = result->Value();
    if (!reply) throw InvalidOperationException("Missing response data");
    if (!reply->Success) throw InvalidOperationException("Server returned failure");
    Log::Info(this, "XP earned from game event successfully - {0} XP, Level {1} -> {2}, Reason: {3}", reply->XpEarned,
              reply->PreviousLevel, reply->CurrentLevel, reply->Reason);
    // Without progress in the answer the totals come from what the pass held before it.
    const std::int64_t held = m_currentSeasonPass ? m_currentSeasonPass->CurrentXP() : 0;
    if (m_currentSeasonPass && reply->UserProgress) m_currentSeasonPass->UpdateProgress(reply->UserProgress);
    SeasonPassXpEarnedResponse earnedResponse;
    // The reply's own total wins. Without it, 900 held and 50 earned give 950 now; subtracting the
    // 50 again gives 900 as the previous total.
    earnedResponse.CurrentXp = reply->UserProgress ? reply->UserProgress->CurrentXP : held + reply->XpEarned;
    earnedResponse.PreviousXp = earnedResponse.CurrentXp - reply->XpEarned;
    // A level event goes out only when the level rose, and before OnXpEarned, which carries the
    // same levels. From level 3 to 5 there is one event with both numbers and not one per level.
    if (reply->PreviousLevel < reply->CurrentLevel) {
      earnedResponse.LevelUnlockedResponse = SeasonPassLevelUnlockedResponse{reply->PreviousLevel, reply->CurrentLevel};
      m_listeners.Dispatch<&ISeasonPassSystemListener::OnLevelUnlocked>(true, *earnedResponse.LevelUnlockedResponse);
    }
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnXpEarned>(
        true, reply->XpEarned, std::optional<SeasonPassXpEarnedResponse>(earnedResponse));
    earned = true;
  } catch (...) {
    Log::Error(this, "XP earn failed: {0}", ExceptionMessage(std::current_exception()));
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnXpEarned>(false, std::int64_t{0},
                                                                 std::optional<SeasonPassXpEarnedResponse>());
  }
  if (_earnXpOperation == operation) _earnXpOperation.reset();
  // The reply holds progress at most, so the full pass is fetched again to bring rails and rewards
  // up to date.
  if (earned) RefreshCurrentSeasonPassAsync();
}

// --- the premium rail ---------------------------------------------------------------------------

void SeasonPassSystemV2::PurchaseRailAsync(const std::string& railId) {
  Log::Info(this, "PurchaseRailAsync called for rail {0}", railId);
  // Looks the rail up when called, because the pass may be replaced or dropped; null when there is
  // no pass.
  const auto rail = [this, &railId] {
    return m_currentSeasonPass ? m_currentSeasonPass->GetRail(railId) : nullptr;
  };
  if (!_economyService) {
    Log::Error(this, "Cannot purchase rail, economy service not available");
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailPurchased>(false, railId, rail());
    return;
  }
  if (!m_currentSeasonPass) {
    Log::Error(this, "Cannot purchase rail, no active season pass");
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailPurchased>(false, railId,
                                                                      std::shared_ptr<SeasonPassRailV2>());
    return;
  }
  // A second tap while the first purchase runs would pay twice.
  if (m_purchasingRail) {
    Log::Error(this, "Cannot purchase rail {0}, another purchase is in progress", railId);
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailPurchased>(false, railId, rail());
    return;
  }
  // Raised before the call, because the task may finish inside it and lower the flag again.
  m_purchasingRail = true;
  PurchaseRailTask(railId, m_alive);
}

// Buys the rail, then fetches the pass again so that the new ownership is in place before
// listeners are told. The rail id is taken by value because the caller's string may be gone after
// the first wait.
Task<void> SeasonPassSystemV2::PurchaseRailTask(std::string railId, std::weak_ptr<int> alive) {
  const auto rail = [this, &railId] {
    return m_currentSeasonPass ? m_currentSeasonPass->GetRail(railId) : nullptr;
  };
  bool bought = false;
  // A refresh that lands while the purchase runs announces the rail's ownership itself.
  bool announced = false;
  std::string failure;
  try {
    auto purchase = _economyService->PurchaseStoreItemAsync(railId, std::nullopt);
    if (!purchase) {
      failure = "Economy service returned null purchase operation for rail " + railId;
    } else {
      purchase->Start();
      // The outcome is read from the operation's status below, not from the task.
      co_await purchase->GetTask();
      if (!alive.lock()) co_return;
      if (purchase->Status() != AsyncOperationStatus::Success) {
        failure = "Rail " + railId + " purchase failed: " + Platform::EnumName(purchase->Status());
      } else {
        Log::Info(this, "Rail {0} purchased successfully", railId);
        bought = true;
        // Copied out of the pass, since it may be replaced or dropped during the wait. It is empty
        // if there is no pass any more.
        const std::string passId = m_currentSeasonPass ? m_currentSeasonPass->PassID : std::string();
        // The purchase already counts at this point: a fetch that returns null or an error reply
        // leaves bought set, and success is reported with the rail as the pass holds it.
        if (auto fetch = _seasonPassService->GetSeasonPassAsync(passId)) {
          auto result = co_await fetch->GetTask();
          if (!alive.lock()) co_return;
          const auto& reply = result->Value();
          if (result->Error() == SeasonPassError::None && reply && !reply->Passes.empty() &&
              reply->Passes.front().Config) {
            const auto& available = m_currentSeasonPass ? m_currentSeasonPass->AvailableRails : std::vector<std::string>();
            // Has to be found out before ApplyPass, which adds the bought rail to the list and
            // would make it look announced.
            announced = std::find(available.begin(), available.end(), railId) != available.end();
            // Announcing is turned off here, because the rail's ownership event is sent at the
            // end, after OnRailPurchased.
            ApplyPass(reply->Passes.front(), reply->CurrentTime, false);
            PricePremiumRails();
          }
        }
      }
    }
  } catch (...) {
    failure = "Exception purchasing rail " + railId + ": " + ExceptionMessage(std::current_exception());
    bought = false;
  }
  // An exception can arrive from a wait as well, past the checks inside the block, so the system
  // is checked once more.
  if (!alive.lock()) co_return;
  // Lowered before the events, so a listener may start another purchase from inside one.
  m_purchasingRail = false;
  if (!bought) {
    Log::Error(this, failure);
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailPurchased>(false, railId, rail());
    co_return;
  }
  auto owned = rail();
  m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailPurchased>(true, railId, owned);
  // Skipped when a refresh has already made the rail available, so that its ownership is not
  // announced twice.
  if (owned && !announced)
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRailOwnershipUpdated>(
        std::vector<std::shared_ptr<SeasonPassRailV2>>{owned});
}

// --- claims -------------------------------------------------------------------------------------

bool SeasonPassSystemV2::ClaimRewardsAsync(const ClaimRewardsPayload& payload, bool fromClaimAll) {
  // Sends the failed event too, so that a screen waiting for the claim is released.
  const auto refuse = [&](const char* message) {
    Log::Error(this, message);
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRewardsClaimed>(
        false, payload, fromClaimAll, std::shared_ptr<const Rewards::ClaimedRewardResponse>());
    return false;
  };
  if (!m_currentSeasonPass) return refuse("Cannot claim rewards, no active season pass");
  if (_status != SystemStatus::Available) return refuse("Cannot claim rewards, system unavailable");
  if (_claimRewardsOperation) return refuse("Cannot claim rewards, another claim operation is in progress");
  const std::string requestId = GenerateRequestId("claim");
  std::vector<RewardClaimSpec> claims;
  // Rails without levels are left out: levels 1 and 2 on one rail and none on another make a
  // single entry.
  for (const auto& [railId, levels] : payload.ClaimRewards)
    if (!levels.empty()) claims.push_back({railId, levels});
  Log::Debug(this, "Claiming rewards from {0} rails", payload.ClaimRewards.size());
  auto operation = _seasonPassService->ClaimRewardsAsync(m_currentSeasonPass->PassID, requestId, claims);
  if (!operation) {
    Log::Error(this, "ClaimRewardsAsync returned null operation");
    return false;
  }
  _claimRewardsOperation = operation;
  AwaitClaimAsync(operation, payload, fromClaimAll, m_alive);
  return true;
}

// The payload is a copy, because the caller's may be gone when the reply arrives.
Task<void> SeasonPassSystemV2::AwaitClaimAsync(std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> operation,
                                               ClaimRewardsPayload payload, bool fromClaimAll,
                                               std::weak_ptr<int> alive) {
  auto result = co_await operation->GetTask();
  if (!alive.lock()) co_return;
  try {
    if (result->Error() != SeasonPassError::None) throw InvalidOperationException(FailureText(*result));
    const auto& reply = result->Value();
    if (!reply) throw InvalidOperationException("Missing response data");
    if (!reply->Success) throw InvalidOperationException("server returned failure");
    // Progress comes first and the slots of this claim are marked after it, so the marks are not
    // overwritten by what the update sets. They are also made when the reply carries no progress.
    if (m_currentSeasonPass && reply->UserProgress) m_currentSeasonPass->UpdateProgress(reply->UserProgress);
    UpdateSlotRewardClaimedStates(payload);
    Log::Info(this, "Successfully claimed {0} rewards", reply->ClaimedRewards.size());
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRewardsClaimed>(true, payload, fromClaimAll,
                                                                       reply->GrantedRewards);
  } catch (...) {
    Log::Error(this, "Failed to claim rewards: {0}", ExceptionMessage(std::current_exception()));
    m_listeners.Dispatch<&ISeasonPassSystemListener::OnRewardsClaimed>(
        false, payload, fromClaimAll, std::shared_ptr<const Rewards::ClaimedRewardResponse>());
  }
  if (_claimRewardsOperation == operation) _claimRewardsOperation.reset();
}

// Marks the claimed slots in the local pass and adds them to the stored list of rewards still to
// be displayed. An id stays there until RemoveCancelledClaimRewards takes it out, so a display
// that was interrupted can be found again. The slots come from the request, not from the reply.
void SeasonPassSystemV2::UpdateSlotRewardClaimedStates(const ClaimRewardsPayload& payload) {
  if (!m_currentSeasonPass) return;
  std::vector<SeasonPassSlotRewardV2::SlotRewardId> pending;
  // Starts from the ids already waiting, because the setter replaces the whole list.
  if (m_storage && m_storage->CancelledClaimRewards()) pending = *m_storage->CancelledClaimRewards();
  const auto free = m_currentSeasonPass->GetRail(SeasonPassRailV2::RailType::Free);
  for (const auto& [railId, levels] : payload.ClaimRewards) {
    const auto rail = m_currentSeasonPass->GetRail(railId);
    // A rail or level that the current pass does not have is skipped; the pass may have changed
    // since the request.
    if (!rail) continue;
    for (std::int32_t level : levels) {
      SeasonPassSlotRewardV2* slot = rail->GetSlot(level);
      if (!slot) continue;
      slot->IsClaimed = true;
      slot->CanClaim = false;
      pending.push_back(slot->Id());
      // The first level of the free rail is the first-time-flow reward, so claiming it by any
      // route settles that flag.
      if (m_storage && rail == free && level == 1) m_storage->SetHasClaimedFirstTimeFlowReward(true);
      Log::Debug(this, "Marked slot reward {0} level {1} as claimed", railId, level);
    }
    // Saved after each rail with all ids so far: two slots on the first rail and one on the second
    // write two ids, then three.
    if (m_storage) m_storage->SetCancelledClaimRewards(pending);
  }
}

// Takes over a claim the back-end knows of and this device has no record of. It sets the flag and
// never clears it, so an older reply cannot bring the reward back.
void SeasonPassSystemV2::MarkFirstTimeFlowClaimed() {
  if (!m_storage || !m_currentSeasonPass) return;
  const auto free = m_currentSeasonPass->GetRail(SeasonPassRailV2::RailType::Free);
  const SeasonPassSlotRewardV2* first = free ? free->GetSlot(1) : nullptr;
  if (first && first->IsClaimed) m_storage->SetHasClaimedFirstTimeFlowReward(true);
}

std::shared_ptr<SeasonPassSlotRewardV2> SeasonPassSystemV2::ClaimableFirstTimeFlowReward() const {
  // An unknown flag counts as not claimed; the slot's own CanClaim then decides.
  if (m_storage && m_storage->HasClaimedFirstTimeFlowReward().value_or(false)) return nullptr;
  if (!m_currentSeasonPass) return nullptr;
  const auto free = m_currentSeasonPass->GetRail(FirstTimeFlowRewardRailType);
  if (!free) return nullptr;
  for (const auto& slot : free->SlotRewards)
    if (slot->Level == FirstTimeFlowRewardLevel) return slot->CanClaim ? slot : nullptr;
  return nullptr;
}

// Collects the claimable slots of all rails into one claim, so a single request covers them. With
// nothing to claim it sends neither a request nor an event.
void SeasonPassSystemV2::ClaimAllRewardsAsync() {
  if (!m_currentSeasonPass || !m_currentSeasonPass->UserProgress) {
    Log::Error(this, "Cannot claim all, no user progress");
    return;
  }
  ClaimRewardsPayload payload(m_currentSeasonPass->PassID);
  // The loops work on copies of the containers, which keep the rails and slots alive even if the
  // pass changes meanwhile.
  const auto rails = m_currentSeasonPass->Rails;
  for (const auto& [railId, rail] : rails) {
    const auto slots = rail->SlotRewards;
    for (const auto& slot : slots)
      if (slot->CanClaim) payload.AddReward(railId, slot->Level);
  }
  if (payload.ClaimRewards.empty()) {
    Log::Info(this, "No claimable rewards available");
    return;
  }
  Log::Debug(this, "Claiming all rewards ({0} total)", payload.LevelCount());
  ClaimRewardsAsync(payload, true);
}

// Leaves a one-time mark for a reward whose display is to be left out. Marks live in memory and
// are cleared at sign-out and Shutdown.
void SeasonPassSystemV2::SkipRewardDisplayForReward(const SeasonPassSlotRewardV2::SlotRewardId& id) {
  SkipRewardDisplayForRewards.push_back(id);
}

// Asking uses the mark up: after one SkipRewardDisplayForReward the first call returns true and
// the second false. Call it once per display, and not just to look.
bool SeasonPassSystemV2::ShouldSkipRewardDisplayForReward(const std::string& railId, std::int32_t level) {
  auto at = std::find(SkipRewardDisplayForRewards.begin(), SkipRewardDisplayForRewards.end(),
                      SeasonPassSlotRewardV2::SlotRewardId{railId, level});
  if (at == SkipRewardDisplayForRewards.end()) return false;
  SkipRewardDisplayForRewards.erase(at);
  return true;
}

}  // namespace Quillarc::Framework::Systems::SeasonPass
