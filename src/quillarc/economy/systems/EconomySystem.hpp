#pragma once
// Keeps the signed-in player's wallet and the economy's store in step with the back-end
// through the first provider's economy service; buys store items for currency or with a
// platform receipt, announces real-money purchases, and keeps every successful real-money
// buy of an economy product in device storage until the back-end has granted it. Pending
// purchases are redeemed as soon as the player's economy has loaded after a sign-in, so a
// purchase interrupted by a crash or a lost connection is granted on the next start; one
// whose redemption fails is tried again, further apart each time, while the player stays.
// Host updates reach it on the main thread. Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/purchasing/IPurchaseSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Framework::Systems::Economy {

class EconomySystem final : public SystemWithListenerBase<IEconomySystemListener>,
                            public IEconomySystem,
                            public Authentication::IAuthenticationSystemListener,
                            public Purchasing::IPurchaseSystemListener,
                            public Services::Economy::IEconomyServiceListener {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr const char* StorageNamespace = "economy_system";
  static constexpr const char* StorageUnclaimedRealPurchasePrefix = "unclaimed_real_purchases";
  static constexpr std::chrono::seconds AutoRefreshWindow{120};
  // A redemption that failed is tried again after this, doubling up to the longest wait.
  static constexpr std::chrono::seconds RedemptionRetryFirstDelay{5};
  static constexpr std::chrono::seconds RedemptionRetryLongestDelay{300};

  explicit EconomySystem(Clock clock = {});
  ~EconomySystem() override;

  std::string Name() const override { return "EconomySystem"; }
  SystemType Type() const override { return SystemType::Economy; }
  SystemStatus Status() const override { return _status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  void RefreshAsync() override;
  bool HasCurrency(const std::string& currencyId) const override;
  bool HasCurrencyCount(const std::string& currencyId, std::int64_t count, std::int64_t& countNeeded) const override;
  std::shared_ptr<const Currency> GetItemCost(const std::string& id) const override;
  void PurchaseStoreItemAsync(const std::string& itemId, const std::optional<std::string>& storeReceipt) override;
  void PurchaseIntentAsync(std::shared_ptr<const EconomyPurchaseIntent> intent) override;
  std::vector<std::shared_ptr<const EconomyStoreItem>> GetStoreItemsForCategory(const std::string& category) const override;
  std::vector<UnclaimedRealPurchase> GetUnclaimedRealPurchases() const override;
  bool RedeemUnclaimedRealPurchase(const UnclaimedRealPurchase& unclaimedPurchase) override;
  const CurrencyMap& Currencies() const override { return _currencies; }
  const StoreItemMap& StoreItems() const override { return *_storeItems; }
  std::int64_t GetTotalGemCount(const ::Quillarc::Economy::CurrenciesConfig& config) const override;

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnBuyProductCompleted(Services::Purchasing::PurchasingError error, const std::optional<std::string>& errorMessage,
                             const Services::Purchasing::BuyProductResult* buyResult, const void* context) override;
  void OnEconomyUpdatedFromHost(const std::vector<std::shared_ptr<Currency>>& currencies,
                                std::shared_ptr<const StoreItemMap> storeItems) override;

 private:
  bool IsAvailable() const { return _economyService && _status == SystemStatus::Available; }
  void UpdateStatus();
  void UpdateRefresh();
  void UpdatePurchases();
  void UpdateIntents();
  void EmitPurchaseAnalytics(const Services::Economy::EconomyPurchaseStoreItemRequest& request);
  void RefreshInventory();
  void OnRedemptionFinished(const std::shared_ptr<Services::Economy::EconomyPurchaseStoreItemOperationCancellable>& operation,
                            const UnclaimedRealPurchase& unclaimedPurchase);
  void RemoveStoredPurchase(const UnclaimedRealPurchase& purchase);
  void FinishStorePurchase(const UnclaimedRealPurchase& purchase);
  void RedeemPendingPurchases();
  void ScheduleRedemptionRetry();
  void UpdateRedemptionRetry();
  bool IsBeingRedeemed(const UnclaimedRealPurchase& purchase) const;
  bool StoreChanged(const StoreItemMap& storeItems) const;
  void ReplayState(IEconomySystemListener* listener);
  void CancelOperations();
  std::string StorageKey(const std::string& userId) const;

  SystemStatus _status = SystemStatus::Unavailable;
  CurrencyMap _currencies;
  std::shared_ptr<Services::Economy::EconomyRefreshOperationCancellable> _refreshOperation;
  std::vector<Services::Economy::EconomyPurchaseStoreItemRequest> _purchaseItemOperations;
  std::vector<Services::Economy::EconomyPurchaseIntentRequest> _purchaseIntentOperations;
  std::vector<Services::Economy::EconomyPurchaseStoreItemRequest> _redeemUnclaimedPurchaseOperations;
  std::shared_ptr<const StoreItemMap> _storeItems = std::make_shared<const StoreItemMap>();
  // The store as it was at the last host update, so a change that keeps the count is seen.
  std::vector<std::shared_ptr<const EconomyStoreItem>> _storeSnapshot;
  std::int32_t _storeItemCount = 0;
  bool _isInitialisedForUser = false;
  std::chrono::seconds _autoRefreshWindow = AutoRefreshWindow;
  std::shared_ptr<Services::IEconomyService> _economyService;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<IPurchaseSystem> _purchaseSystem;
  std::shared_ptr<Services::Storage::IStorageService> _storageService;
  SystemRegistry* _systemRegistry = nullptr;
  Platform::EventHandle _listenerAddedHandle;
  Clock _clock;
  std::shared_ptr<Retry::RetryPolicy> _redemptionRetryPolicy;
  std::optional<TimePoint> _redemptionRetryAt;
  std::int32_t _redemptionFailures = 0;
  // Redemption completions check it, so none lands on a system that is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::Economy
