#pragma once
// The hub's wallet and shop on the road. When the hub shows, the wallet bar's amounts are
// read from the wallet data source; the player taps the bar, the wallet screen opens, and its
// open-shop button opens the shop: the platform store's products with their prices, as the
// purchase system lists them. A player who has not shopped yet buys a gem pack through the
// store (its receipt is redeemed by the back-end), then the Neon Trail for tokens and the wave
// emote for premium currency; one who owns the trail already only looks. Each step is printed as the player sees it; the wallet's
// changes are told by the services narrator.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/economy/purchasing/IPurchaseSystem.hpp"

namespace Aerorig {

struct ServicesBoot;

class StoreNarrator final : public Quillarc::Framework::Systems::Purchasing::IPurchaseSystemListener,
                            public Quillarc::Framework::Systems::Economy::IEconomySystemListener {
 public:
  // What the player buys on a first visit: a gem pack of the store, then items of the shop for
  // the economy's currencies, in this order.
  static constexpr const char* kStoreProduct = "gems_small";
  static constexpr const char* kCurrencyItems[] = {"Trail_Neon", "Emote_Wave"};
  static constexpr const char* kCurrencyItemGrant = "trail_neon";

  explicit StoreNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}
  ~StoreNarrator() override;
  StoreNarrator(const StoreNarrator&) = delete;
  StoreNarrator& operator=(const StoreNarrator&) = delete;

  // On the device once its services root is up: the systems' first loads are heard from then.
  void Attach();
  // Once a frame on the device while the player is in the hub: the wallet bar's amounts, once
  // they have loaded.
  void Hub();
  // Once a frame on the device while the player is in the hub with nothing else to do, until
  // Finished; `now` in simulated seconds.
  void Frame(const ServicesBoot& boot, double now);
  bool Finished() const noexcept { return m_step == Step::Done; }

  void OnGetProductsCompleted(Quillarc::Framework::Systems::Purchasing::PurchasingError error,
                              const std::optional<std::string>& errorMessage,
                              const std::vector<Quillarc::Framework::Systems::Purchasing::Product>* products,
                              const void* context) override;
  void OnBuyProductCompleted(Quillarc::Framework::Systems::Purchasing::PurchasingError error,
                             const std::optional<std::string>& errorMessage,
                             const Quillarc::Framework::Systems::Purchasing::BuyProductResult* result,
                             const void* context) override;
  void OnPurchaseStoreItem(bool successful, const std::string& itemId,
                           const std::shared_ptr<const Quillarc::Framework::Systems::Economy::EconomyPurchaseAck>& ack) override;
  void OnRedeemUnclaimedRealPurchaseCompleted(
      bool result, const Quillarc::Framework::Systems::Economy::UnclaimedRealPurchase& unclaimedItem,
      const std::shared_ptr<const Quillarc::Framework::Systems::Economy::EconomyPurchaseAck>& ack) override;
  // The economy answers a listener that comes late with this too.
  void OnInitialisedForUser() override { m_economyReady = true; }

 private:
  enum class Step { Waiting, WalletOpen, Listing, Buying, Redeeming, BuyingForTokens, Done };

  // Whether the player's owned items have loaded (the inventory tells a late listener too).
  struct InventoryWatch final : Quillarc::Framework::Systems::Inventory::IInventorySystemListener {
    void OnInitialisedForUser() override { ready = true; }
    bool ready = false;
  };

  void OpenWallet(const ServicesBoot& boot, double now);
  void OpenShop(const ServicesBoot& boot, double now);
  void BuyForTokens(double now);
  void Enter(Step step, double now);
  void Finish(const std::string& line);

  std::function<void(const std::string&)> m_say;
  std::weak_ptr<Quillarc::Framework::Systems::IPurchaseSystem> m_purchases;
  std::weak_ptr<Quillarc::Framework::Systems::IEconomySystem> m_economy;
  std::weak_ptr<Quillarc::Framework::Systems::Inventory::IInventorySystem> m_inventory;
  Step m_step = Step::Waiting;
  double m_since = -1.0;  // when the step began
  double m_now = 0.0;    // the last frame's time
  std::shared_ptr<bool> m_shopOpened = std::make_shared<bool>(false);
  bool m_walletBarTold = false;
  bool m_economyReady = false;
  InventoryWatch m_inventoryWatch;
  std::string m_price;  // the bought product's price, as the shop listed it
  std::size_t m_currencyItem = 0;  // the next of kCurrencyItems to buy
};

}  // namespace Aerorig
