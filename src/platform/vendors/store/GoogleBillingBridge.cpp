/*
 * Answers price queries and runs subscription purchases against the simulated store, once init has
 * succeeded. buyProduct only checks the request and queues the purchase; RunPurchase later asks
 * the store for the outcome, and SendResult turns it into JSON for the receiver's scene object.
 * The launch code and the billing response code are therefore separate answers.
 */
#include "platform/vendors/store/GoogleBillingBridge.hpp"

#include <nlohmann/json.hpp>

#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/store/SceneMessages.hpp"

namespace Platform::Store {

// The bridge has to be owned by a shared_ptr: buyProduct reaches it again through weak_from_this,
// and without such an owner the queued purchase would do nothing.
GoogleBillingBridge::GoogleBillingBridge(std::shared_ptr<SimulatedStore> store, GoogleBillingBridgeOptions options)
    : m_store(std::move(store)), m_options(std::move(options)) {}

// Can be called again. A failed call switches the bridge off but keeps the earlier subscription
// id.
bool GoogleBillingBridge::init(const AndroidActivity& activity, const std::string& subscriptionProductId) {
  m_initialised = !activity.name.empty() && !subscriptionProductId.empty() && m_store->Reachable();
  if (m_initialised) m_subscription = subscriptionProductId;
  return m_initialised;
}

std::string GoogleBillingBridge::getStorefrontCountry() const {
  return m_initialised ? m_store->Account().country : std::string();
}

std::string GoogleBillingBridge::getProductPriceInfo(const std::string& productId, const std::string& basePlanId,
                                                     const std::string& offerId) const {
  const StoreListing* listing = m_store->Listing(productId);
  // A listing without an offer matches whatever offerId is passed; one with an offer needs the
  // exact id. The base plan must match in both cases.
  if (!m_initialised || !listing || listing->kind != StoreProductKind::Subscription || listing->basePlan != basePlanId ||
      (!listing->offer.empty() && listing->offer != offerId))
    return {};
  auto price = m_store->PriceOf(productId);
  if (!price) return {};
  // The amount stays an integer in micros, so 4.99 is sent as 4990000.
  return nlohmann::json{{"currencyCode", price->isoCurrencyCode},
                        {"formattedPrice", price->formatted},
                        {"priceAmountMicros", price->amount.Micros()}}
      .dump();
}

// The checks run from general to specific, so an unreachable store is reported as a failed launch
// even when the product is unknown too.
int GoogleBillingBridge::buyProduct(const std::string& productId, const std::string& basePlanId,
                                    const std::string& offerId) {
  if (!m_initialised || !m_store->Reachable()) return kBuyResultLaunchFailed;
  const StoreListing* listing = m_store->Listing(productId);
  if (!listing) return kBuyResultProductNotFound;
  if (!m_store->PriceOf(productId) || listing->basePlan != basePlanId ||
      (!listing->offer.empty() && listing->offer != offerId))
    return kBuyResultProductDetailsUnavailable;
  // The flow is on screen now; what the player does comes back later.
  auto run = [weak = weak_from_this(), productId] {
    if (auto self = weak.lock()) self->RunPurchase(productId);
  };
  // Without a context the purchase runs here, and its result is sent before this method returns.
  if (SynchronizationContext* main = SynchronizationContext::Current())
    main->Post(std::move(run));
  else
    run();
  return kBuyResultOk;
}

void GoogleBillingBridge::RunPurchase(const std::string& productId) {
  StoreBuy buy = m_store->Buy(productId);
  switch (buy.outcome) {
    case PurchaseOutcome::Cancel:
      SendResult(nullptr, productId, kBillingUserCanceled, "User canceled.");
      return;
    case PurchaseOutcome::Fail:
      // An owned product takes precedence over the failure code. Otherwise kUsualFailure becomes
      // kBillingError (6), and another code is passed on unchanged.
      SendResult(nullptr, productId,
                 buy.refusal == BuyRefusal::AlreadyOwned ? kBillingItemAlreadyOwned
                 : buy.failureCode == kUsualFailure      ? kBillingError
                                                         : buy.failureCode,
                 "The purchase did not go through.");
      return;
    case PurchaseOutcome::Pend:
      return;
    case PurchaseOutcome::Deliver:
    case PurchaseOutcome::DeliverTwice:
      // Finished before the result goes out, so the receiver has nothing to acknowledge.
      m_store->Finish(buy.transaction->orderId);
      SendResult(&*buy.transaction, productId, kBillingOk, "");
      // Repeats the same order id and purchase token, by which a receiver can recognise the
      // duplicate.
      if (buy.outcome == PurchaseOutcome::DeliverTwice) SendResult(&*buy.transaction, productId, kBillingOk, "");
      return;
  }
}

void GoogleBillingBridge::SendResult(const StoreTransaction* transaction, const std::string& productId,
                                     int responseCode, const std::string& message) const {
  nlohmann::json result{{"productId", productId}, {"responseCode", responseCode}, {"message", message}};
  // Without a transaction the message has only productId, responseCode and message.
  if (transaction) {
    result["orderId"] = transaction->orderId;
    result["purchaseToken"] = transaction->purchaseToken;
    result["originalJson"] = transaction->signedPurchase.originalJson;
    result["signature"] = transaction->signedPurchase.signature;
  }
  SendSceneMessage(m_options.receiverObject, m_options.receiverMethod, result.dump());
}

}  // namespace Platform::Store
