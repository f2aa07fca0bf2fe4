#include "quillarc/economy/systems/EconomySystem.hpp"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/economy/systems/EconomyAnalyticsEvents.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"

namespace Quillarc::Framework::Systems::Economy {

using nlohmann::ordered_json;
using Services::ServiceStatus;
using Services::Economy::EconomyPurchaseIntentRequest;
using Services::Economy::EconomyPurchaseStoreItemOperationCancellable;
using Services::Economy::EconomyPurchaseStoreItemRequest;
using Services::Storage::IStorageService;
using Services::Storage::StorageServiceExtensions;

namespace {

constexpr const char* kFreeCurrency = "FreeCurrency";
constexpr const char* kPremiumCurrency = "PremiumCurrency";

// The stored record of one account's unclaimed purchases: {"purchases": [{"storeId", "receipt"}]}.
// Throws on text that is no such record.
ordered_json ParseStored(const std::string& text) {
  ordered_json record = ordered_json::parse(text);
  if (!record.is_object()) throw std::invalid_argument("the record is no JSON object");
  if (!record.contains("purchases")) record["purchases"] = ordered_json::array();
  if (!record["purchases"].is_array()) throw std::invalid_argument("\"purchases\" is no array");
  return record;
}

std::string Member(const ordered_json& entry, const char* key) {
  auto at = entry.find(key);
  return at != entry.end() && at->is_string() ? at->get<std::string>() : std::string();
}

std::int32_t ToInt32(std::int64_t value) { return static_cast<std::int32_t>(value); }

bool SameCost(const std::shared_ptr<const EconomyStoreItemCost>& a, const std::shared_ptr<const EconomyStoreItemCost>& b) {
  if (!a || !b) return a == b;
  return a->Sku == b->Sku && a->LocalizedProductPrice == b->LocalizedProductPrice && a->Currencies == b->Currencies;
}

bool SameStoreItem(const EconomyStoreItem& a, const EconomyStoreItem& b) {
  return a.Id == b.Id && a.Name == b.Name && a.Description == b.Description && a.Category == b.Category &&
         a.Unavailable == b.Unavailable && a.AdditionalProperties == b.AdditionalProperties && SameCost(a.Cost, b.Cost);
}

}  // namespace

EconomySystem::EconomySystem(Clock clock)
    : _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      _redemptionRetryPolicy(std::make_shared<Retry::RetryPolicy>()) {
  _redemptionRetryPolicy->SetInitialDelay(RedemptionRetryFirstDelay);
  _redemptionRetryPolicy->SetMaxDelay(RedemptionRetryLongestDelay);
  _redemptionRetryPolicy->SetBackoffFactor(2.0);
}

EconomySystem::~EconomySystem() { Listeners().OnListenerAddedEvent.Remove(_listenerAddedHandle); }

bool EconomySystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  // 1. Forget any refresh; a listener added later hears the state it missed.
  _refreshOperation.reset();
  _systemRegistry = &systemRegistry;
  Listeners().OnListenerAddedEvent.Remove(_listenerAddedHandle);
  _listenerAddedHandle = Listeners().OnListenerAddedEvent.Add([this](IEconomySystemListener* listener) {
    ReplayState(listener);
  });
  // 2.-5. The collaborators, stopping at the first one missing. A system that does not start
  // is dropped by the root, so it listens to nobody until all of them are there.
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialise: AuthenticationSystem is not available");
    return false;
  }
  _purchaseSystem = systemRegistry.GetSystemWithInterface<IPurchaseSystem>();
  if (!_purchaseSystem) {
    Log::Error(this, "Initialise: PurchaseSystem is not available");
    return false;
  }
  for (const auto& provider : providerRegistry.GetProvidersFor<Services::IEconomyService>(false))
    if ((_economyService = provider->GetService<Services::IEconomyService>())) break;
  if (!_economyService) {
    Log::Error(this, "Economy System has no economy service provider");
    return false;
  }
  for (const auto& provider : providerRegistry.GetProvidersFor<IStorageService>(false))
    if ((_storageService = provider->GetService<IStorageService>())) break;
  if (!_storageService) {
    Log::Error(this, "Initialise: IStorageService is not available.");
    return false;
  }
  _authenticationSystem->AddListener(this);
  _purchaseSystem->AddListener(this);
  _economyService->AddListener(this);
  return true;
}

void EconomySystem::Shutdown() {
  Listeners().OnListenerAddedEvent.Remove(_listenerAddedHandle);
  _listenerAddedHandle = {};
  if (_economyService) _economyService->RemoveListener(this);
  if (_purchaseSystem) _purchaseSystem->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  CancelOperations();
  // The services go with their provider after this; nothing here keeps them.
  _economyService.reset();
  _storageService.reset();
  _purchaseSystem.reset();
  _authenticationSystem.reset();
  _status = SystemStatus::Unavailable;
}

// --- per frame -------------------------------------------------------------------------------

void EconomySystem::Update() {
  UpdateStatus();
  UpdateRefresh();
  UpdatePurchases();
  UpdateIntents();
  UpdateRedemptionRetry();
}

void EconomySystem::UpdateStatus() {
  const SystemStatus status = _economyService && _economyService->Status() == ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  if (status == _status) return;
  _status = status;
  if (status == SystemStatus::Available)
    RefreshAsync();
  else
    _currencies = CurrencyMap();
  Listeners().Dispatch<&IEconomySystemListener::OnStatusChanged>(status);
}

void EconomySystem::UpdateRefresh() {
  if (_refreshOperation && _refreshOperation->Status() != AsyncOperationStatus::InProgress) {
    const bool success = _refreshOperation->Status() == AsyncOperationStatus::Success;
    _refreshOperation.reset();
    if (success && !_isInitialisedForUser) {
      _isInitialisedForUser = true;
      Listeners().Dispatch<&IEconomySystemListener::OnInitialisedForUser>();
      RedeemPendingPurchases();
    }
    Listeners().Dispatch<&IEconomySystemListener::OnEconomyRefreshed>(success);
    return;
  }
  if (!_refreshOperation && IsAvailable() && _clock() - _economyService->LastRefreshRequest() >= _autoRefreshWindow) {
    Log::Debug(this, "Economy Auto Refreshing");
    RefreshAsync();
  }
}

// A listener may start another purchase from the callback that reports one: the finished
// requests leave the list before anyone hears of them, so the new one is kept and polled.
void EconomySystem::UpdatePurchases() {
  if (_purchaseItemOperations.empty()) return;
  std::vector<EconomyPurchaseStoreItemRequest> finished;
  for (auto it = _purchaseItemOperations.begin(); it != _purchaseItemOperations.end();) {
    if (it->Operation->Status() == AsyncOperationStatus::InProgress) {
      ++it;
      continue;
    }
    finished.push_back(std::move(*it));
    it = _purchaseItemOperations.erase(it);
  }
  for (const EconomyPurchaseStoreItemRequest& request : finished) {
    EmitPurchaseAnalytics(request);
    const bool success = request.Operation->Status() == AsyncOperationStatus::Success;
    auto result = request.Operation->Result();
    std::shared_ptr<const EconomyPurchaseAck> ack = success && result ? result->Value() : nullptr;
    // Items a purchase granted are the inventory's news: without a refresh the player's new
    // item reads as not owned (a bought emote stays locked) until the next scheduled one.
    if (ack && ack->Reward && !ack->Reward->Items.empty()) RefreshInventory();
    Listeners().Dispatch<&IEconomySystemListener::OnPurchaseStoreItem>(success, request.ItemId, ack);
  }
}

void EconomySystem::RefreshInventory() {
  if (auto inventory = _systemRegistry ? _systemRegistry->GetSystemWithInterface<Inventory::IInventorySystem>() : nullptr)
    inventory->RefreshAsync();
}

void EconomySystem::UpdateIntents() {
  if (_purchaseIntentOperations.empty()) return;
  std::vector<EconomyPurchaseIntentRequest> finished;
  for (auto it = _purchaseIntentOperations.begin(); it != _purchaseIntentOperations.end();) {
    if (it->Operation->Status() == AsyncOperationStatus::InProgress) {
      ++it;
      continue;
    }
    finished.push_back(std::move(*it));
    it = _purchaseIntentOperations.erase(it);
  }
  for (const EconomyPurchaseIntentRequest& request : finished) {
    const bool success = request.Operation->Status() == AsyncOperationStatus::Success;
    auto result = request.Operation->Result();
    std::shared_ptr<const EconomyPurchaseIntent> intent = success && result ? result->Value() : nullptr;
    Listeners().Dispatch<&IEconomySystemListener::OnPurchaseIntent>(success, intent);
  }
}

void EconomySystem::EmitPurchaseAnalytics(const EconomyPurchaseStoreItemRequest& request) {
  auto analytics = _systemRegistry ? _systemRegistry->GetSystemWithInterface<Analytics::IAnalyticsSystem>() : nullptr;
  if (!analytics) return;
  const bool success = request.Operation->Status() == AsyncOperationStatus::Success;
  auto result = request.Operation->Result();
  if (success && !request.StoreReceipt) {
    StorePurchase event;
    event.ItemId = request.ItemId;
    event.CostCurrencyAmount = -1;
    const auto* item = _storeItems->Get(request.ItemId);
    if (item && *item && (*item)->Cost && (*item)->Cost->Currencies && !(*item)->Cost->Currencies->empty()) {
      const auto& [currencyId, amountText] = *(*item)->Cost->Currencies->begin();
      event.CostCurrencyId = currencyId;
      std::int32_t amount = 0;
      const char* end = amountText.data() + amountText.size();
      auto [at, error] = std::from_chars(amountText.data(), end, amount);
      event.CostCurrencyAmount = error == std::errc() && at == end ? amount : 0;
    }
    const std::shared_ptr<const EconomyPurchaseAck> ack = result ? result->Value() : nullptr;
    if (ack) {
      if (const auto* free = ack->Currencies.Get(kFreeCurrency); free && *free) event.CurrentFreeCurrency = ToInt32((*free)->Quantity);
      if (const auto* premium = ack->Currencies.Get(kPremiumCurrency); premium && *premium)
        event.CurrentPremiumCurrency = ToInt32((*premium)->Quantity);
    }
    analytics->Emit(event);
  } else if (!success && request.StoreReceipt) {
    IapFailed event;
    event.ItemId = request.ItemId;
    event.Reason = result ? result->ErrorMessage() : std::nullopt;
    analytics->Emit(event);
  }
}

// --- requests ----------------------------------------------------------------------------------

void EconomySystem::RefreshAsync() {
  if (IsAvailable()) {
    if (auto replaced = std::exchange(_refreshOperation, nullptr)) replaced->Cancel();
    _refreshOperation = _economyService->RefreshAsync();
    if (_refreshOperation) {
      _refreshOperation->Start();
      return;
    }
  }
  Listeners().Dispatch<&IEconomySystemListener::OnEconomyRefreshed>(false);
}

bool EconomySystem::HasCurrency(const std::string& currencyId) const {
  return _status == SystemStatus::Available && _currencies.contains(currencyId);
}

bool EconomySystem::HasCurrencyCount(const std::string& currencyId, std::int64_t count, std::int64_t& countNeeded) const {
  countNeeded = count;
  if (_status != SystemStatus::Available) return false;
  const auto* held = _currencies.Get(currencyId);
  if (!held || !*held) return false;
  countNeeded = count - (*held)->Quantity;
  return countNeeded < 1;
}

std::shared_ptr<const Currency> EconomySystem::GetItemCost(const std::string& id) const {
  return IsAvailable() ? _economyService->GetItemCost(id) : nullptr;
}

void EconomySystem::PurchaseStoreItemAsync(const std::string& itemId, const std::optional<std::string>& storeReceipt) {
  if (IsAvailable()) {
    if (auto operation = _economyService->PurchaseStoreItemAsync(itemId, storeReceipt)) {
      operation->Start();
      _purchaseItemOperations.emplace_back(itemId, storeReceipt, std::move(operation));
      return;
    }
  }
  Listeners().Dispatch<&IEconomySystemListener::OnPurchaseStoreItem>(false, itemId,
                                                                     std::shared_ptr<const EconomyPurchaseAck>());
}

void EconomySystem::PurchaseIntentAsync(std::shared_ptr<const EconomyPurchaseIntent> intent) {
  if (IsAvailable()) {
    if (auto operation = _economyService->PurchaseIntentAsync(intent)) {
      operation->Start();
      _purchaseIntentOperations.emplace_back(std::move(intent), std::move(operation));
      return;
    }
  }
  Listeners().Dispatch<&IEconomySystemListener::OnPurchaseIntent>(false, intent);
}

std::vector<std::shared_ptr<const EconomyStoreItem>> EconomySystem::GetStoreItemsForCategory(
    const std::string& category) const {
  std::vector<std::shared_ptr<const EconomyStoreItem>> found;
  if (_status != SystemStatus::Available) return found;
  for (const auto& [id, item] : *_storeItems)
    if (item && item->Category == category) found.push_back(item);
  return found;
}

std::int64_t EconomySystem::GetTotalGemCount(const ::Quillarc::Economy::CurrenciesConfig& config) const {
  std::int64_t total = 0;
  for (const auto& [id, currency] : _currencies)
    if (currency && config.IsGemCurrency(id)) total += currency->Quantity;
  return total;
}

// --- unclaimed real-money purchases -------------------------------------------------------------

std::string EconomySystem::StorageKey(const std::string& userId) const {
  return std::string(StorageUnclaimedRealPurchasePrefix) + "_" + userId;
}

std::vector<UnclaimedRealPurchase> EconomySystem::GetUnclaimedRealPurchases() const {
  std::vector<UnclaimedRealPurchase> purchases;
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (!account || !_storageService) return purchases;
  auto text = StorageServiceExtensions::TryGetString(*_storageService, StorageNamespace, StorageKey(account->Id()));
  if (!text.IsSuccess() || text.Value().empty()) return purchases;
  try {
    const ordered_json record = ParseStored(text.Value());
    for (const ordered_json& entry : record["purchases"])
      purchases.emplace_back(account->Id(), Member(entry, "storeId"), Member(entry, "receipt"));
  } catch (const std::exception& e) {
    Log::Error(this, "GetUnclaimedRealPurchases: Failed to deserialise unclaimed purchases from storage {0}", e.what());
    return {};
  }
  return purchases;
}

bool EconomySystem::RedeemUnclaimedRealPurchase(const UnclaimedRealPurchase& unclaimedPurchase) {
  if (IsAvailable()) {
    if (auto operation = _economyService->PurchaseStoreItemAsync(unclaimedPurchase.StoreId, unclaimedPurchase.Receipt)) {
      operation->Start();
      _redeemUnclaimedPurchaseOperations.emplace_back(unclaimedPurchase.StoreId, unclaimedPurchase.Receipt, operation);
      operation->OnCompleted().Add(
          [this, alive = std::weak_ptr<int>(_alive), operation = std::weak_ptr(operation),
           unclaimedPurchase](const auto&) {
            if (alive.expired()) return;
            if (auto finished = operation.lock()) OnRedemptionFinished(finished, unclaimedPurchase);
          });
      return true;
    }
  }
  Listeners().Dispatch<&IEconomySystemListener::OnRedeemUnclaimedRealPurchaseCompleted>(
      false, unclaimedPurchase, std::shared_ptr<const EconomyPurchaseAck>());
  return false;
}

void EconomySystem::OnRedemptionFinished(const std::shared_ptr<EconomyPurchaseStoreItemOperationCancellable>& operation,
                                         const UnclaimedRealPurchase& unclaimedPurchase) {
  std::erase_if(_redeemUnclaimedPurchaseOperations,
                [&](const EconomyPurchaseStoreItemRequest& request) { return request.Operation == operation; });
  const bool success = operation->Status() == AsyncOperationStatus::Success;
  if (!success) {
    // The stored entry stays and is tried again, further apart each time, while the player
    // is signed in.
    if (_isInitialisedForUser) ScheduleRedemptionRetry();
    Listeners().Dispatch<&IEconomySystemListener::OnRedeemUnclaimedRealPurchaseCompleted>(
        false, unclaimedPurchase, std::shared_ptr<const EconomyPurchaseAck>());
    return;
  }
  _redemptionFailures = 0;
  RemoveStoredPurchase(unclaimedPurchase);
  FinishStorePurchase(unclaimedPurchase);
  auto result = operation->Result();
  Listeners().Dispatch<&IEconomySystemListener::OnRedeemUnclaimedRealPurchaseCompleted>(
      true, unclaimedPurchase, result ? result->Value() : nullptr);
}

void EconomySystem::RemoveStoredPurchase(const UnclaimedRealPurchase& purchase) {
  if (!_storageService) return;
  const std::string key = StorageKey(purchase.UserId);
  auto text = StorageServiceExtensions::TryGetString(*_storageService, StorageNamespace, key);
  if (!text.IsSuccess() || text.Value().empty()) return;
  try {
    ordered_json record = ParseStored(text.Value());
    ordered_json& entries = record["purchases"];
    bool removed = false;
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (Member(entries[i], "storeId") == purchase.StoreId && Member(entries[i], "receipt") == purchase.Receipt) {
        entries.erase(i);
        removed = true;
      }
    }
    if (removed && !StorageServiceExtensions::PutString(*_storageService, StorageNamespace, key, record.dump()).IsSuccess())
      Log::Error(this, "Failed to update unclaimed purchases in storage");
  } catch (const std::exception& e) {
    Log::Error(this, "Failed to update unclaimed purchases in storage {0}", e.what());
  }
}

// The back-end has granted it: the platform store may now let the purchase go.
void EconomySystem::FinishStorePurchase(const UnclaimedRealPurchase& purchase) {
  if (!_purchaseSystem) return;
  try {
    const std::string orderId = Member(ordered_json::parse(purchase.Receipt), "TransactionID");
    if (!orderId.empty()) _purchaseSystem->FinishPurchase(orderId);
  } catch (const std::exception&) {
    // A receipt of another form names no store order to finish.
  }
}

void EconomySystem::ScheduleRedemptionRetry() {
  ++_redemptionFailures;
  const TimePoint at = _clock() + std::chrono::duration_cast<TimePoint::duration>(
                                      Retry::RetryRunner::ComputeDelay(*_redemptionRetryPolicy, _redemptionFailures));
  if (!_redemptionRetryAt || at < *_redemptionRetryAt) _redemptionRetryAt = at;
}

void EconomySystem::UpdateRedemptionRetry() {
  if (!_redemptionRetryAt || _clock() < *_redemptionRetryAt || !_isInitialisedForUser || !IsAvailable()) return;
  _redemptionRetryAt.reset();
  RedeemPendingPurchases();
}

bool EconomySystem::IsBeingRedeemed(const UnclaimedRealPurchase& purchase) const {
  for (const EconomyPurchaseStoreItemRequest& request : _redeemUnclaimedPurchaseOperations)
    if (request.ItemId == purchase.StoreId && request.StoreReceipt == purchase.Receipt) return true;
  return false;
}

// A real-money purchase is paid for: it is granted at the first chance, and until then it
// waits in storage, across runs.
void EconomySystem::RedeemPendingPurchases() {
  if (!IsAvailable()) return;
  for (const UnclaimedRealPurchase& purchase : GetUnclaimedRealPurchases())
    if (!IsBeingRedeemed(purchase)) RedeemUnclaimedRealPurchase(purchase);
}

void EconomySystem::OnBuyProductCompleted(Services::Purchasing::PurchasingError error,
                                          const std::optional<std::string>&,
                                          const Services::Purchasing::BuyProductResult* buyResult, const void*) {
  if (error != Services::Purchasing::PurchasingError::None || !buyResult || !buyResult->Config().IsEconomy) return;
  if (!_storageService) return;
  const std::string key = StorageKey(buyResult->UserId());
  ordered_json record = {{"purchases", ordered_json::array()}};
  auto text = StorageServiceExtensions::TryGetString(*_storageService, StorageNamespace, key);
  if (text.IsSuccess() && !text.Value().empty()) {
    try {
      record = ParseStored(text.Value());
    } catch (const std::exception& e) {
      Log::Error(this, "Failed to deserialise unclaimed purchases from storage {0}", e.what());
      record = {{"purchases", ordered_json::array()}};
    }
  }
  const ordered_json receipt = {{"Store", buyResult->StoreId() ? ordered_json(*buyResult->StoreId()) : ordered_json()},
                                {"TransactionID", buyResult->OrderId()},
                                {"Payload", buyResult->Receipt()}};
  // The store hands an unfinished purchase over again at every start until it is granted:
  // one receipt is one entry.
  const std::string storeId = buyResult->Config().EconomyProductId;
  const std::string receiptText = receipt.dump();
  const ordered_json& entries = record["purchases"];
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const ordered_json& entry) {
    return Member(entry, "storeId") == storeId && Member(entry, "receipt") == receiptText;
  });
  if (!known) record["purchases"].push_back({{"storeId", storeId}, {"receipt", receiptText}});
  if (!known && !StorageServiceExtensions::PutString(*_storageService, StorageNamespace, key, record.dump()).IsSuccess()) {
    Log::Error(this, "Failed to store new unclaimed purchase {0}", buyResult->Config().EconomyProductId);
    return;
  }
  // Granted at once when the player's economy is up; otherwise after the next sign-in.
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (_isInitialisedForUser && account && account->Id() == buyResult->UserId()) RedeemPendingPurchases();
}

// --- host and account --------------------------------------------------------------------------

bool EconomySystem::StoreChanged(const StoreItemMap& storeItems) const {
  if (storeItems.size() != _storeSnapshot.size()) return true;
  std::size_t i = 0;
  for (const auto& [id, item] : storeItems) {
    const auto& before = _storeSnapshot[i++];
    if (!item || !before) {
      if (item != before) return true;
      continue;
    }
    if (item != before && !SameStoreItem(*item, *before)) return true;
  }
  return false;
}

void EconomySystem::OnEconomyUpdatedFromHost(const std::vector<std::shared_ptr<Currency>>& currencies,
                                             std::shared_ptr<const StoreItemMap> storeItems) {
  // 1. The store, told when its items changed, also when their number stayed the same.
  const auto& incoming = storeItems ? *storeItems : StoreItemMap();
  const bool storeChanged = StoreChanged(incoming);
  _storeItems = storeItems ? std::move(storeItems) : std::make_shared<const StoreItemMap>();
  _storeItemCount = static_cast<std::int32_t>(_storeItems->size());
  _storeSnapshot.clear();
  for (const auto& [id, item] : *_storeItems) _storeSnapshot.push_back(item);
  if (storeChanged) Listeners().Dispatch<&IEconomySystemListener::OnStoreItemsUpdated>(std::cref(*_storeItems));

  // 2. The wallet: a held currency keeps its object; one the host leaves out keeps its quantity.
  std::vector<UpdatedCurrencyData> changes;
  for (const auto& currency : currencies) {
    if (!currency) continue;
    if (auto* held = _currencies.Get(currency->Id); held && *held) {
      if ((*held)->Quantity == currency->Quantity) continue;
      const std::int64_t delta = currency->Quantity - (*held)->Quantity;
      (*held)->Quantity = currency->Quantity;
      changes.emplace_back(*held, delta);
    } else {
      _currencies.Set(currency->Id, currency);
      changes.emplace_back(currency, currency->Quantity);
    }
  }
  // 3. Told also when nothing changed.
  Listeners().Dispatch<&IEconomySystemListener::OnCurrencyUpdated>(std::cref(_currencies), changes);
}

void EconomySystem::OnStateChanged(Authentication::AuthenticationState state,
                                   std::shared_ptr<const Authentication::AccountView>) {
  if (state != Authentication::AuthenticationState::SigningOut) return;
  CancelOperations();
  _currencies = CurrencyMap();
  _isInitialisedForUser = false;
  _redemptionRetryAt.reset();
  _redemptionFailures = 0;
}

void EconomySystem::ReplayState(IEconomySystemListener* listener) {
  if (!listener) return;
  if (_isInitialisedForUser) listener->OnInitialisedForUser();
  if (!_currencies.empty()) listener->OnCurrencyUpdated(_currencies, {});
  if (!_storeItems->empty()) listener->OnStoreItemsUpdated(*_storeItems);
}

// Whoever asked for a purchase or an intent hears that it did not go through: a caller
// waiting on it (a spinner, a locked button) would otherwise wait for good. A cancelled
// redemption reports its failure when it completes.
void EconomySystem::CancelOperations() {
  if (auto refresh = std::exchange(_refreshOperation, nullptr)) refresh->Cancel();
  auto purchases = std::exchange(_purchaseItemOperations, {});
  auto intents = std::exchange(_purchaseIntentOperations, {});
  auto redemptions = std::exchange(_redeemUnclaimedPurchaseOperations, {});
  for (auto& request : purchases) request.Operation->Cancel();
  for (auto& request : intents) request.Operation->Cancel();
  for (auto& request : redemptions) request.Operation->Cancel();
  for (const auto& request : purchases)
    Listeners().Dispatch<&IEconomySystemListener::OnPurchaseStoreItem>(false, request.ItemId,
                                                                       std::shared_ptr<const EconomyPurchaseAck>());
  for (const auto& request : intents)
    Listeners().Dispatch<&IEconomySystemListener::OnPurchaseIntent>(false, request.Intent);
}

}  // namespace Quillarc::Framework::Systems::Economy
