#pragma once
// The economy's records: the wallet's currencies and their changes, the store's items and
// their costs, and what a purchase, an intent or an unclaimed real-money purchase carries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/economy/OrderedMap.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"
#include "quillarc/economy/rewards/EconomyAvailableRewards.hpp"
#include "quillarc/economy/rewards/InventoryRewards.hpp"

namespace Quillarc::Framework::Systems::Economy {

struct Currency {
  Currency(std::string id, std::int64_t quantity) : Id(std::move(id)), Quantity(quantity) {}
  // The quantity as the back-end's decimal text; throws std::invalid_argument for anything
  // that is not a whole signed 64-bit number.
  Currency(std::string id, const std::string& quantityText);
  std::string Id;
  std::int64_t Quantity = 0;
};

// The wallet by currency id, in the order the back-end listed it.
using CurrencyMap = ::Quillarc::Economy::OrderedMap<std::shared_ptr<Currency>>;

struct UpdatedCurrencyData {
  UpdatedCurrencyData(std::shared_ptr<const Currency> currency, std::int64_t delta)
      : UpdatedCurrency(std::move(currency)), Delta(delta) {}
  std::shared_ptr<const Currency> UpdatedCurrency;
  std::int64_t Delta = 0;  // new quantity minus old
};

struct EconomyStoreItemCost {
  EconomyStoreItemCost(std::string localizedProductPrice, std::string sku,
                       std::optional<::Quillarc::Economy::OrderedMap<std::string>> currencies)
      : LocalizedProductPrice(std::move(localizedProductPrice)), Sku(std::move(sku)), Currencies(std::move(currencies)) {}
  std::string LocalizedProductPrice;  // the platform store's price text
  std::string Sku;                    // the platform-store product of a real-money item
  // Currency id to amount as decimal text.
  std::optional<::Quillarc::Economy::OrderedMap<std::string>> Currencies;
};

// Bought with currency when the cost has no SKU and names a currency; with real money in the
// platform store when it has a SKU.
struct EconomyStoreItem {
  EconomyStoreItem(std::string id, std::string name, std::string description, std::string category,
                   std::shared_ptr<const EconomyStoreItemCost> cost,
                   std::shared_ptr<const Rewards::EconomyAvailableRewards> rewards, bool unavailable,
                   std::optional<::Quillarc::Economy::OrderedMap<std::string>> additionalProperties)
      : Id(std::move(id)),
        Name(std::move(name)),
        Description(std::move(description)),
        Category(std::move(category)),
        Cost(std::move(cost)),
        AvailableRewards(std::move(rewards)),
        Unavailable(unavailable),
        AdditionalProperties(std::move(additionalProperties)) {}
  std::string Id;
  std::string Name;
  std::string Description;
  std::string Category;
  std::shared_ptr<const EconomyStoreItemCost> Cost;
  std::shared_ptr<const Rewards::EconomyAvailableRewards> AvailableRewards;
  bool Unavailable = false;
  std::optional<::Quillarc::Economy::OrderedMap<std::string>> AdditionalProperties;
};

// The store by store item id, in the back-end's order.
using StoreItemMap = ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyStoreItem>>;

struct EconomyPurchaseAck {
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const Inventory::InventoryItem>> Items;
  std::shared_ptr<const Inventory::InventoryRewards> Reward;
  bool IsSandboxPurchase = false;
  // The wallet after the purchase.
  CurrencyMap Currencies;
};

struct EconomyPurchaseIntent {
  EconomyPurchaseIntent(std::string itemId, std::string sku, std::string currency, double amount)
      : ItemId(std::move(itemId)), Sku(std::move(sku)), Currency(std::move(currency)), Amount(amount) {}
  std::string ItemId;    // store item id
  std::string Sku;       // platform-store product
  std::string Currency;  // the price's currency
  double Amount = 0;     // the price
};

// A real-money store purchase that the back-end has not granted yet.
struct UnclaimedRealPurchase {
  UnclaimedRealPurchase(std::string userId, std::string storeId, std::string receipt)
      : UserId(std::move(userId)), StoreId(std::move(storeId)), Receipt(std::move(receipt)) {}
  std::string UserId;   // account id
  std::string StoreId;  // the economy's store item id
  std::string Receipt;  // the receipt text to redeem with
};

}  // namespace Quillarc::Framework::Systems::Economy
