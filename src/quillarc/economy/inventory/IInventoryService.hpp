#pragma once
// A provider's inventory: the signed-in player's owned items and the codex as the back-end
// keeps them, and the operations that refresh, consume and (in development builds) grant
// them. A request answers null when the service cannot serve it now.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/inventory/InventoryServiceOperations.hpp"
#include "quillarc/economy/inventory/UpdatedInventoryItemData.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Inventory {

class InventoryServiceListener {
 public:
  virtual ~InventoryServiceListener() = default;
  // On the main thread each time the service hears of the owned items, also when nothing
  // changed: the service's complete owned-items map and the changes that led to it.
  virtual void OnInventoryUpdatedFromHost(std::shared_ptr<Systems::Inventory::InventoryItemMap> inventoryItems,
                                          const std::vector<Systems::Inventory::UpdatedInventoryItemData>& updatedItemData) {}
};

class IInventoryService : public virtual IServiceWithListeners<InventoryServiceListener> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // When the service last handed out a refresh, to anyone; the zero time before the first.
  virtual TimePoint LastRefreshRequest() const = 0;
  virtual std::shared_ptr<InventoryRefreshOperationCancellable> RefreshAsync() = 0;
  // None outside development builds.
  virtual std::shared_ptr<InventoryDebugGrantItemOperationCancellable> DebugGrantItemAsync(
      std::shared_ptr<const ItemCounts> items) = 0;
  virtual std::shared_ptr<InventoryConsumeItemsOperationCancellable> ConsumeItemAsync(const std::string& itemId,
                                                                                      std::int64_t count) = 0;
  virtual std::shared_ptr<InventoryConsumeItemsOperationCancellable> ConsumeItemInstanceAsync(
      const std::string& instanceId, std::int64_t count) = 0;
  // The codex, by item id; it keeps changing as the back-end's answers arrive.
  virtual const Systems::Inventory::ItemDefinitionMap& GetItemDefinitions() const = 0;
};

}  // namespace Quillarc::Framework::Services::Inventory
