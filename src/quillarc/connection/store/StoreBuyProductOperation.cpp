/*
 * Runs a purchase against the platform store from catalogue lookup to final result, and also
 * builds the priced product list. ExecuteAsync of the buy fills _productConfig, then creates
 * _completionSource, then launches the store flow and suspends. The store's report comes back
 * through CompletePurchase, which needs both fields set and completes the same source that the
 * timer and the cancel callback compete for; the first of the three decides the outcome. After
 * resuming, a successful report is checked against the chosen product before a BuyProductResult is
 * made. CreateResultOnException turns exceptions into results of the same kind.
 */
#include "quillarc/connection/store/StoreBuyProductOperation.hpp"

#include <algorithm>
#include <cctype>

#include "platform/tasks/TimerService.hpp"
#include "platform/vendors/StoreReceipts.hpp"
#include "quillarc/connection/store/PurchaseServiceStore.hpp"
#include "quillarc/connection/store/PurchasingErrorMapper.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::Store {

using Framework::Log;
using Framework::Task;
using Framework::Services::ServiceStatus;
using Framework::Services::Purchasing::BuyProductResult;
using Framework::Services::Purchasing::Product;
using Framework::Services::Purchasing::ProductConfig;
using Framework::Services::Purchasing::ProductType;
using Framework::Services::Purchasing::PurchasingError;

namespace {

// Sizes are compared first because std::equal reads b for the full length of a. The lambda takes
// unsigned char since std::tolower is undefined for negative char values. Folding goes byte by
// byte, so Gem_Pack matches gem_pack but Gem_Pack1 does not.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Shared by both operations, whose result types differ but take the same error and message pair. A
// cancel is an ordinary outcome, so it yields a result without an error entry in the log.
template <typename TResult>
std::shared_ptr<const TResult> ResultOfException(Framework::LogContext owner, std::exception_ptr exception) {
  PurchasingError error = PurchasingErrorMapper::Map(exception);
  std::string message = Framework::ExceptionMessage(exception);
  if (error != PurchasingError::Cancelled) Log::Error(owner, "Exception during operation: {0}", message);
  return std::make_shared<const TResult>(error, std::move(message));
}

}  // namespace

StoreBuyProductOperation::StoreBuyProductOperation(std::weak_ptr<PurchaseServiceStore> service, std::string userId,
                                                   std::string productKey)
    : _service(std::move(service)), _userId(std::move(userId)), _productKey(std::move(productKey)) {}

StoreBuyProductOperation::ResultPtr StoreBuyProductOperation::Fail(PurchasingError error, std::string message) const {
  return std::make_shared<const ResultType>(error, std::move(message));
}

// Empty until ExecuteAsync has found the catalogue entry, and then set for the rest of the
// operation's life, as nothing clears _productConfig.
std::string StoreBuyProductOperation::PendingStoreProductId() const {
  return _productConfig ? _productConfig->PlatformSpecificProductId() : std::string();
}

// None lets ExecuteAsync go on to wait for the store; it means the launch was accepted, not that
// anything was bought. BuyResultException, 4, has no case of its own and ends in default as
// Unknown, like any unlisted code.
StoreBuyProductOperation::Preflight StoreBuyProductOperation::MapAndroidBuyPreflightResult(int result,
                                                                                           const std::string& key) {
  switch (result) {
    case BuyResultOk: return {PurchasingError::None, ""};
    case BuyResultProductDetailsUnavailable:
      return {PurchasingError::InvalidRequest, "Product details are not available for purchase."};
    case BuyResultProductNotFound: return {PurchasingError::ItemNotFound, "Product not found for key: " + key};
    case BuyResultLaunchFailed:
      return {PurchasingError::BillingUnavailable, "Failed to launch the billing flow for product key: " + key};
    default: return {PurchasingError::Unknown, "Unexpected error while starting purchase for product key: " + key};
  }
}

// True means the source took this report. False means it was not taken: either there is nothing to
// complete yet, or the time-out or a cancel completed the source first and TrySetResult refused a
// second value. The caller has to deal with a refused report itself.
bool StoreBuyProductOperation::CompletePurchase(PlatformPurchaseCompleteData completionData) {
  if (_completionSource && _productConfig)
    return _completionSource->TrySetResult(Completion{Completion::End::Store, std::move(completionData)});
  if (!_completionSource)
    Log::Warn(this, "CompleteFromPlatform called without a pending completion source. ProductKey={0}", _productKey);
  else
    Log::Warn(this, "CompleteFromPlatform called without a pending product config. ProductKey={0}", _productKey);
  return false;
}

Task<StoreBuyProductOperation::ResultPtr> StoreBuyProductOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Fail(PurchasingError::Cancelled, "Purchase operation was cancelled.");
  // The operation holds the service weakly, and this lock keeps it alive through the checks and
  // the launch.
  std::shared_ptr<PurchaseServiceStore> service = _service.lock();
  if (!service || service->Status() != ServiceStatus::Available) {
    Log::Error(this, "BuyProduct preflight rejected. Purchase service is not initialised or not available.");
    co_return Fail(PurchasingError::InvalidRequest, "Purchase service is not initialised or not available.");
  }
  const auto& catalogue = service->ProductConfigs();
  if (!catalogue || !catalogue->Products || catalogue->Products->empty()) {
    Log::Error(this, "BuyProduct preflight rejected. Purchase configuration is not available.");
    co_return Fail(PurchasingError::InvalidRequest, "Purchase configuration is not available.");
  }
  // The first match wins when keys differ only in case. The entry is copied, so it outlasts the
  // service and its catalogue.
  for (const ProductConfig& entry : *catalogue->Products)
    if (EqualsIgnoringCase(entry.UniqueId, _productKey)) {
      _productConfig = entry;
      break;
    }
  if (!_productConfig) {
    std::string message = "Product not found: " + _productKey;
    Log::Error(this, "BuyProduct preflight rejected. " + message);
    co_return Fail(PurchasingError::ItemNotFound, message);
  }
  Platform::Store::IStoreController* controller = service->StoreController();
  if (!controller) {
    Log::Error(this, "BuyProduct preflight rejected. Store controller is not available.");
    co_return Fail(PurchasingError::InvalidRequest, "Store controller is not available.");
  }
  // The package is asked by AndroidProductId, not by the caller's key. An unknown product and one
  // the store does not offer now end alike, in ItemNotFound.
  Platform::Store::Product* product = controller->WithID(_productConfig->AndroidProductId);
  if (!product || !product->availableToPurchase) {
    std::string message = "Product not available for purchase: " + _productKey;
    Log::Warn(this, "BuyProduct preflight rejected. " + message);
    co_return Fail(PurchasingError::ItemNotFound, message);
  }
  // Must exist before the launch, because a report that arrives during it would otherwise be
  // turned away by CompletePurchase. The option keeps the rest of this coroutine from running
  // inside the TrySetResult call of whoever completes the source.
  _completionSource = std::make_shared<Framework::TaskCompletionSource<Completion>>(
      Framework::TaskCreationOptions::RunContinuationsAsynchronously);

  // 1. Launch: one-time products through the package, subscriptions through the bridge. The
  // store is told who buys, so only this player's account can redeem what it signs.
  if (_productConfig->ProductType() != ProductType::Subscription) {
    if (Platform::Store::IExtensionProvider* extensions = service->ExtensionProvider())
      if (auto* googlePlay = extensions->GooglePlayStoreExtensions())
        googlePlay->SetObfuscatedAccountId(Platform::Store::ObfuscatedAccountId(_userId));
    // No outcome is read here; it arrives through CompletePurchase, or the time-out ends the wait.
    controller->InitiatePurchase(product);
  } else {
    const auto& bridge = service->BillingBridge();
    if (!bridge) {
      Log::Error(this, "BuyProduct preflight rejected. Android GoogleBillingBridge is not available.");
      co_return Fail(PurchasingError::InvalidRequest, "Android GoogleBillingBridge is not available.");
    }
    // Stays at this value when buyProduct throws a std::exception, so the mapping below gives
    // Unknown and the buy ends without waiting.
    int launched = BuyResultException;
    try {
      launched = bridge->buyProduct(_productConfig->AndroidProductId, _productConfig->AndroidBasePlan,
                                    _productConfig->AndroidOffer);
    } catch (const std::exception& e) {
      Log::Error(this, "Exception while calling Android buyProduct for ProductId={0}, BasePlanId={1}, OfferId={2}: {3}",
                 _productConfig->AndroidProductId, _productConfig->AndroidBasePlan, _productConfig->AndroidOffer,
                 std::string(e.what()));
    }
    Preflight preflight = MapAndroidBuyPreflightResult(launched, _productKey);
    if (preflight.error != PurchasingError::None) {
      Log::Error(this, "BuyProduct preflight rejected for product key {0}. Error={1} Message={2}", _productKey,
                 Platform::EnumName(preflight.error), preflight.message);
      co_return Fail(preflight.error, preflight.message);
    }
  }
  Log::Debug(this, "BuyProduct flow started for product key: " + _productKey +
                       ". Platform product id: " + product->definition.id);

  // 2. Wait for the store, but not for ever: a cancel or the time-out ends the wait and frees
  //    the buy slot; the store's late answer then reaches the service as a purchase without buy.
  auto source = _completionSource;
  // Withdrawn from the service it was scheduled on, whichever is current on resuming.
  Framework::TimerService& timers = Framework::TimerService::Current();
  // This callback and the cancel callback below own the source through their captured pointer and
  // do not touch the operation, so a late one only meets a source that is already complete.
  std::uint64_t timer = timers.Schedule(
      std::chrono::duration_cast<std::chrono::milliseconds>(service->BuyTimeout()),
      [source] { source->TrySetResult(Completion{Completion::End::TimedOut, {}}); });
  auto registration = CancellationToken().Register([source] { source->TrySetResult(Completion{Completion::End::Cancelled, {}}); });
  // The wait must not keep the service alive. From here on catalogue, controller and product may
  // dangle; later code uses the copied _productConfig and locks _service again.
  service.reset();
  Completion completion = co_await source->Task();
  timers.Cancel(timer);
  registration.Dispose();

  if (completion.end != Completion::End::Store) {
    // The service may have gone during the wait, and then there is no slot left to free.
    if (auto owner = _service.lock()) owner->Abandon(_productConfig->PlatformSpecificProductId(), _userId);
    if (completion.end == Completion::End::Cancelled)
      co_return Fail(PurchasingError::Cancelled, "Purchase operation was cancelled.");
    Log::Warn(this, "BuyProduct for product key {0} got no answer from the store in time.", _productKey);
    co_return Fail(PurchasingError::NetworkError, "The store did not report the purchase in time.");
  }
  const PlatformPurchaseCompleteData& data = completion.data;
  // A failure the store reports passes through with its own error and message, ahead of the
  // product check, so the report's product id matters only on success.
  if (data.Error != PurchasingError::None) co_return Fail(data.Error, data.Message);
  if (data.StoreProductId != _productConfig->PlatformSpecificProductId())
    co_return Fail(PurchasingError::InvalidRequest,
                   "Product id returned after purchase completion does not match the original id the purchase was "
                   "initiated with");
  // The store has charged the player: the purchase is reported even when a cancel came in
  // the meantime, so the economy records it.
  co_return std::make_shared<const ResultType>(std::make_shared<const BuyProductResult>(
      _userId, *_productConfig, data.StoreId, data.OrderId, data.Receipt.value_or("")));
}

StoreBuyProductOperation::ResultPtr StoreBuyProductOperation::CreateResultOnException(std::exception_ptr exception) {
  return ResultOfException<ResultType>(this, exception);
}

// Nothing is awaited: the list is built from the catalogue and the prices the service answers with
// at that moment, in catalogue order.
Task<StoreGetProductsOperation::ResultPtr> StoreGetProductsOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(PurchasingError::Cancelled, "operation was cancelled.");
  std::shared_ptr<PurchaseServiceStore> service = _service.lock();
  if (!service || service->Status() != ServiceStatus::Available) {
    Log::Error(this, "rejected. Purchase service is not initialised or not available.");
    co_return std::make_shared<const ResultType>(PurchasingError::InvalidRequest,
                                                 "Purchase service is not initialised or not available.");
  }
  const auto& catalogue = service->ProductConfigs();
  // An empty catalogue counts as a missing one, so a success never carries an empty list.
  if (!catalogue || !catalogue->Products || catalogue->Products->empty()) {
    Log::Error(this, "rejected. Purchase configuration is not available.");
    co_return std::make_shared<const ResultType>(PurchasingError::InvalidRequest, "Purchase configuration is not available.");
  }
  auto products = std::make_shared<std::vector<Product>>();
  for (const ProductConfig& entry : *catalogue->Products) {
    PurchaseServiceStore::Price price = service->PriceOf(entry);
    products->emplace_back(entry, price.decimalPrice, price.isoCurrencyCode, service->CurrencySymbolOf(price.isoCurrencyCode),
                           price.localizedPrice);
  }
  co_return std::make_shared<const ResultType>(Framework::Services::Purchasing::ProductList(std::move(products)));
}

StoreGetProductsOperation::ResultPtr StoreGetProductsOperation::CreateResultOnException(std::exception_ptr exception) {
  return ResultOfException<ResultType>(this, exception);
}

}  // namespace Quillarc::Providers::Store
