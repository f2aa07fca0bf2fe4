#pragma once
// The signed-in player's wallet and the economy's store as the game and the services screens
// see them: refreshed from the back-end, bought from with currency or a platform receipt,
// and real-money purchases kept until the back-end has granted them. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/economy/EconomyRecords.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Economy {

class IEconomySystemListener {
 public:
  virtual ~IEconomySystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  // The first successful refresh since start or since the last sign-out; also to each
  // listener added while that holds.
  virtual void OnInitialisedForUser() {}
  // After every host update, with the live wallet and what changed (possibly nothing); also
  // to each listener added while the wallet is not empty, with no changes.
  virtual void OnCurrencyUpdated(const CurrencyMap& currencies, const std::vector<UpdatedCurrencyData>& updatedCurrencyData) {}
  virtual void OnStoreItemsUpdated(const StoreItemMap& storeItems) {}
  virtual void OnEconomyRefreshed(bool successful) {}
  virtual void OnPurchaseStoreItem(bool successful, const std::string& itemId,
                                   const std::shared_ptr<const EconomyPurchaseAck>& purchaseAck) {}
  virtual void OnPurchaseIntent(bool successful, const std::shared_ptr<const EconomyPurchaseIntent>& intent) {}
  virtual void OnRedeemUnclaimedRealPurchaseCompleted(bool result, const UnclaimedRealPurchase& unclaimedItem,
                                                      const std::shared_ptr<const EconomyPurchaseAck>& purchaseAck) {}
};

}  // namespace Quillarc::Framework::Systems::Economy

namespace Quillarc::Framework::Systems {

class IEconomySystem : public virtual ISystemWithListeners<Economy::IEconomySystemListener> {
 public:
  virtual void RefreshAsync() = 0;
  virtual bool HasCurrency(const std::string& currencyId) const = 0;
  // countNeeded: how many are missing (0 or negative when there are enough).
  virtual bool HasCurrencyCount(const std::string& currencyId, std::int64_t count, std::int64_t& countNeeded) const = 0;
  virtual std::shared_ptr<const Economy::Currency> GetItemCost(const std::string& id) const = 0;
  // With currency when the receipt is none, with real money for a platform-store receipt.
  virtual void PurchaseStoreItemAsync(const std::string& itemId, const std::optional<std::string>& storeReceipt) = 0;
  virtual void PurchaseIntentAsync(std::shared_ptr<const Economy::EconomyPurchaseIntent> intent) = 0;
  virtual std::vector<std::shared_ptr<const Economy::EconomyStoreItem>> GetStoreItemsForCategory(
      const std::string& category) const = 0;
  virtual std::vector<Economy::UnclaimedRealPurchase> GetUnclaimedRealPurchases() const = 0;
  // Whether a redemption started; reports OnRedeemUnclaimedRealPurchaseCompleted either way.
  virtual bool RedeemUnclaimedRealPurchase(const Economy::UnclaimedRealPurchase& unclaimedPurchase) = 0;

  // The wallet and the store as last reported by the back-end.
  virtual const Economy::CurrencyMap& Currencies() const = 0;
  virtual const Economy::StoreItemMap& StoreItems() const = 0;
  // The sum of the wallet's gem currencies.
  virtual std::int64_t GetTotalGemCount(const ::Quillarc::Economy::CurrenciesConfig& config) const = 0;
};

}  // namespace Quillarc::Framework::Systems
