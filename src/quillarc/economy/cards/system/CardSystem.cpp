/*
 * Runs card actions through the first card service found and passes their outcomes to listeners
 * and analytics. Pack, crush, forge and upgrade calls start an operation and queue a record;
 * Update polls the queues, so those outcomes surface only while it is called. The card rules and
 * the daily reward are instead awaited in coroutines, which test m_alive after waiting because the
 * system may be gone by then. Sign-in drops the old rules and fetches new ones, and sign-out
 * cancels whatever is pending. Two lists of card ids are stored per account as JSON arrays.
 */
#include "quillarc/economy/cards/system/CardSystem.hpp"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Console.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/economy/cards/system/CardEvents.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

namespace Quillarc::Framework::Systems::Cards {

using Authentication::AuthenticationState;
using Retry::RetryOutcome;
using Services::Cards::CardOperationRequest;
using Services::Cards::CardUpgradeOperationRequest;
using Services::Cards::ClaimDailyRewardOperationCancellable;
using Services::Cards::PackOperationRequest;

namespace {

bool Succeeded(const std::shared_ptr<Services::Cards::CardSystemOperationCancellable>& operation) {
  return operation->Status() == AsyncOperationStatus::Success;
}

// Gives null for a missing or failed result. A success may also carry a null reward, so the code
// that fills events tests the response separately from the success flag.
ClaimedRewardPtr ValueOf(const std::shared_ptr<Services::Cards::CardSystemOperationCancellable>& operation) {
  auto result = operation->Result();
  return result && result->IsSuccess() ? result->Value() : nullptr;
}

// Finished entries leave the queue after the walk, so no queue changes while it is walked.
template <typename Request, typename Report>
void Drain(std::vector<Request>& queue, const Report& report) {
  std::vector<std::size_t> finished;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // An unfinished entry is passed over and does not hold back those behind it, so outcomes can
    // be reported in a different order from the calls.
    if (queue[i].Operation()->Status() == AsyncOperationStatus::InProgress) continue;
    report(queue[i]);
    finished.push_back(i);
  }
  // Erasing from the back keeps the smaller indices valid: with 0 and 2 finished, removing 2 first
  // leaves 0 where it was, while removing 0 first would shift entry 2 to 1.
  for (auto it = finished.rbegin(); it != finished.rend(); ++it) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace

// The policy is built once and shared by every configuration run. It allows five tries, with a
// first delay of 1000 ms and a backoff factor of 2.0.
CardSystem::CardSystem() : _cardsConfigRetryPolicy(std::make_shared<Retry::RetryPolicy>()) {
  _cardsConfigRetryPolicy->SetMaxAttempts(5);
  _cardsConfigRetryPolicy->SetInitialDelay(std::chrono::milliseconds(1000));
  _cardsConfigRetryPolicy->SetBackoffFactor(2.0);
  // The attempts change m_cardSystemConfig and call listeners without taking a lock, so they are
  // asked to stay on the current thread.
  _cardsConfigRetryPolicy->SetOperationThread(Retry::RetryExecutionThread::CurrentThread);
  _cardsConfigRetryPolicy->SetCompletionThread(Retry::RetryExecutionThread::CurrentThread);
}

// The authentication system was handed a raw this, so the registration must end before the object
// does.
CardSystem::~CardSystem() {
  if (_cardsConfigRetry) _cardsConfigRetry->Cancel();
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

// Needs authentication, a storage service and a card service, and answers false if one is missing.
// Analytics is optional.
bool CardSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "AuthenticationSystem is not available");
    return false;
  }
  _authenticationSystem->AddListener(this);
  // A system whose start fails is never registered nor shut down: it must not stay a listener.
  const auto fail = [this](const char* message) {
    Log::Error(this, message);
    _authenticationSystem->RemoveListener(this);
    _authenticationSystem.reset();
    return false;
  };
  // May be null; Emit then drops the events and the card actions work as usual.
  _analyticSystem = systemRegistry.GetSystemWithInterface<Analytics::IAnalyticsSystem>();

  for (const auto& provider : providerRegistry.GetProvidersFor<Services::Storage::IStorageService>(false)) {
    for (const auto& service : provider->ProvidedServices()) {
      auto storage = std::dynamic_pointer_cast<Services::Storage::IStorageService>(service);
      // A storage service that also implements the cross-app account interface is passed over, so
      // the card lists go to an ordinary one.
      if (!storage || std::dynamic_pointer_cast<Services::Authentication::ICrossAppAccountStorageService>(service))
        continue;
      _storageService = storage;
      break;
    }
    // The inner break leaves only the loop over one provider's services; this one stops the search
    // at the first match.
    if (_storageService) break;
  }
  if (!_storageService) return fail("Initialise: IStorageService is unavailable.");

  // The assignment inside the condition is intended: the first provider that yields a card service
  // ends the loop, and _cardService stays null if none does.
  for (const auto& provider : providerRegistry.GetProvidersFor<Services::Cards::ICardService>(false))
    if ((_cardService = provider->GetService<Services::Cards::ICardService>())) break;
  if (!_cardService) return fail("Card System has no card service provider");
  return true;
}

void CardSystem::Shutdown() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  ShutdownOperations();
}

// The status is refreshed first, so listeners called from the queues below act on the current one.
// Queued operations are polled here, which puts their reports on the thread that calls Update.
void CardSystem::Update() {
  UpdateStatus();
  ProcessPackQueue();
  ProcessCrushQueue();
  ProcessForgeQueue();
  ProcessUpgradeQueue();
}

void CardSystem::UpdateStatus() {
  // A missing service counts as unavailable, the same as one that reports any other status.
  const SystemStatus status = _cardService && _cardService->Status() == Services::ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  if (status == _status) return;
  // Stored before the dispatch, so a listener that starts a card action from OnStatusChanged is
  // judged by the new status.
  _status = status;
  Listeners().Dispatch<&ICardSystemListener::OnStatusChanged>(status);
  // A signed-in player whose five tries all failed (the service was away) gets the rules
  // once the service is back, rather than none until the next sign-in.
  const bool runEnded = !_cardsConfigRetry || Retry::IsFinal(_cardsConfigRetry->Status());
  // Reached only when the status changed. A run that has not ended is left to go on with its own
  // remaining tries.
  if (status == SystemStatus::Available && !m_cardSystemConfig && runEnded && ActiveAccountId()) StartConfigRefresh();
}

// --- the configuration ---------------------------------------------------------------------------

void CardSystem::StartConfigRefresh() {
  // One run is kept at a time; a new request replaces the old one instead of running beside it.
  if (_cardsConfigRetry) _cardsConfigRetry->Cancel();
  std::weak_ptr<int> alive = m_alive;
  _cardsConfigRetry = Retry::RetryRunner::Start<bool>(
      [this, alive](Retry::RetryContext context, CancellationToken token) -> Task<RetryOutcome<bool>> {
        // The runner may call this after the system is destroyed, so the token is tested before
        // this is used. FailFast then ends the run.
        if (!alive.lock()) return Task<RetryOutcome<bool>>::FromResult(RetryOutcome<bool>::FailFast());
        return FetchConfigAttemptAsync(context, token);
      },
      _cardsConfigRetryPolicy);
}

// True means that a run was started, not that the rules have arrived; those come through
// OnGetCardSystemConfigComplete.
bool CardSystem::GetCardSystemConfigAsync() {
  if (!_cardService || _status != SystemStatus::Available) {
    Listeners().Dispatch<&ICardSystemListener::OnGetCardSystemConfigComplete>(false, CardSystemConfigPtr());
    return false;
  }
  // Rules already held stay readable while this run works; only a sign-in clears them beforehand.
  StartConfigRefresh();
  return true;
}

Task<RetryOutcome<bool>> CardSystem::FetchConfigAttemptAsync(Retry::RetryContext context, CancellationToken token) {
  if (token.IsCancellationRequested()) throw OperationCanceledException(token);
  std::weak_ptr<int> alive = m_alive;
  // Ends a failed try. With five attempts, tries 1 to 4 answer Retry and the fifth answers
  // FailFast with the exception.
  const auto failed = [&context] {
    return context.IsLastAttempt()
               ? RetryOutcome<bool>::FailFast(std::make_exception_ptr(
                     InvalidOperationException("The card configuration could not be fetched")))
               : RetryOutcome<bool>::Retry();
  };
  // An unavailable service uses up a try instead of ending the run, so a service that returns
  // between tries is still used.
  if (!_cardService || _status != SystemStatus::Available) co_return failed();
  auto operation = _cardService->GetCardSystemConfig();
  if (!operation) co_return failed();
  // A fetch already under way finishes even when its run is replaced, and a success counts.
  auto result = co_await operation->GetTask();
  // The system may have been destroyed during the wait. Only locals may be touched until this test
  // has passed.
  if (!alive.lock()) co_return RetryOutcome<bool>::Completed(false);
  // A cancelled run that brought nothing reports failure along with the rules currently held,
  // which may be null. Completed ends the run, so no further try follows.
  if (token.IsCancellationRequested() && operation->Status() != AsyncOperationStatus::Success) {
    Listeners().Dispatch<&ICardSystemListener::OnGetCardSystemConfigComplete>(false, m_cardSystemConfig);
    co_return RetryOutcome<bool>::Completed(true);
  }
  if (operation->Status() != AsyncOperationStatus::Success || !result) co_return failed();
  m_cardSystemConfig = result->Value();
  Listeners().Dispatch<&ICardSystemListener::OnGetCardSystemConfigComplete>(true, m_cardSystemConfig);
  co_return RetryOutcome<bool>::Completed(true);
}

// --- card actions ---------------------------------------------------------------------------------

bool CardSystem::OpenCardPackAsync(const std::string& packInstanceId) {
  // An unavailable system and a service that returns null take the same path: listeners hear of
  // the failure before this returns false. Otherwise the outcome is left to ProcessPackQueue.
  auto operation = _cardService && _status == SystemStatus::Available ? _cardService->OpenCardPackAsync(packInstanceId) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&ICardSystemListener::OnOpenPackComplete>(false, packInstanceId, ClaimedRewardPtr());
    return false;
  }
  // Building the record looks up the pack's id, so this happens right after the start and not once
  // the outcome is known.
  _openPackOperations.emplace_back(packInstanceId, std::move(operation));
  return true;
}

bool CardSystem::CrushCardAsync(const std::string& cardInstanceId) {
  auto operation = _cardService && _status == SystemStatus::Available ? _cardService->CrushCardAsync(cardInstanceId) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&ICardSystemListener::OnCrushCardComplete>(false, cardInstanceId, ClaimedRewardPtr());
    return false;
  }
  // The record takes the card's id and rarity now; ProcessCrushQueue reads them from it and does
  // not ask the inventory again.
  _crushCardOperations.emplace_back(cardInstanceId, std::move(operation));
  return true;
}

bool CardSystem::ForgeCardAsync(const std::string& cardInstanceId) {
  auto operation = _cardService && _status == SystemStatus::Available ? _cardService->ForgeCardAsync(cardInstanceId) : nullptr;
  if (!operation) {
    Listeners().Dispatch<&ICardSystemListener::OnForgeCardComplete>(false, cardInstanceId, ClaimedRewardPtr());
    return false;
  }
  _forgeCardOperations.emplace_back(cardInstanceId, std::move(operation));
  return true;
}

bool CardSystem::UpgradeCardAsync(const std::string& cardInstanceId, const std::string& toRarity,
                                  const std::vector<std::string>& additionalCopiesInstanceIds) {
  auto operation = _cardService && _status == SystemStatus::Available
                       ? _cardService->UpgradeCardAsync(cardInstanceId, toRarity, additionalCopiesInstanceIds)
                       : nullptr;
  if (!operation) {
    Listeners().Dispatch<&ICardSystemListener::OnUpgradeCardComplete>(false, cardInstanceId, toRarity,
                                                                      additionalCopiesInstanceIds, ClaimedRewardPtr());
    return false;
  }
  // The target rarity and the extra copies are kept in the record so that the listener gets back
  // exactly what was asked for.
  _upgradeCardOperations.emplace_back(cardInstanceId, toRarity, additionalCopiesInstanceIds, std::move(operation));
  return true;
}

// Does nothing without an analytics system, so callers need no test of their own.
template <typename TEvent>
void CardSystem::Emit(const TEvent& event) {
  if (_analyticSystem) _analyticSystem->Emit(Analytics::AnalyticsEvent::From(event));
}

void CardSystem::ProcessPackQueue() {
  Drain(_openPackOperations, [this](const PackOperationRequest& request) {
    const bool success = Succeeded(request.Operation());
    ClaimedRewardPtr response = ValueOf(request.Operation());
    // The event and the stored list come before the listeners, so a listener that calls
    // RemoveCancelledCardRewards finds the new cards already listed.
    if (success) EmitPackOpened(request, response);
    Listeners().Dispatch<&ICardSystemListener::OnOpenPackComplete>(success, request.PackInstanceId(), response);
  });
}

// Reports up to four cards in the event but stores every granted card. With five cards, Card0 to
// Card3 are filled and all five instance ids are saved.
void CardSystem::EmitPackOpened(const PackOperationRequest& request, const ClaimedRewardPtr& response) {
  PackOpened event;
  event.PackId = request.PackId();
  std::vector<std::string> granted;
  if (response && response->RewardedItemInstanceIds()) {
    std::optional<std::string>* fields[] = {&event.Card0, &event.Card1, &event.Card2, &event.Card3};
    for (const auto& [instanceId, itemId] : *response->RewardedItemInstanceIds()) {
      std::optional<std::string> rarity = GetCardRarity(instanceId);
      // A grant with no rarity in the inventory is not treated as a card: it takes no slot and is
      // not stored.
      if (!rarity) continue;
      // The count of cards so far is also the next free slot, so skipped grants leave no gaps. A
      // "rare" item "wolf" is sent as "rare wolf".
      if (granted.size() < 4) *fields[granted.size()] = *rarity + " " + itemId;
      granted.push_back(instanceId);
    }
  }
  SaveCancelledCardRewards(granted);
  Emit(event);
}

void CardSystem::ProcessCrushQueue() {
  Drain(_crushCardOperations, [this](const CardOperationRequest& request) {
    // A cancelled or failed crush leaves the queue too; it is reported as false with no reward,
    // and no event is sent.
    const bool success = Succeeded(request.Operation());
    ClaimedRewardPtr response = ValueOf(request.Operation());
    if (success) {
      CardCrushCompleted event;
      event.CardId = request.CardId();
      event.CardRarity = request.CardRarity();
      // Without a response the event still goes out, with its rewards as [].
      if (response) event.Rewards = EventCollection(response->RewardedCurrenciesAndItems());
      Emit(event);
    }
    Listeners().Dispatch<&ICardSystemListener::OnCrushCardComplete>(success, request.CardInstanceId(), response);
  });
}

void CardSystem::ProcessForgeQueue() {
  Drain(_forgeCardOperations, [this](const CardOperationRequest& request) {
    const bool success = Succeeded(request.Operation());
    ClaimedRewardPtr response = ValueOf(request.Operation());
    if (success) {
      CardForgeCompleted event;
      event.CardId = request.CardId();
      event.CardRarity = request.CardRarity();
      // As with a crush, what the event lists comes from the response, while the card's id and
      // rarity come from the record.
      if (response) event.Rewards = EventCollection(response->RewardedCurrenciesAndItems());
      Emit(event);
    }
    Listeners().Dispatch<&ICardSystemListener::OnForgeCardComplete>(success, request.CardInstanceId(), response);
  });
}

void CardSystem::ProcessUpgradeQueue() {
  Drain(_upgradeCardOperations, [this](const CardUpgradeOperationRequest& request) {
    const bool success = Succeeded(request.Operation());
    ClaimedRewardPtr response = ValueOf(request.Operation());
    if (success) {
      CardUpgradeCompleted event;
      event.CardId = request.CardId();
      event.ToRarity = request.ToRarity();
      // The cost comes from the rules held at this moment, not from the response. Without rules,
      // or without an entry for this pair of rarities, the event goes out with cost [] and 0
      // copies.
      const CardsUpgradeConfig::Requirements* requirements =
          m_cardSystemConfig ? m_cardSystemConfig->CardsUpgradeConfig.GetRequirements(request.FromRarity(), request.ToRarity())
                             : nullptr;
      if (requirements) {
        for (const auto& [id, amount] : requirements->Currencies) event.Cost.Add(id, amount);
        event.CardCopies = requirements->CardCopies;
      }
      Emit(event);
    }
    Listeners().Dispatch<&ICardSystemListener::OnUpgradeCardComplete>(
        success, request.CardInstanceId(), request.ToRarity(), request.AdditionCopiesInstanceIds(), response);
  });
}

// --- daily reward ---------------------------------------------------------------------------------

bool CardSystem::ClaimDailyRewardAsync(std::any context) {
  // A claim in progress blocks the next one. Refusal is told by the return value alone, with no
  // listener call.
  if (!_cardService || _status != SystemStatus::Available || _dailyRewardOperation) return false;
  // The field is set before the wait begins, because WaitForDailyRewardAsync compares it with its
  // own operation even if the result is ready at once.
  _dailyRewardOperation = _cardService->ClaimDailyRewardAsync();
  if (!_dailyRewardOperation) return false;
  WaitForDailyRewardAsync(_dailyRewardOperation, std::move(context), m_alive);
  return true;
}

// The arguments are taken by value so that they live in the coroutine's frame after
// ClaimDailyRewardAsync has returned.
Task<void> CardSystem::WaitForDailyRewardAsync(std::shared_ptr<ClaimDailyRewardOperationCancellable> operation,
                                               std::any context, std::weak_ptr<int> alive) {
  ClaimDailyRewardError error = ClaimDailyRewardError::Unknown;
  std::optional<std::string> message;
  ClaimedRewardPtr reward;
  try {
    auto result = co_await operation->GetTask();
    if (!alive.lock()) co_return;
    // A missing result counts as Unknown, never as success, since only None leads to the success
    // branch below.
    error = result ? result->Error() : ClaimDailyRewardError::Unknown;
    message = result ? result->ErrorMessage() : std::nullopt;
    if (result && result->IsSuccess()) reward = result->Value();
  } catch (...) {
    // The exception may arrive after the system is gone, so the token is tested here as well
    // before logging through this.
    if (!alive.lock()) co_return;
    error = ClaimDailyRewardError::Unknown;
    message = ExceptionMessage(std::current_exception());
    Log::Error(this, "[ClaimDailyRewardAsync] Failed to claim daily reward: " + *message);
  }
  // A claim the account change dropped belongs to the account that left: not reported.
  if (_dailyRewardOperation != operation) co_return;
  if (error == ClaimDailyRewardError::None) {
    DailyRewardClaimed event;
    if (reward) event.Rewards = EventCollection(reward->RewardedCurrenciesAndItems());
    Emit(event);
    Listeners().Dispatch<&ICardSystemListener::OnClaimDailyRewardComplete>(error, std::optional<std::string>(), reward,
                                                                           context);
  } else {
    // A failure passes on the error and its message with a null reward; the caller's context is
    // returned on either path.
    Listeners().Dispatch<&ICardSystemListener::OnClaimDailyRewardComplete>(error, message, ClaimedRewardPtr(), context);
  }
  // Cleared after the listeners have run, so a claim made from inside the callback is still
  // refused.
  _dailyRewardOperation.reset();
}

// --- accounts -------------------------------------------------------------------------------------

void CardSystem::OnStateChanged(AuthenticationState state, std::shared_ptr<const Authentication::AccountView>) {
  // The old rules are dropped first, so listeners cannot read the previous account's while the new
  // ones load. The status is not checked here; each try does that itself.
  if (state == AuthenticationState::Authenticated) {
    m_cardSystemConfig.reset();
    StartConfigRefresh();
  } else if (state == AuthenticationState::SigningOut) {
    ShutdownOperations();
  }
}

// Cancels each operation and then empties its queue. The dropped records never reach Drain, so
// their listeners get no completion call. Both Shutdown and a sign-out come through here.
void CardSystem::ShutdownOperations() {
  for (const auto& request : _forgeCardOperations) request.Operation()->Cancel();
  _forgeCardOperations.clear();
  for (const auto& request : _openPackOperations) request.Operation()->Cancel();
  _openPackOperations.clear();
  for (const auto& request : _crushCardOperations) request.Operation()->Cancel();
  _crushCardOperations.clear();
  for (const auto& request : _upgradeCardOperations) request.Operation()->Cancel();
  _upgradeCardOperations.clear();
  if (_cardsConfigRetry) _cardsConfigRetry->Cancel();
  _cardsConfigRetry.reset();
  // The claim is the leaving account's: the next one may claim its own at once.
  if (_dailyRewardOperation) _dailyRewardOperation->Cancel();
  _dailyRewardOperation.reset();
}

// --- stored lists ---------------------------------------------------------------------------------

std::optional<std::string> CardSystem::GetCardRarity(const std::string& instanceId) const {
  std::optional<std::string> id, rarity;
  Services::Cards::CardOperationUtils::GetCardDetails(instanceId, id, rarity);
  return rarity;
}

// An account with an empty id counts as none, since the id serves as the storage key.
std::optional<std::string> CardSystem::ActiveAccountId() const {
  if (!_authenticationSystem) return std::nullopt;
  auto account = _authenticationSystem->CurrentActiveAccount();
  if (!account || account->Id().empty()) return std::nullopt;
  return account->Id();
}

// Reads one account's list. No account, no storage, a failed read and damaged content all give
// nullopt, while a stored [] gives an empty list.
std::optional<std::vector<std::string>> CardSystem::ReadList(const char* storageNamespace) const {
  auto account = ActiveAccountId();
  if (!account || !_storageService) return std::nullopt;
  auto stored = Services::Storage::StorageServiceExtensions::TryGetString(*_storageService, storageNamespace, *account);
  if (!stored.IsSuccess()) return std::nullopt;
  // A damaged list reads as none, so the next write starts it afresh.
  auto parsed = nlohmann::json::parse(stored.Value(), nullptr, false);
  // The parse was told not to throw, so bad text arrives as a discarded value and must be caught
  // here.
  if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& entry : parsed) {
    // One entry that is not a string rejects the whole list: ["a",7] reads as nullopt, not as just
    // "a".
    if (!entry.is_string()) return std::nullopt;
    list.push_back(entry.get<std::string>());
  }
  return list;
}

// Replaces the whole stored list, so callers read it, change it and pass everything back. False
// means no account, no storage or a failed write.
bool CardSystem::WriteList(const char* storageNamespace, const std::vector<std::string>& list) {
  auto account = ActiveAccountId();
  if (!account || !_storageService) return false;
  auto stored = Services::Storage::StorageServiceExtensions::PutString(*_storageService, storageNamespace, *account,
                                                                       nlohmann::json(list).dump());
  if (stored.IsSuccess()) return true;
  Platform::Console::LogError("[CardSystem] Storage service Put call failed: " + stored.ErrorMessage().value_or(""));
  return false;
}

// With "a" stored and a, b, b passed in, newlyCollectedCards becomes just b and the stored list a,
// b. It stays empty when nothing is new, and it is filled even if the write then fails, so the
// return value must be checked too.
bool CardSystem::MarkCardsAsCollected(const std::vector<std::string>& cards,
                                      std::optional<std::vector<std::string>>& newlyCollectedCards) {
  newlyCollectedCards.reset();
  if (cards.empty()) return false;
  std::vector<std::string> stored = ReadList(CollectedCardIdsStorageKey).value_or(std::vector<std::string>{});
  for (const std::string& card : cards) {
    if (std::find(stored.begin(), stored.end(), card) != stored.end()) continue;
    if (!newlyCollectedCards) newlyCollectedCards.emplace();
    newlyCollectedCards->push_back(card);
    // Added at once, so a repeat of the same id later in the input is found and skipped.
    stored.push_back(card);
  }
  return WriteList(CollectedCardIdsStorageKey, stored);
}

std::optional<std::vector<std::string>> CardSystem::GetCancelledCardRewards() const {
  return ReadList(CancelledCardRewardIdsStorageKey);
}

// Appends without looking for duplicates, and an empty input leaves storage untouched.
void CardSystem::SaveCancelledCardRewards(const std::vector<std::string>& cardInstanceIds) {
  if (cardInstanceIds.empty()) return;
  std::vector<std::string> stored = ReadList(CancelledCardRewardIdsStorageKey).value_or(std::vector<std::string>{});
  stored.insert(stored.end(), cardInstanceIds.begin(), cardInstanceIds.end());
  WriteList(CancelledCardRewardIdsStorageKey, stored);
}

void CardSystem::RemoveCancelledCardRewards(const std::vector<std::string>& cardInstanceIds) {
  auto stored = ReadList(CancelledCardRewardIdsStorageKey);
  if (!stored) return;
  bool removed = false;
  for (const std::string& id : cardInstanceIds)
    if (auto found = std::find(stored->begin(), stored->end(), id); found != stored->end()) {
      // Removes the first match only, so an id stored twice needs to be passed twice: a, b, a
      // without one a leaves b, a.
      stored->erase(found);
      removed = true;
    }
  // Storage is written only if something was removed.
  if (removed) WriteList(CancelledCardRewardIdsStorageKey, *stored);
}

// Overwrites both lists with empty ones instead of deleting the entries. This covers the active
// account only; without one, neither write happens.
void CardSystem::ResetStorage() {
  WriteList(CollectedCardIdsStorageKey, {});
  WriteList(CancelledCardRewardIdsStorageKey, {});
}

}  // namespace Quillarc::Framework::Systems::Cards
