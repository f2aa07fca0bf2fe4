#pragma once
// The player's inventory.

#include <memory>
#include <string>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/economy/InventoryItem.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Inventory {

class IInventorySystem : public virtual ISystem {
 public:
  // Starts a refresh of the inventory from the back-end; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
  // The owned item with that id, or null when the player does not own one.
  virtual std::shared_ptr<const InventoryItem> GetOwnedInventoryItem(const std::string& itemId) const = 0;
};

}  // namespace Quillarc::Framework::Systems::Inventory
