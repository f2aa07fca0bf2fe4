#pragma once
// The inventory service over the meta-game client's inventory, named "HiroInventory". It
// follows the back-end provider's per-player meta-game systems: held from their start to
// their shutdown, available while the back-end socket is connected as well. Every change the
// client reports is worked into the owned items and the codex on the main thread, where the
// inventory system reads them, and passed on with what changed. The owned items belong to the
// player whose systems reported them: they go when those systems shut down.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/metagame/InventorySystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

class HiroInventoryService final
    : public Framework::Services::ServiceWithListenerBase<Framework::Services::Inventory::InventoryServiceListener>,
      public Framework::Services::Inventory::IInventoryService {
 public:
  using ItemCounts = Framework::Services::Inventory::ItemCounts;

  explicit HiroInventoryService(HeroicLabsServiceProvider* provider);
  ~HiroInventoryService() override;

  std::string Name() const override { return "HiroInventory"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Inventory; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  TimePoint LastRefreshRequest() const override { return _lastRefreshRequest; }
  std::shared_ptr<Framework::Services::Inventory::InventoryRefreshOperationCancellable> RefreshAsync() override;
  std::shared_ptr<Framework::Services::Inventory::InventoryDebugGrantItemOperationCancellable> DebugGrantItemAsync(
      std::shared_ptr<const ItemCounts> items) override;
  std::shared_ptr<Framework::Services::Inventory::InventoryConsumeItemsOperationCancellable> ConsumeItemAsync(
      const std::string& itemId, std::int64_t count) override;
  std::shared_ptr<Framework::Services::Inventory::InventoryConsumeItemsOperationCancellable> ConsumeItemInstanceAsync(
      const std::string& instanceId, std::int64_t count) override;
  const Framework::Systems::Inventory::ItemDefinitionMap& GetItemDefinitions() const override { return _codex; }

  // The change handling of one report of the client, on the main thread.
  void OnInventoryUpdatedFromNakama(Platform::MetaGame::InventorySystem& system);

 private:
  void OnSystemsInitialised();
  void OnSystemsShutdown();
  void OnConnectivityChanged(HeroicLabs::ConnectionManager::ConnectionStatus status);

  HeroicLabsServiceProvider* m_provider;
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  TimePoint _lastRefreshRequest{};
  std::shared_ptr<Platform::MetaGame::InventorySystem> _hiroInventorySystem;
  std::optional<Platform::MetaGame::Subscription> _systemObserver;
  std::shared_ptr<Framework::Systems::Inventory::InventoryItemMap> _inventoryItems =
      std::make_shared<Framework::Systems::Inventory::InventoryItemMap>();
  Framework::Systems::Inventory::ItemDefinitionMap _codex;
  Platform::EventHandle m_initialisedHandle, m_shutdownHandle, m_connectivityHandle;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
