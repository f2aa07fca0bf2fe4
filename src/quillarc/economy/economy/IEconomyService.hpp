#pragma once
// A provider's economy: the signed-in player's wallet and the economy's store as the back-end
// keeps them, and the operations that refresh them, buy store items, announce real-money
// purchases and (in development builds) grant currency. A request answers null when the
// service cannot serve it now.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/economy/EconomyServiceOperations.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Economy {

class IEconomyServiceListener {
 public:
  virtual ~IEconomyServiceListener() = default;
  // The whole wallet and the whole store after every change on the back-end's side, on the
  // main thread.
  virtual void OnEconomyUpdatedFromHost(const std::vector<std::shared_ptr<Systems::Economy::Currency>>& currencies,
                                        std::shared_ptr<const Systems::Economy::StoreItemMap> storeItems) {}
};

}  // namespace Quillarc::Framework::Services::Economy

namespace Quillarc::Framework::Services {

class IEconomyService : public virtual IServiceWithListeners<Economy::IEconomyServiceListener> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // When the service last handed out a refresh, to anyone.
  virtual TimePoint LastRefreshRequest() const = 0;
  virtual std::shared_ptr<Economy::EconomyRefreshOperationCancellable> RefreshAsync() = 0;
  // No receipt for a purchase with currency.
  virtual std::shared_ptr<Economy::EconomyPurchaseStoreItemOperationCancellable> PurchaseStoreItemAsync(
      const std::string& itemId, const std::optional<std::string>& storeReceipt) = 0;
  virtual std::shared_ptr<Economy::EconomyPurchaseIntentOperationCancellable> PurchaseIntentAsync(
      std::shared_ptr<const Systems::Economy::EconomyPurchaseIntent> intent) = 0;
  // None outside development builds.
  virtual std::shared_ptr<Economy::EconomyDebugGrantCurrencyOperationCancellable> DebugGrantCurrencyAsync(
      const std::string& currencyId, std::int64_t count) = 0;
  // The currency cost of a store item bought with currency; null otherwise.
  virtual std::shared_ptr<const Systems::Economy::Currency> GetItemCost(const std::string& id) const = 0;
};

}  // namespace Quillarc::Framework::Services
