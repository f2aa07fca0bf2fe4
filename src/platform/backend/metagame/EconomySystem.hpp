#pragma once
// The meta-game economy of the signed-in player: the wallet (from the account) and the store
// of the chosen platform, purchases for currency or with a store receipt, purchase intents,
// and developer currency grants. Observers are called after every change of the store or the
// wallet, on the thread where the back-end's answer arrived.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/metagame/BackendSystem.hpp"
#include "platform/backend/metagame/EconomyTypes.hpp"

namespace Platform::MetaGame {

class EconomySystem final : public ISystem, public std::enable_shared_from_this<EconomySystem> {
 public:
  EconomySystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend, EconomyStoreType storeType);

  std::string Name() const override { return "EconomySystem"; }
  bool IsInitialised() const override;
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) override;
  // The store and the wallet together.
  Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) override;
  Tasks::Task<void> RefreshWalletAsync(Tasks::CancellationToken token = {});

  EconomyStoreType StoreType() const noexcept { return m_storeType; }
  std::map<std::string, std::int64_t> Wallet() const;
  std::vector<StoreItem> StoreItems() const;

  // No receipt for an item bought with currency. The wallet becomes the answer's.
  Tasks::Task<PurchaseAck> PurchaseStoreItemAsync(std::string itemId, std::optional<std::string> receipt = std::nullopt,
                                                  Tasks::CancellationToken token = {});
  Tasks::Task<void> PurchaseIntentAsync(std::string itemId, std::string sku, std::string currency, double amount,
                                        Tasks::CancellationToken token = {});
  Tasks::Task<void> GrantAsync(std::map<std::string, std::int64_t> currencies, std::vector<RewardModifier> modifiers = {},
                               Tasks::CancellationToken token = {});

  Subscription Observe(std::function<void(EconomySystem&)> handler) { return m_observers.Observe(std::move(handler)); }

 private:
  void TakeWallet(std::map<std::string, std::int64_t> wallet);

  std::shared_ptr<ILogger> m_logger;
  std::shared_ptr<BackendSystem> m_backend;
  EconomyStoreType m_storeType;
  mutable std::mutex m_mutex;
  bool m_initialised = false;
  std::map<std::string, std::int64_t> m_wallet;
  std::vector<StoreItem> m_storeItems;
  Observers<EconomySystem> m_observers;
};

// An account's wallet text, {"coins": 10} with numbers or decimal texts; members that are no
// whole number are skipped.
std::map<std::string, std::int64_t> WalletFrom(const std::string& walletText);

}  // namespace Platform::MetaGame
