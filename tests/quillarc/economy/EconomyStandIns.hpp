/*
 * Two class templates override a contract's methods with empty answers: lookups give null or an
 * empty container, questions give false, and the asynchronous calls do nothing. Each takes its
 * base as a parameter and inherits that base's constructors, so it can sit on the bare contract or
 * on a class that already handles the system side. The item, currency and store maps are public
 * members handed out by reference, so a test fills them directly and readers see the change at
 * once.
 */
#pragma once
// The inventory and economy contracts answered with nothing, for tests of their readers: a
// stand-in derives from Defaults<the contract or a base that implements its system part>
// and overrides what its test reads.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"

namespace EconomyTests {

namespace Inventory = Quillarc::Framework::Systems::Inventory;
namespace Economy = Quillarc::Framework::Systems::Economy;

template <typename Base>
class InventoryDefaults : public Base {
 public:
  using Base::Base;
  bool IsRefreshing() const override { return false; }
  void RefreshAsync() override {}
  void ConsumeItemAsync(const std::string&, std::int64_t) override {}
  void ConsumeItemInstanceAsync(const std::string&, std::int64_t) override {}
  std::map<std::string, std::shared_ptr<const Inventory::InventoryItem>> GetInventoryItemsForCategory(
      const std::string&) const override {
    return {};
  }
  std::shared_ptr<const Inventory::InventoryItem> GetOwnedInventoryItem(const std::string&) const override {
    return nullptr;
  }
  std::shared_ptr<const Inventory::InventoryItem> GetOwnedInventoryItemInstance(const std::string&) const override {
    return nullptr;
  }
  const Inventory::ItemDefinitionMap* GetItemDefinitions() const override { return nullptr; }
  // Hands out the public map itself, so entries a test puts in ownedItems show here, while the
  // lookups by id above still answer null until a test overrides them.
  const Inventory::InventoryItemMap& InventoryItems() const override { return ownedItems; }

  Inventory::InventoryItemMap ownedItems;
};

template <typename Base>
class EconomyDefaults : public Base {
 public:
  using Base::Base;
  void RefreshAsync() override {}
  bool HasCurrency(const std::string&) const override { return false; }
  // Reports the whole count as missing: asking for 30 gives false and countNeeded 30. The wallet
  // map is not consulted, so filling it leaves this answer unchanged.
  bool HasCurrencyCount(const std::string&, std::int64_t count, std::int64_t& countNeeded) const override {
    countNeeded = count;
    return false;
  }
  std::shared_ptr<const Economy::Currency> GetItemCost(const std::string&) const override { return nullptr; }
  void PurchaseStoreItemAsync(const std::string&, const std::optional<std::string>&) override {}
  void PurchaseIntentAsync(std::shared_ptr<const Economy::EconomyPurchaseIntent>) override {}
  std::vector<std::shared_ptr<const Economy::EconomyStoreItem>> GetStoreItemsForCategory(
      const std::string&) const override {
    return {};
  }
  std::vector<Economy::UnclaimedRealPurchase> GetUnclaimedRealPurchases() const override { return {}; }
  bool RedeemUnclaimedRealPurchase(const Economy::UnclaimedRealPurchase&) override { return false; }
  const Economy::CurrencyMap& Currencies() const override { return wallet; }
  const Economy::StoreItemMap& StoreItems() const override { return store; }
  std::int64_t GetTotalGemCount(const Quillarc::Economy::CurrenciesConfig&) const override { return 0; }

  Economy::CurrencyMap wallet;
  Economy::StoreItemMap store;
};

}  // namespace EconomyTests
