#pragma once
// The player's currencies.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Economy {

struct Currency {
  std::string Id;
  std::int64_t Quantity = 0;
};

// An item of the store, as far as the services widgets read it.
struct EconomyStoreItem {
  std::string Id;
  // The store's own extra properties of the item; none when the store gave none.
  std::optional<std::map<std::string, std::string>> AdditionalProperties;
};

class IEconomySystem : public virtual ISystem {
 public:
  // Starts a refresh of the wallet; the started operation.
  virtual std::shared_ptr<IAsyncOperation> RefreshAsync() = 0;
  // The wallet as last read, by currency id.
  virtual const std::map<std::string, Currency>& currencies() const = 0;
  // The store as last read, by store item id.
  virtual const std::map<std::string, EconomyStoreItem>& StoreItems() const {
    static const std::map<std::string, EconomyStoreItem> none;
    return none;
  }
};

}  // namespace Quillarc::Framework::Systems::Economy
