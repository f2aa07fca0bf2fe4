#pragma once
// The platform store's purchasing package, in-process: the app registers its products with a
// configuration builder and initialises the package with a store listener; the package
// answers with a store controller whose products carry the store's prices, runs purchases,
// and hands every charged purchase to the listener's ProcessPurchase. A purchase answered
// Pending stays unfinished until ConfirmPendingPurchase; at every initialisation the package
// hands the listener again each purchase the store still holds unfinished.
//
// Everything runs on the main thread: the listener is called from posted work, never from
// inside the call that caused it. The listener is held weakly.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendors/store/Decimal.hpp"
#include "platform/vendors/store/SimulatedStore.hpp"

namespace Platform {
class SynchronizationContext;
}

namespace Platform::Store {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseProcessingResult { Complete, Pending };

inline constexpr const char* kGooglePlayStore = "GooglePlay";
inline constexpr const char* kAppleAppStore = "AppleAppStore";

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeSpecificIds;  // by store name
  // The id in the store this package sells through (Google Play); the id when none is given.
  std::string StoreSpecificId() const;
};

class ConfigurationBuilder {
 public:
  ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds = {});
  const std::vector<ProductDefinition>& Products() const noexcept { return m_products; }

 private:
  std::vector<ProductDefinition> m_products;
};

struct ProductMetadata {
  std::string localizedPriceString;
  Decimal localizedPrice;
  std::string isoCurrencyCode;
};

class Product {
 public:
  ProductDefinition definition;
  bool availableToPurchase = false;
  ProductMetadata metadata;
  std::string transactionID;
  std::string receipt;  // {"Store", "TransactionID", "Payload"} once purchased
  bool hasReceipt() const { return !receipt.empty(); }
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual Product* WithID(const std::string& id) = 0;
  virtual Product* WithStoreSpecificID(const std::string& storeId) = 0;
  virtual std::vector<Product*> All() = 0;
  virtual void InitiatePurchase(Product* product) = 0;
  virtual void FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                                       std::function<void(InitializationFailureReason, std::string)> onFailure) = 0;
  // Finishes a purchase the listener answered Pending.
  virtual void ConfirmPendingPurchase(Product* product) = 0;
};

// Google Play's own part of the package: what the app tells the store of the player who buys
// (the purchases that follow carry it in what the store signs).
class IGooglePlayStoreExtensions {
 public:
  virtual ~IGooglePlayStoreExtensions() = default;
  virtual void SetObfuscatedAccountId(std::string obfuscatedAccountId) = 0;
};

class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  // None for a store without one.
  virtual IGooglePlayStoreExtensions* GooglePlayStoreExtensions() { return nullptr; }
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(Product& product) = 0;
  virtual void OnPurchaseFailed(Product* product, PurchaseFailureReason reason) = 0;
  virtual void OnPurchaseFailed(Product* product, const PurchaseFailureDescription& description) = 0;
};

class PurchasingPackage {
 public:
  explicit PurchasingPackage(std::shared_ptr<SimulatedStore> store);
  ~PurchasingPackage();
  PurchasingPackage(const PurchasingPackage&) = delete;
  PurchasingPackage& operator=(const PurchasingPackage&) = delete;

  // The package's service core for an environment: ready at once when the store is reachable.
  std::shared_future<void> InitializeServices(const std::string& environmentName);
  const std::string& EnvironmentName() const noexcept { return m_environment; }

  // Answers through the listener, later on the main thread.
  void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& builder);

  // Pending payments of the store go through and reach the listener as purchases.
  void DeliverSettledPayments();

  SimulatedStore& Store() noexcept { return *m_store; }

 private:
  class Controller;
  std::shared_ptr<SimulatedStore> m_store;
  std::string m_environment;
  std::shared_ptr<Controller> m_controller;
};

}  // namespace Platform::Store
