#pragma once
// The player's inventory as the services layer's readers see it: the owned items by key, in
// the order they arrived, and the events of their changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/economy/InventoryItem.hpp"
#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Inventory {

struct UpdatedInventoryItemData {
  std::shared_ptr<const InventoryItem> UpdatedItem;
};

class IInventorySystemListener {
 public:
  virtual ~IInventorySystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
  virtual void OnInitialisedForUser() {}
  virtual void OnInventoryRefreshed(bool successful) {}
  virtual void OnInventoryUpdated(const std::vector<std::shared_ptr<const InventoryItem>>& items,
                                  const std::vector<UpdatedInventoryItemData>& updatedItemData) {}
  virtual void OnConsumeItem(bool successful, const std::string& consumeItemId, const std::string& consumeInstanceId,
                             std::int64_t value) {}
};

class IInventorySystem : public virtual ISystemWithListeners<IInventorySystemListener> {
 public:
  // Starts a refresh of the inventory from the back-end; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
  // The owned item with that id, or null when the player does not own one.
  virtual std::shared_ptr<const InventoryItem> GetOwnedInventoryItem(const std::string& itemId) const = 0;
  // The owned instance with that id, or null.
  virtual std::shared_ptr<const InventoryItem> GetOwnedInventoryItemInstance(const std::string& instanceId) const {
    return nullptr;
  }
  // The owned items by key, in insertion order.
  virtual const std::vector<std::pair<std::string, std::shared_ptr<const InventoryItem>>>& InventoryItems() const {
    static const std::vector<std::pair<std::string, std::shared_ptr<const InventoryItem>>> none;
    return none;
  }
  // The codex: every item the game defines, by id; null while the inventory is unavailable.
  virtual const std::map<std::string, std::shared_ptr<const InventoryItem>>* GetItemDefinitions() const {
    return nullptr;
  }
};

}  // namespace Quillarc::Framework::Systems::Inventory
