#pragma once
// The player's inventory.

#include <memory>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Inventory {

class IInventorySystem : public virtual ISystem {
 public:
  // Starts a refresh of the inventory from the back-end; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
};

}  // namespace Quillarc::Framework::Systems::Inventory
