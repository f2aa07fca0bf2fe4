#pragma once
// The player's currencies.

#include <memory>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Economy {

class IEconomySystem : public virtual ISystem {
 public:
  // Starts a refresh of the wallet; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
};

}  // namespace Quillarc::Framework::Systems::Economy
