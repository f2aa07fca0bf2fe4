#pragma once
// The maker's Android billing bridge ("com.tessarine.purchasing.GoogleBillingBridge"),
// simulated over the store: it starts with the main subscription product, answers the store
// account's country and subscription prices, and launches subscription purchases, whose
// outcome it sends later as the purchase-result JSON text to the receiver's method on a named
// scene object. A subscription it sold is acknowledged by the bridge itself.

#include <memory>
#include <string>

#include "platform/vendors/store/SimulatedStore.hpp"

namespace Platform::Store {

inline constexpr const char* kGoogleBillingBridgeClass = "com.tessarine.purchasing.GoogleBillingBridge";

// What the bridge's launch of a purchase answers.
enum BillingBridgeBuyResult : int { kBuyResultOk = 0, kBuyResultProductDetailsUnavailable = 1, kBuyResultProductNotFound = 2, kBuyResultLaunchFailed = 3 };

// Google Play Billing Library response codes the bridge reports.
enum BillingResponseCode : int {
  kBillingOk = 0,
  kBillingUserCanceled = 1,
  kBillingError = 6,
  kBillingItemAlreadyOwned = 7,
};

struct AndroidActivity {
  std::string name;
};

struct GoogleBillingBridgeOptions {
  // Where purchase results go: the scene object's name and the method.
  std::string receiverObject;
  std::string receiverMethod = "OnPurchaseResult";
};

class GoogleBillingBridge : public std::enable_shared_from_this<GoogleBillingBridge> {
 public:
  GoogleBillingBridge(std::shared_ptr<SimulatedStore> store, GoogleBillingBridgeOptions options);

  bool init(const AndroidActivity& activity, const std::string& subscriptionProductId);
  std::string getStorefrontCountry() const;
  // Empty, or {"currencyCode", "formattedPrice", "priceAmountMicros"}.
  std::string getProductPriceInfo(const std::string& productId, const std::string& basePlanId,
                                  const std::string& offerId) const;
  int buyProduct(const std::string& productId, const std::string& basePlanId, const std::string& offerId);

  bool IsInitialised() const noexcept { return m_initialised; }
  const std::string& SubscriptionProductId() const noexcept { return m_subscription; }
  void SetReceiverObject(std::string objectName) { m_options.receiverObject = std::move(objectName); }

 private:
  void RunPurchase(const std::string& productId);
  void SendResult(const StoreTransaction* transaction, const std::string& productId, int responseCode,
                  const std::string& message) const;

  std::shared_ptr<SimulatedStore> m_store;
  GoogleBillingBridgeOptions m_options;
  bool m_initialised = false;
  std::string m_subscription;
};

}  // namespace Platform::Store
