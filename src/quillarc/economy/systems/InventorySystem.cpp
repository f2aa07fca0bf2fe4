/*
 * Holds the item map that the first inventory service found pushes to it, answers lookups from
 * that map, and starts refreshes and consumptions on the service. Starting an operation only
 * records it; Update polls for the outcome and tells the listeners, while a request that cannot
 * start is reported as failed before the call returns. A finished refresh carries only success or
 * failure here, as the items themselves arrive through OnInventoryUpdatedFromHost. Signing out
 * cancels what is in flight and empties the map for the next player.
 */
#include "quillarc/economy/systems/InventorySystem.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Framework::Systems::Inventory {

using Services::ServiceStatus;
using Services::Inventory::IInventoryService;
using Services::Inventory::InventoryConsumeItemsRequest;

// An empty clock falls back to the system clock; passing one in lets a caller control when the
// automatic refresh falls due.
InventorySystem::InventorySystem(Clock clock)
    : _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

bool InventorySystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  _refreshOperation.reset();
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialise: Authentication system is not available.");
    return false;
  }
  // The first provider that yields a service wins and later ones are not asked.
  for (const auto& provider : providerRegistry.GetProvidersFor<IInventoryService>(false))
    if ((_inventoryService = provider->GetService<IInventoryService>())) break;
  if (!_inventoryService) {
    Log::Error(this, "Inventory System has no inventory service provider");
    return false;
  }
  // Only a system that starts listens: the root drops one that does not.
  _authenticationSystem->AddListener(this);
  _inventoryService->AddListener(this);
  return true;
}

// Unsubscribes first, then cancels while the service is still held. CancelOperations reports
// pending consumptions as failed, so listeners can be called during shutdown.
void InventorySystem::Shutdown() {
  if (_inventoryService) _inventoryService->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  CancelOperations();
  // The services go with their provider after this; nothing here keeps them.
  _inventoryService.reset();
  _authenticationSystem.reset();
  _status = SystemStatus::Unavailable;
}

void InventorySystem::Update() {
  // 1. Status: becoming available starts a refresh before the listeners hear of it.
  const SystemStatus status = _inventoryService && _inventoryService->Status() == ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  // Only a change of status is announced. Losing the service does not cancel operations in flight;
  // the steps below go on polling them.
  if (status != _status) {
    _status = status;
    if (status == SystemStatus::Available) RefreshAsync();
    Listeners().Dispatch<&IInventorySystemListener::OnStatusChanged>(status);
  }

  // 2. The refresh in flight, or an automatic one once the window has passed.
  if (_refreshOperation && _refreshOperation->Status() != AsyncOperationStatus::InProgress) {
    const bool success = _refreshOperation->Status() == AsyncOperationStatus::Success;
    // Cleared before the listeners are called, so a refresh started from a callback is kept and
    // not wiped afterwards.
    _refreshOperation.reset();
    // The first success since sign-in announces the initialisation ahead of the refresh result;
    // later refreshes skip it until a sign-out clears the flag.
    if (success && !_isInitialisedForUser) {
      _isInitialisedForUser = true;
      Listeners().Dispatch<&IInventorySystemListener::OnInitialisedForUser>();
    }
    Listeners().Dispatch<&IInventorySystemListener::OnInventoryRefreshed>(success);
  } else if (!_refreshOperation && IsAvailable() &&
             _clock() - _inventoryService->LastRefreshRequest() >= AutoRefreshWindow) {
    Log::Debug(this, "Inventory Auto Refreshing");
    RefreshAsync();
  }

  // 3. Finished consumptions in request order. A listener may consume again from its
  // callback; that request joins the list after this walk.
  if (_consumeOperations.empty()) return;
  std::vector<InventoryConsumeItemsRequest> finished;
  for (auto it = _consumeOperations.begin(); it != _consumeOperations.end();) {
    if (it->Operation->Status() == AsyncOperationStatus::InProgress) {
      ++it;
      continue;
    }
    // Unfinished requests keep their place: with A done, B running and C done, A and C are
    // reported in that order and B stays for a later Update.
    finished.push_back(std::move(*it));
    it = _consumeOperations.erase(it);
  }
  for (const InventoryConsumeItemsRequest& request : finished) {
    const bool success = request.Operation->Status() == AsyncOperationStatus::Success;
    auto result = request.Operation->Result();
    // Rewards are null when the consumption failed or succeeded without a result, so listeners
    // must check the pointer.
    std::shared_ptr<const ConsumeRewards> value = success && result ? result->Value() : nullptr;
    Listeners().Dispatch<&IInventorySystemListener::OnConsumeItem>(success, request.ConsumeItemId,
                                                                   request.ConsumeInstanceId, value);
  }
}

void InventorySystem::RefreshAsync() {
  if (IsAvailable()) {
    // A newer refresh supersedes the one in flight, whose outcome is never reported. Should the
    // service then return no operation, the caller hears a single failure.
    if (auto replaced = std::exchange(_refreshOperation, nullptr)) replaced->Cancel();
    _refreshOperation = _inventoryService->RefreshAsync();
    if (_refreshOperation) {
      _refreshOperation->Start();
      return;
    }
  }
  Listeners().Dispatch<&IInventorySystemListener::OnInventoryRefreshed>(false);
}

void InventorySystem::ConsumeItemAsync(const std::string& itemId, std::int64_t count) {
  Consume(itemId, std::nullopt, count);
}

void InventorySystem::ConsumeItemInstanceAsync(const std::string& instanceId, std::int64_t count) {
  Consume(std::nullopt, instanceId, count);
}

// Exactly one of the two ids is set, and it selects the service call. The ids are moved only once
// an operation exists, so the failure report at the end still carries them intact.
void InventorySystem::Consume(std::optional<std::string> itemId, std::optional<std::string> instanceId,
                              std::int64_t count) {
  if (IsAvailable()) {
    auto operation = itemId ? _inventoryService->ConsumeItemAsync(*itemId, count)
                            : _inventoryService->ConsumeItemInstanceAsync(instanceId.value_or(""), count);
    if (operation) {
      operation->Start();
      _consumeOperations.emplace_back(std::move(itemId), std::move(instanceId), std::move(operation));
      return;
    }
  }
  Listeners().Dispatch<&IInventorySystemListener::OnConsumeItem>(false, itemId, instanceId,
                                                                 std::shared_ptr<const ConsumeRewards>());
}

// Keyed by item id, not instance id, so several instances of one item collapse into a single
// entry: instances "a" and "b" of item "potion" give one "potion", whichever is walked last.
std::map<std::string, std::shared_ptr<const InventoryItem>> InventorySystem::GetInventoryItemsForCategory(
    const std::string& category) const {
  std::map<std::string, std::shared_ptr<const InventoryItem>> found;
  if (_status == SystemStatus::Unavailable) return found;
  for (const auto& [instanceId, item] : *_inventoryItems)
    if (item && item->Category == category) found[item->Id] = item;
  return found;
}

// Scans every instance until the item id matches; where several instances share it, the first in
// map order is returned.
std::shared_ptr<const InventoryItem> InventorySystem::GetOwnedInventoryItem(const std::string& id) const {
  for (const auto& [instanceId, item] : *_inventoryItems)
    if (item && item->Id == id) return item;
  return nullptr;
}

// Looks up by the map's own key, the instance id, and yields null until a refresh has succeeded
// for this player.
std::shared_ptr<const InventoryItem> InventorySystem::GetOwnedInventoryItemInstance(const std::string& id) const {
  if (!_isInitialisedForUser || _status == SystemStatus::Unavailable) return nullptr;
  const auto* item = _inventoryItems->Get(id);
  return item ? *item : nullptr;
}

// The pointer refers to the service's own map, so callers should not hold it beyond Shutdown.
const ItemDefinitionMap* InventorySystem::GetItemDefinitions() const {
  return IsAvailable() ? &_inventoryService->GetItemDefinitions() : nullptr;
}

void InventorySystem::OnStateChanged(Authentication::AuthenticationState state,
                                     std::shared_ptr<const Authentication::AccountView>) {
  if (state != Authentication::AuthenticationState::SigningOut) return;
  CancelOperations();
  _isInitialisedForUser = false;
  _hasDoneInitialRefresh = false;
  // A new map replaces the old one instead of clearing it, because listeners may still share the
  // map they were handed.
  _inventoryItems = std::make_shared<InventoryItemMap>();
}

void InventorySystem::OnInventoryUpdatedFromHost(std::shared_ptr<InventoryItemMap> items,
                                                 const std::vector<UpdatedInventoryItemData>& updatedItemData) {
  Log::Debug(this, "Inventory Updated");
  if (!_hasDoneInitialRefresh) {
    RefreshAsync();
    // Stays unset when no refresh is under way, so the next host update tries again.
    if (_refreshOperation) _hasDoneInitialRefresh = true;
  }
  // A null map becomes an empty one, since the lookups dereference the member without a check.
  _inventoryItems = items ? std::move(items) : std::make_shared<InventoryItemMap>();
  Listeners().Dispatch<&IInventorySystemListener::OnInventoryUpdated>(
      std::shared_ptr<const InventoryItemMap>(_inventoryItems), updatedItemData);
}

// A cancelled refresh is never reported; whoever asked for a consumption hears that it did
// not go through, or would wait on it for good.
void InventorySystem::CancelOperations() {
  if (auto refresh = std::exchange(_refreshOperation, nullptr)) refresh->Cancel();
  // The list is detached and wholly cancelled before anyone is told, so a listener that consumes
  // again adds to the emptied member and not to the list being walked.
  auto consumptions = std::exchange(_consumeOperations, {});
  for (auto& request : consumptions) request.Operation->Cancel();
  for (const auto& request : consumptions)
    Listeners().Dispatch<&IInventorySystemListener::OnConsumeItem>(false, request.ConsumeItemId, request.ConsumeInstanceId,
                                                                   std::shared_ptr<const ConsumeRewards>());
}

}  // namespace Quillarc::Framework::Systems::Inventory
