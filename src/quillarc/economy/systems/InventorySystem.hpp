#pragma once
// Holds the signed-in player's owned items and reaches the codex through the first provider's
// inventory service. The owned items are refreshed when the service becomes available, 120 s
// after the service last handed out a refresh to anyone, on the first change report after a
// sign-in, on every resume and whenever a caller asks; a new refresh replaces one in flight.
// Consumptions are unlimited and reported by the frame after they finish. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"

namespace Quillarc::Framework::Systems::Inventory {

class InventorySystem final : public SystemWithListenerBase<IInventorySystemListener>,
                              public IInventorySystem,
                              public Authentication::IAuthenticationSystemListener,
                              public Services::Inventory::InventoryServiceListener {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;

  explicit InventorySystem(Clock clock = {});

  std::string Name() const override { return "InventorySystem"; }
  SystemType Type() const override { return SystemType::Inventory; }
  SystemStatus Status() const override { return _status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool IsRefreshing() const override { return _refreshOperation != nullptr; }
  void RefreshAsync() override;
  void ConsumeItemAsync(const std::string& itemId, std::int64_t count) override;
  void ConsumeItemInstanceAsync(const std::string& instanceId, std::int64_t count) override;
  std::map<std::string, std::shared_ptr<const InventoryItem>> GetInventoryItemsForCategory(
      const std::string& category) const override;
  std::shared_ptr<const InventoryItem> GetOwnedInventoryItem(const std::string& id) const override;
  std::shared_ptr<const InventoryItem> GetOwnedInventoryItemInstance(const std::string& id) const override;
  const ItemDefinitionMap* GetItemDefinitions() const override;
  const InventoryItemMap& InventoryItems() const override { return *_inventoryItems; }

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnInventoryUpdatedFromHost(std::shared_ptr<InventoryItemMap> items,
                                  const std::vector<UpdatedInventoryItemData>& updatedItemData) override;

  static constexpr std::chrono::seconds AutoRefreshWindow{120};

 private:
  bool IsAvailable() const { return _inventoryService && _status == SystemStatus::Available; }
  void Consume(std::optional<std::string> itemId, std::optional<std::string> instanceId, std::int64_t count);
  void CancelOperations();

  std::shared_ptr<Services::Inventory::IInventoryService> _inventoryService;
  std::shared_ptr<InventoryItemMap> _inventoryItems = std::make_shared<InventoryItemMap>();
  std::shared_ptr<Services::Inventory::InventoryRefreshOperationCancellable> _refreshOperation;
  std::vector<Services::Inventory::InventoryConsumeItemsRequest> _consumeOperations;
  SystemStatus _status = SystemStatus::Unavailable;
  bool _isInitialisedForUser = false;
  bool _hasDoneInitialRefresh = false;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  Clock _clock;
};

}  // namespace Quillarc::Framework::Systems::Inventory
