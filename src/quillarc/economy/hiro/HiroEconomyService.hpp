#pragma once
// The economy service over the meta-game client's economy, named "HiroEconomy". It follows
// the back-end provider's per-player meta-game systems and is available while they are up and
// the back-end socket is connected. Every change of the client's store or wallet is turned
// into the services layer's records on the main thread and passed on whole.

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/metagame/EconomySystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

class HiroEconomyService final
    : public Framework::Services::ServiceWithListenerBase<Framework::Services::Economy::IEconomyServiceListener>,
      public Framework::Services::IEconomyService {
 public:
  explicit HiroEconomyService(HeroicLabsServiceProvider* provider);
  ~HiroEconomyService() override;

  std::string Name() const override { return "HiroEconomy"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Economy; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  TimePoint LastRefreshRequest() const override { return _lastRefreshRequest; }
  std::shared_ptr<Framework::Services::Economy::EconomyRefreshOperationCancellable> RefreshAsync() override;
  std::shared_ptr<Framework::Services::Economy::EconomyPurchaseStoreItemOperationCancellable> PurchaseStoreItemAsync(
      const std::string& itemId, const std::optional<std::string>& storeReceipt) override;
  std::shared_ptr<Framework::Services::Economy::EconomyPurchaseIntentOperationCancellable> PurchaseIntentAsync(
      std::shared_ptr<const Framework::Systems::Economy::EconomyPurchaseIntent> intent) override;
  std::shared_ptr<Framework::Services::Economy::EconomyDebugGrantCurrencyOperationCancellable> DebugGrantCurrencyAsync(
      const std::string& currencyId, std::int64_t count) override;
  std::shared_ptr<const Framework::Systems::Economy::Currency> GetItemCost(const std::string& id) const override;

  // The store map handed to the listeners.
  std::shared_ptr<const Framework::Systems::Economy::StoreItemMap> GetStoreItems() const { return _storeItems; }

  // One change of the client's economy, on the main thread.
  void OnEconomyUpdatedFromNakama(Platform::MetaGame::EconomySystem& economy);

 private:
  void OnSystemsInitialised();
  void OnSystemsShutdown();

  HeroicLabsServiceProvider* m_provider;
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  TimePoint _lastRefreshRequest{};
  std::shared_ptr<Platform::MetaGame::EconomySystem> _hiroEconomySystem;
  // A new map per change: the economy system holds the one it was handed.
  std::shared_ptr<Framework::Systems::Economy::StoreItemMap> _storeItems =
      std::make_shared<Framework::Systems::Economy::StoreItemMap>();
  std::optional<Platform::MetaGame::Subscription> _systemObserver;
  Platform::EventHandle m_initialisedHandle, m_shutdownHandle, m_connectivityHandle;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
