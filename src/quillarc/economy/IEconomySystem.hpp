#pragma once
// The player's currencies.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Economy {

struct Currency {
  std::string Id;
  std::int64_t Quantity = 0;
};

class IEconomySystem : public virtual ISystem {
 public:
  // Starts a refresh of the wallet; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
  // The wallet as last read, by currency id.
  virtual const std::map<std::string, Currency>& currencies() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Economy
