#pragma once
// The purchase service of the Android store, over the platform's purchasing package (one-time
// products and every purchase callback) and the maker's billing bridge (the store account's
// country, subscription prices and subscription purchases, whose results come back as JSON
// text to the GoogleBillingReceiver on the services root's object).
//
// No real-money purchase is lost on the way: the package is told a purchase is still pending
// when it arrives, and the store keeps it unfinished, handing it again at the next start,
// until FinishPurchase says it was granted. A purchase the store delivers with no buy waiting
// (after a restart, twice, or after its buy timed out or was cancelled) is kept for the
// purchase system rather than dropped. Tokens, signatures and order ids never reach the log.
// Main thread only.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/vendors/store/StoreDevice.hpp"
#include "quillarc/connection/store/PlatformPurchaseCompleteData.hpp"
#include "quillarc/economy/purchasing/IPurchaseService.hpp"

namespace Quillarc::Framework::Services {
class ServiceProviderRegistry;
}
namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::Store {

class GoogleBillingReceiver;

struct PurchaseServiceStoreOptions {
  std::shared_ptr<Platform::Store::StoreDevice> device;
  // Where the back-end provider is looked up.
  Framework::Services::ServiceProviderRegistry* providerRegistry = nullptr;
  // The services root's scene object, which carries the receiver.
  Platform::Ref<Platform::GameObject> rootObject;
  // The running application's id; empty: the engine's.
  std::string applicationId;
  // How long a buy waits for the store before it gives up and frees its slot.
  std::chrono::milliseconds buyTimeout = std::chrono::minutes(10);
};

class PurchaseServiceStore final : public Framework::Services::Purchasing::IPurchaseService,
                                   public Platform::Store::IStoreListener,
                                   public std::enable_shared_from_this<PurchaseServiceStore> {
 public:
  static constexpr const char* GooglePlatform = "google";
  static constexpr const char* ApplePlatform = "apple";
  static constexpr const char* EditorPlatform = "editor";

  PurchaseServiceStore(Framework::Services::IServiceProvider* provider, PurchaseServiceStoreOptions options);
  ~PurchaseServiceStore() override;

  std::string Name() const override { return "PurchaseServiceStore"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Purchase; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  const char* Platform() const { return GooglePlatform; }

  std::string GetStorefrontCountry() override;
  Framework::Services::Purchasing::PurchasingConfigureResult Configure(
      const Framework::Services::Purchasing::ProductConfigList& productConfigList) override;
  std::shared_ptr<Framework::Services::Purchasing::GetProductsOperation> GetProducts() override;
  std::shared_ptr<Framework::Services::Purchasing::BuyProductOperation> BuyProduct(const std::string& userId,
                                                                                   const std::string& uniqueId) override;
  bool FinishPurchase(const std::string& orderId) override;
  std::vector<Framework::Services::Purchasing::BuyProductResult> TakePurchasesWithoutBuy() override;

  // The purchasing package's listener.
  void OnInitialized(Platform::Store::IStoreController& controller, Platform::Store::IExtensionProvider& extensions) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason) override;
  void OnInitializeFailed(Platform::Store::InitializationFailureReason reason, const std::string& message) override;
  Platform::Store::PurchaseProcessingResult ProcessPurchase(Platform::Store::Product& product) override;
  void OnPurchaseFailed(Platform::Store::Product* product, Platform::Store::PurchaseFailureReason reason) override;
  void OnPurchaseFailed(Platform::Store::Product* product,
                        const Platform::Store::PurchaseFailureDescription& description) override;

  // The billing bridge's purchase result, through the receiver.
  void OnPurchaseResult(const std::optional<std::string>& json);

  // What the operations read.
  const std::optional<Framework::Services::Purchasing::ProductConfigList>& ProductConfigs() const {
    return _productConfigList;
  }
  Platform::Store::IStoreController* StoreController() const { return _storeController; }
  Platform::Store::IExtensionProvider* ExtensionProvider() const { return _extensionProvider; }
  const std::shared_ptr<Platform::Store::GoogleBillingBridge>& BillingBridge() const { return _googleBillingBridge; }
  std::chrono::milliseconds BuyTimeout() const { return m_options.buyTimeout; }
  std::string CurrencySymbolOf(const std::optional<std::string>& isoCurrencyCode);
  struct Price {
    std::optional<std::string> localizedPrice;
    Framework::Services::Purchasing::Decimal decimalPrice;
    std::optional<std::string> isoCurrencyCode;
  };
  Price PriceOf(const Framework::Services::Purchasing::ProductConfig& entry);
  // A buy that ended before the store answered: a later answer is still this account's.
  void Abandon(const std::string& storeProductId, const std::string& userId);

  static Framework::Services::Purchasing::PurchasingError MapAndroidPurchaseResponseCode(int responseCode);
  struct FailureMapping {
    Framework::Services::Purchasing::PurchasingError error;
    const char* message;
  };
  static FailureMapping MapStorePurchaseFailureReason(Platform::Store::PurchaseFailureReason reason);

 private:
  bool InitialiseBillingBridge(const std::string& subscriptionProductId);
  void CompleteBuyOperationByStore(Framework::Services::Purchasing::PurchasingError error, const std::string& message,
                                   Platform::Store::Product* product);
  void KeepPurchaseWithoutBuy(const PlatformPurchaseCompleteData& data, std::string userId = {});
  void HandToPendingBuy(const PlatformPurchaseCompleteData& data);
  const Framework::Services::Purchasing::ProductConfig* EntryForStoreProduct(const std::string& storeProductId) const;
  bool SameApplication(const std::string& bundleId) const;

  Framework::Services::IServiceProvider* m_provider;
  PurchaseServiceStoreOptions m_options;
  Platform::Store::IStoreController* _storeController = nullptr;
  Platform::Store::IExtensionProvider* _extensionProvider = nullptr;
  Platform::Store::ConfigurationBuilder _storeConfigurationBuilder;
  std::optional<Framework::Services::Purchasing::ProductConfigList> _productConfigList;
  std::shared_ptr<HeroicLabs::HeroicLabsServiceProvider> _heroicLabsServiceProvider;
  std::shared_ptr<IStoreProcessPurchaseOperation> _pendingPurchaseOperation;
  bool _isStorePurchasingInitialized = false;
  bool _isFetchAdditionalProductsInProgress = false;
  std::optional<std::map<std::string, std::string>> _isoCurrencyCodeToSymbol;
  // Every instance shares the one Java class handle, as the platform does.
  static std::shared_ptr<Platform::Store::GoogleBillingBridge> _googleBillingBridge;
  Platform::Ref<GoogleBillingReceiver> _googleBillingReciever;
  // Store purchases with no buy waiting, for the purchase system.
  std::vector<Framework::Services::Purchasing::BuyProductResult> _purchasesWithoutBuy;
  // Store product id and account of buys that gave up before the store answered.
  std::vector<std::pair<std::string, std::string>> _abandonedBuys;
  // Orders already handed on in this run: a store that delivers one twice is told once.
  std::set<std::string> _deliveredOrders;
  bool _isShutDown = false;
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace Quillarc::Providers::Store
