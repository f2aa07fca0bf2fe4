#pragma once
// The signed-in player's inventory as the game and the services screens see it: the owned
// items by instance id, in the order they arrived, the codex, consumption and the events of
// every change. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/inventory/UpdatedInventoryItemData.hpp"
#include "quillarc/economy/rewards/InventoryRewards.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Inventory {

class IInventorySystemListener {
 public:
  virtual ~IInventorySystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  // The first successful refresh since start or since the last sign-out.
  virtual void OnInitialisedForUser() {}
  virtual void OnInventoryRefreshed(bool successful) {}
  // The owned items (the live map) and what changed to make them.
  virtual void OnInventoryUpdated(const std::shared_ptr<const InventoryItemMap>& items,
                                  const std::vector<UpdatedInventoryItemData>& updatedItemData) {}
  // The rewards are null on failure; exactly one of the two ids is set.
  virtual void OnConsumeItem(bool successful, const std::optional<std::string>& consumeItemId,
                             const std::optional<std::string>& consumeInstanceId,
                             const std::shared_ptr<const ConsumeRewards>& value) {}
};

class IInventorySystem : public virtual ISystemWithListeners<IInventorySystemListener> {
 public:
  virtual bool IsRefreshing() const = 0;
  // Reports OnInventoryRefreshed; a new refresh replaces one in flight, which is never reported.
  virtual void RefreshAsync() = 0;
  virtual void ConsumeItemAsync(const std::string& itemId, std::int64_t count) = 0;
  virtual void ConsumeItemInstanceAsync(const std::string& instanceId, std::int64_t count) = 0;
  // Owned items of the category by item id (the last instance met wins); empty while unavailable.
  virtual std::map<std::string, std::shared_ptr<const InventoryItem>> GetInventoryItemsForCategory(
      const std::string& category) const = 0;
  // The first owned item of that item id, or null; answered also while unavailable.
  virtual std::shared_ptr<const InventoryItem> GetOwnedInventoryItem(const std::string& id) const = 0;
  // The owned item of that instance id; null until a refresh succeeded for this player, and
  // while unavailable.
  virtual std::shared_ptr<const InventoryItem> GetOwnedInventoryItemInstance(const std::string& id) const = 0;
  // The codex by item id; null while unavailable.
  virtual const ItemDefinitionMap* GetItemDefinitions() const = 0;
  // The owned items by instance id, in arrival order.
  virtual const InventoryItemMap& InventoryItems() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Inventory
