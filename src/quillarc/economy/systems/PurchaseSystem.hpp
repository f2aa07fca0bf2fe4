#pragma once
// The services layer's system of the platform store: it configures the purchase service with
// the catalogue from the remote configuration entry "Purchase-Config", lists the catalogue's
// products with their store prices, buys one product at a time for the signed-in account and
// reports every outcome to its listeners (the economy records real-money purchases there).
//
// A store purchase nobody waits for any more (handed again by the store after a restart,
// delivered twice, or arriving after its buy gave up) is reported as a buy without a context
// once an account is signed in, so it is recorded and redeemed rather than lost. Products
// outside the economy have nothing to redeem: their store purchase is finished once reported.
// Main thread only.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/purchasing/IPurchaseService.hpp"
#include "quillarc/economy/purchasing/IPurchaseSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc::Systems::Purchasing {

class PurchaseSystem final
    : public Framework::Systems::SystemWithListenerBase<Framework::Systems::Purchasing::IPurchaseSystemListener>,
      public Framework::Systems::IPurchaseSystem,
      public Framework::Systems::RemoteConfig::IRemoteConfigSystemListener {
 public:
  static constexpr const char* RemoteConfigPurchaseConfigKey = "Purchase-Config";
  static constexpr const char* DefaultSubscriptionProductId = "qlarc_v2";

  struct PurchaseConfigFetchResult {
    bool Successful = false;
    std::shared_ptr<const Framework::Systems::RemoteConfig::RemoteConfigEntries> Values;  // null when none came
  };

  PurchaseSystem();
  ~PurchaseSystem() override;

  std::string Name() const override { return "PurchaseSystem"; }
  Framework::Systems::SystemType Type() const override { return Framework::Systems::SystemType::Purchase; }
  Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  Framework::Systems::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::string GetStorefrontCountry() const override;
  bool GetProducts(const void* context) override;
  bool BuyProduct(const std::string& uniqueId, const void* context) override;
  bool FinishPurchase(const std::string& orderId) override;

  void OnStatusChanged(Framework::Systems::SystemStatus newStatus) override;
  void OnRemoteConfigRefreshed(bool successful) override;
  void OnGetEntry(const void* context, bool successful,
                  const std::optional<Framework::Systems::RemoteConfig::RemoteConfigEntries>& values) override;

  // Tests: the catalogue run's controller, null before the first.
  std::shared_ptr<Framework::Retry::RetryController<bool>> PurchaseConfigRetry() const { return _purchaseConfigRetry; }

 private:
  using FetchHandle = Framework::TaskCompletionSource<PurchaseConfigFetchResult>;

  void StartPurchaseConfigFetch();
  Framework::Task<Framework::Retry::RetryOutcome<bool>> FetchPurchaseConfigAttemptAsync(
      Framework::Retry::RetryContext context, Framework::CancellationToken token);
  Framework::Task<void> WaitForProductsAsync(std::shared_ptr<Framework::Services::Purchasing::GetProductsOperation> operation,
                                             const void* context);
  Framework::Task<void> WaitForBuyAsync(std::shared_ptr<Framework::Services::Purchasing::BuyProductOperation> operation,
                                        const void* context);
  void ReportBuy(const Framework::Services::Purchasing::BuyProductOperation::ResultPtr& result, const void* context);
  void ReportPurchasesWithoutBuy();

  Framework::Systems::SystemStatus _currentStatus = Framework::Systems::SystemStatus::Unavailable;
  std::shared_ptr<Framework::Services::Purchasing::IPurchaseService> _purchaseService;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Framework::Systems::RemoteConfig::IRemoteConfigSystem> _remoteConfigSystem;
  std::shared_ptr<Framework::IAsyncOperationCancellable> _buyProductOperation;
  std::vector<std::shared_ptr<Framework::IAsyncOperationCancellable>> _pendingOperations;
  std::shared_ptr<Framework::Retry::RetryController<bool>> _purchaseConfigRetry;
  std::shared_ptr<Framework::Retry::RetryPolicy> _purchaseConfigRetryPolicy;
  // The lookups this system is waiting for, by the address it handed as their context.
  std::set<const FetchHandle*> _fetchHandles;
  // Purchases without a buy that wait for a signed-in account.
  std::vector<Framework::Services::Purchasing::BuyProductResult> _purchasesWithoutBuy;
  // Expires with the system: a wait that resumes after it is gone touches nothing.
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace Quillarc::Systems::Purchasing
