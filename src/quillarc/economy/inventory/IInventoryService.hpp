#pragma once
// The inventory service, as far as the card actions refresh it.

#include <memory>

#include "quillarc/economy/inventory/InventoryServiceOperations.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Inventory {

class IInventoryService : public virtual IService {
 public:
  virtual std::shared_ptr<InventoryRefreshOperationCancellable> RefreshAsync() = 0;
};

}  // namespace Quillarc::Framework::Services::Inventory
