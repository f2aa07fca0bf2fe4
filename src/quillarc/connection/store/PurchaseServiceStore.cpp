/*
 * Runs purchases through a single slot: BuyProduct fills it, and a store report or the buy's own
 * completion empties it. Initialise has to come before Configure, and Status turns Available only
 * once Configure has accepted a catalogue and OnInitialized has arrived. Reports come by two
 * routes, the package's callbacks and the bridge's OnPurchaseResult. Both hand a paid purchase to
 * the waiting buy or keep it in a list, and both use the same set of delivered order ids to drop
 * repeats. The purchase system empties that list with TakePurchasesWithoutBuy and closes an order
 * with FinishPurchase.
 */
#include "quillarc/connection/store/PurchaseServiceStore.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/core/Application.hpp"
#include "platform/vendors/store/CultureCurrencies.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/store/GoogleBillingReceiver.hpp"
#include "quillarc/connection/store/StoreBuyProductOperation.hpp"
#include "quillarc/connection/store/StoreTextRecords.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"

namespace Quillarc::Providers::Store {

namespace PlatformStore = Platform::Store;
using Framework::AsyncOperationRunExtensions;
using Framework::Log;
using Framework::Services::ServiceStatus;
using Framework::Services::Purchasing::BuyProductOperation;
using Framework::Services::Purchasing::BuyProductResult;
using Framework::Services::Purchasing::Decimal;
using Framework::Services::Purchasing::GetProductsOperation;
using Framework::Services::Purchasing::ProductConfig;
using Framework::Services::Purchasing::ProductConfigList;
using Framework::Services::Purchasing::ProductType;
using Framework::Services::Purchasing::PurchasingConfigureResult;
using Framework::Services::Purchasing::PurchasingError;

std::shared_ptr<PlatformStore::GoogleBillingBridge> PurchaseServiceStore::_googleBillingBridge;

namespace {

// The size test comes first because std::equal reads as many characters of b as a has. The
// characters are taken as unsigned char since std::tolower is undefined for negative values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Unknown would fall into the Consumable default, so Configure skips entries of that type before
// it calls this.
PlatformStore::ProductType PackageType(ProductType type) {
  switch (type) {
    case ProductType::NonConsumable: return PlatformStore::ProductType::NonConsumable;
    case ProductType::Subscription: return PlatformStore::ProductType::Subscription;
    default: return PlatformStore::ProductType::Consumable;
  }
}

ProductType ServiceType(PlatformStore::ProductType type) {
  switch (type) {
    case PlatformStore::ProductType::NonConsumable: return ProductType::NonConsumable;
    case PlatformStore::ProductType::Subscription: return ProductType::Subscription;
    default: return ProductType::Consumable;
  }
}

}  // namespace

PurchaseServiceStore::PurchaseServiceStore(Framework::Services::IServiceProvider* provider,
                                           PurchaseServiceStoreOptions options)
    : m_provider(provider), m_options(std::move(options)) {}

PurchaseServiceStore::~PurchaseServiceStore() = default;

// All the conditions must hold at once, so the service drops back to Unavailable while additional
// products are being fetched, and whenever Configure has cleared the catalogue without accepting a
// new one.
ServiceStatus PurchaseServiceStore::Status() const {
  return _productConfigList && _heroicLabsServiceProvider && _storeController && _isStorePurchasingInitialized &&
                 !_isFetchAdditionalProductsInProgress
             ? ServiceStatus::Available
             : ServiceStatus::Unavailable;
}

bool PurchaseServiceStore::Initialise() {
  if (m_options.providerRegistry)
    _heroicLabsServiceProvider = m_options.providerRegistry->GetProviderWithType<HeroicLabs::HeroicLabsServiceProvider>();
  if (!_heroicLabsServiceProvider) {
    Log::Error(this, "Initialisation failed. Unable to find heroic labs service provider.");
    return false;
  }
  Platform::GameObject* root = m_options.rootObject.Get();
  if (!root || !m_options.device) {
    Log::Error(this, "Initialisation failed. There is no services root object or store to receive purchases from.");
    return false;
  }
  // The receiver gets a weak reference, which is only filled when this service is owned by a
  // shared_ptr. Otherwise bridge results would find no service to go to.
  auto& receiver = root->AddComponent<GoogleBillingReceiver>();
  receiver.SetPurchaseService(weak_from_this());
  _googleBillingReciever = &receiver;
  // Clearing the flag lets a service that was shut down be started again; while it is set, the
  // package's purchase callbacks are ignored.
  _isShutDown = false;
  return true;
}

void PurchaseServiceStore::Shutdown() {
  // Set before anything is torn down, so that a package callback arriving during or after the
  // teardown does not touch the pending buy or store a controller again.
  _isShutDown = true;
  if (GoogleBillingReceiver* receiver = _googleBillingReciever.Get()) {
    // Detached before it is destroyed: a message that still reaches the receiver then finds no
    // service.
    receiver->SetPurchaseService({});
    Platform::Object::Destroy(receiver);
  }
  _googleBillingReciever = nullptr;
  // The class-wide handle goes with the service that made it.
  if (_googleBillingBridge && m_options.device &&
      _googleBillingBridge == m_options.device->FindJavaClass(PlatformStore::kGoogleBillingBridgeClass))
    _googleBillingBridge.reset();
  // The slot's interface has no way to cancel, so the operation is asked whether it is also
  // cancellable. One that is not is left as it is.
  if (auto pending = std::dynamic_pointer_cast<Framework::IAsyncOperationCancellable>(_pendingPurchaseOperation))
    pending->Cancel();
  _storeController = nullptr;
  _extensionProvider = nullptr;
  _isStorePurchasingInitialized = false;
}

// Case is ignored, so an entry for "com.Example.Game" counts as belonging to "com.example.game".
// Configure uses this to leave out catalogue entries of other applications.
bool PurchaseServiceStore::SameApplication(const std::string& bundleId) const {
  std::string application = m_options.applicationId.empty() ? Platform::Application::identifier() : m_options.applicationId;
  return EqualsIgnoringCase(bundleId, application);
}

// ---- the catalogue ----

PurchasingConfigureResult PurchaseServiceStore::Configure(const ProductConfigList& productConfigList) {
  Log::Debug(this, "Received new product config list. Reconfiguring...");
  // The old catalogue goes first, so each early return below leaves the service without one and
  // Status reports Unavailable until a later Configure succeeds.
  _productConfigList.reset();
  if (!productConfigList.Products || productConfigList.Products->empty()) {
    Log::Error(this, "Configure failed. Can't configure with empty product list. Retry with a valid list.");
    return PurchasingConfigureResult::TryLater;
  }
  try {
    // Once the package is initialised, only products it does not know are added to it. Before
    // that, or after a failed initialisation, the whole catalogue is built and the package is
    // initialised with it.
    if (_isStorePurchasingInitialized) {
      if (!_storeController) {
        Log::Warn(this, "Configure: the purchasing package is not initialised yet.");
        return PurchasingConfigureResult::TryLater;
      }
      std::vector<PlatformStore::ProductDefinition> additions;
      for (const ProductConfig& entry : *productConfigList.Products) {
        // Products the controller already has are passed over. With "a" in the controller and "a"
        // and "b" in the list, only "b" is fetched; a list of known products fetches nothing.
        if (entry.ProductType() == ProductType::Unknown || !SameApplication(entry.BundleId) ||
            _storeController->WithID(entry.PlatformSpecificProductId()))
          continue;
        Log::Debug(this, "Adding new product via FetchAdditionalProducts: {0} ({1})", entry.UniqueId,
                   entry.PlatformSpecificProductId());
        additions.push_back({entry.PlatformSpecificProductId(), PackageType(entry.ProductType()), {}});
      }
      if (!additions.empty()) {
        // One fetch runs at a time. The caller gets TryLater and has to bring the list again, as
        // nothing of it has been kept.
        if (_isFetchAdditionalProductsInProgress) {
          Log::Warn(this, "Configure detected new products but FetchAdditionalProducts is already in progress. Try again later.");
          return PurchasingConfigureResult::TryLater;
        }
        // Raised before the call, so that a callback answering from inside FetchAdditionalProducts
        // can lower it again.
        _isFetchAdditionalProductsInProgress = true;
        // Counted now because the vector is moved into the call and can't be asked for its size
        // afterwards.
        std::size_t count = additions.size();
        // The callbacks capture a raw this and may run after the service is gone. This token
        // expires with the service, and they test it before touching any member.
        std::weak_ptr<const int> alive = _alive;
        _storeController->FetchAdditionalProducts(
            std::move(additions),
            [this, alive, count] {
              if (alive.expired()) return;
              _isFetchAdditionalProductsInProgress = false;
              Log::Debug(this, "FetchAdditionalProducts completed. Added {0} products.", count);
            },
            [this, alive](PlatformStore::InitializationFailureReason reason, std::string message) {
              if (alive.expired()) return;
              _isFetchAdditionalProductsInProgress = false;
              Log::Error(this, "FetchAdditionalProducts failed: {0}: {1}", static_cast<int>(reason), message);
            });
      }
    } else {
      // A fresh builder, so that products of an earlier attempt that did not initialise are not
      // carried into this one.
      _storeConfigurationBuilder = PlatformStore::ConfigurationBuilder();
      for (const ProductConfig& entry : *productConfigList.Products) {
        if (entry.ProductType() == ProductType::Unknown) {
          Log::Warn(this, "Product {0} has unknown type of {1}. Will skip.", entry.UniqueId, entry.Type.value_or(""));
          continue;
        }
        if (!SameApplication(entry.BundleId)) {
          Log::Info(this, "Product {0} is associated with non-matching bundle id {1}. Will skip.", entry.UniqueId,
                    entry.BundleId);
          continue;
        }
        Log::Debug(this, "Adding product {0} ({1})", entry.UniqueId, entry.PlatformSpecificProductId());
        _storeConfigurationBuilder.AddProduct(entry.PlatformSpecificProductId(), PackageType(entry.ProductType()),
                                              {{PlatformStore::kGooglePlayStore, entry.AndroidProductId},
                                               {PlatformStore::kAppleAppStore, entry.IosProductId}});
      }
      // Success from Configure does not wait for the package: the controller arrives through
      // OnInitialized, and until then Status stays Unavailable.
      m_options.device->Purchasing().Initialize(weak_from_this(), _storeConfigurationBuilder);
    }
    if (!productConfigList.CoreSubscriptionName || productConfigList.CoreSubscriptionName->empty()) {
      Log::Error(this, "Core subscription name is null.");
      return PurchasingConfigureResult::Failure;
    }
    if (!InitialiseBillingBridge(*productConfigList.CoreSubscriptionName)) {
      Log::Error(this, "Failed to initialise Android billing bridge.");
      return PurchasingConfigureResult::Failure;
    }
    // The catalogue is published last, after the bridge is ready. A failure above therefore leaves
    // it unset, even if the package has already been told to initialise.
    _productConfigList = productConfigList;
    return PurchasingConfigureResult::Success;
  } catch (const std::exception& e) {
    _productConfigList.reset();
    Log::Error(this, "Failed to configure service: {0}", std::string(e.what()));
    return PurchasingConfigureResult::Failure;
  }
}

// Runs on every Configure that gets this far, first initialisation or not, and looks the Java
// class up anew each time. The handle is stored before init is called, so it stays set when init
// reports failure.
bool PurchaseServiceStore::InitialiseBillingBridge(const std::string& subscriptionProductId) {
  Log::Debug(this, "Get the activity");
  std::optional<PlatformStore::AndroidActivity> activity = m_options.device->CurrentActivity();
  if (!activity) {
    Log::Error(this, "Unable to get the activity for Java purchasing initialisation");
    return false;
  }
  Log::Debug(this, "Get access to the purchasing java");
  _googleBillingBridge = m_options.device->FindJavaClass(PlatformStore::kGoogleBillingBridgeClass);
  if (!_googleBillingBridge) {
    Log::Error(this, "Unable to find the Purchasing Java class");
    return false;
  }
  Log::Debug(this, "Initialise the purchasing java");
  if (!_googleBillingBridge->init(*activity, subscriptionProductId)) {
    Log::Error(this, "Initialisation of the Purchasing Java class failed");
    return false;
  }
  return true;
}

// ---- the package's callbacks ----

void PurchaseServiceStore::OnInitialized(PlatformStore::IStoreController& controller,
                                         PlatformStore::IExtensionProvider& extensions) {
  // A late answer after Shutdown must not bring back the pointers that Shutdown cleared.
  if (_isShutDown) return;
  Log::Debug(this, "The purchasing package is initialised.");
  // Both addresses are borrowed from the package and not owned here, so they must stay valid until
  // Shutdown or a failed initialisation drops them.
  _storeController = &controller;
  _extensionProvider = &extensions;
  _isStorePurchasingInitialized = true;
}

void PurchaseServiceStore::OnInitializeFailed(PlatformStore::InitializationFailureReason reason) {
  Log::Error(this, "OnInitializeFailed (Legacy version required by interface): {0}", static_cast<int>(reason));
  // With the flag down as well, the next Configure starts the initialisation over instead of
  // fetching additions.
  _storeController = nullptr;
  _isStorePurchasingInitialized = false;
}

void PurchaseServiceStore::OnInitializeFailed(PlatformStore::InitializationFailureReason reason,
                                              const std::string& message) {
  Log::Error(this, "OnInitializeFailed: {0} - {1}", static_cast<int>(reason), message);
  _storeController = nullptr;
  _isStorePurchasingInitialized = false;
}

PlatformStore::PurchaseProcessingResult PurchaseServiceStore::ProcessPurchase(PlatformStore::Product& product) {
  // The order id is the purchase's key: it stays out of the log.
  Log::Debug(this, "Purchase Completed: Product: {0}, HasReceipt: {1}, Type: {2}", product.definition.id,
             product.hasReceipt() ? std::string("True") : std::string("False"),
             std::string(Platform::EnumName(ServiceType(product.definition.type))));
  // After Shutdown the report is not looked at, but the answer is still Pending, so the purchase
  // is not confirmed unseen.
  if (!_isShutDown) CompleteBuyOperationByStore(PurchasingError::None, "", &product);
  // Not finished yet: the store keeps the purchase until it has been granted (FinishPurchase)
  // and hands it over again at the next start if the game dies before that.
  return PlatformStore::PurchaseProcessingResult::Pending;
}

// Several reasons share one result: SignatureInvalid and PaymentDeclined both become
// InvalidRequest, and unlisted ones become Unknown. OnPurchaseFailed logs the raw number first,
// since it can't be recovered from the mapped error.
PurchaseServiceStore::FailureMapping PurchaseServiceStore::MapStorePurchaseFailureReason(
    PlatformStore::PurchaseFailureReason reason) {
  using Reason = PlatformStore::PurchaseFailureReason;
  switch (reason) {
    case Reason::PurchasingUnavailable: return {PurchasingError::BillingUnavailable, "Purchasing is unavailable on this device."};
    case Reason::ProductUnavailable: return {PurchasingError::ItemNotFound, "Product is not available for purchase."};
    case Reason::SignatureInvalid:
    case Reason::PaymentDeclined:
      return {PurchasingError::InvalidRequest, "Purchase failed due to a billing or configuration issue."};
    case Reason::UserCancelled: return {PurchasingError::Cancelled, "Purchase was cancelled by the user."};
    case Reason::DuplicateTransaction: return {PurchasingError::AlreadyOwned, "Item is already owned by current user."};
    default: return {PurchasingError::Unknown, "An unknown error occurred during purchase."};
  }
}

// The product may be null. The report then carries an error and a message but no product id, and
// still reaches a waiting buy.
void PurchaseServiceStore::OnPurchaseFailed(PlatformStore::Product* product, PlatformStore::PurchaseFailureReason reason) {
  Log::Error(this, "OnPurchaseFailed: Product: {0}, Reason: {1}", product ? product->definition.id : std::string(),
             static_cast<int>(reason));
  FailureMapping mapped = MapStorePurchaseFailureReason(reason);
  if (!_isShutDown) CompleteBuyOperationByStore(mapped.error, mapped.message, product);
}

void PurchaseServiceStore::OnPurchaseFailed(PlatformStore::Product* product,
                                            const PlatformStore::PurchaseFailureDescription& description) {
  OnPurchaseFailed(product, description.reason);
}

// Turns a package callback into completion data and decides who gets it: nobody for a repeated
// order, the kept list when no buy waits or another product was bought, and otherwise the waiting
// buy.
void PurchaseServiceStore::CompleteBuyOperationByStore(PurchasingError error, const std::string& message,
                                                       PlatformStore::Product* product) {
  PlatformPurchaseCompleteData data;
  data.Error = error;
  data.Message = message;
  if (product) {
    // An unreadable receipt does not stop the purchase. It goes on without StoreId and Receipt but
    // with its product and order id, so it can still be delivered and finished.
    if (product->hasReceipt()) {
      try {
        StoreReceipt receipt = StoreReceipt::Parse(product->receipt);
        data.StoreId = receipt.Store;
        data.Receipt = receipt.Payload;
      } catch (const std::exception& e) {
        Log::Error(this, "The store's receipt of {0} could not be read: {1}", product->definition.id, std::string(e.what()));
      }
    }
    data.StoreProductId = product->definition.id;
    data.Type = ServiceType(product->definition.type);
    // The package's transaction id serves as the order id from here on; FinishPurchase compares
    // against the same field to find the product again.
    data.OrderId = product->transactionID;
  }
  // Only a report without error and with an order id counts as paid. Without the id a purchase
  // could be neither recognised as a repeat nor finished later.
  bool charged = error == PurchasingError::None && product && !data.OrderId.empty();
  // Tested before the slot is looked at. If order "A1" was delivered and arrives again while a
  // second buy of the same product waits, that buy must not be completed with the old order.
  if (charged && _deliveredOrders.count(data.OrderId)) return;  // the store said it twice
  if (!_pendingPurchaseOperation) {
    // Charged with nobody waiting: kept for the purchase system, never dropped.
    if (charged)
      KeepPurchaseWithoutBuy(data);
    else
      Log::Warn(this, "A store report arrived with no pending buy. Error={0} Message={1}", Platform::EnumName(error), message);
    return;
  }
  // If the slot waits for "gems" and a paid "pass" arrives, "pass" goes to the kept list under its
  // own order.
  if (charged && data.StoreProductId != _pendingPurchaseOperation->PendingStoreProductId()) {
    // Another product's purchase (handed again after a restart): it is kept on its own, and
    // the pending buy learns the store answered with another product.
    KeepPurchaseWithoutBuy(data);
    _pendingPurchaseOperation->CompletePurchase(data);
    return;
  }
  HandToPendingBuy(data);
}

// The slot must be filled; both callers check that first.
void PurchaseServiceStore::HandToPendingBuy(const PlatformPurchaseCompleteData& data) {
  bool charged = data.Error == PurchasingError::None && !data.OrderId.empty();
  // Copied before the buy is completed, because completing it can empty the slot through the
  // handler that BuyProduct added, and the account is still needed if the buy refuses.
  std::string userId = _pendingPurchaseOperation->UserId();
  // An order is marked as delivered only once the buy has accepted it. When the buy refuses,
  // KeepPurchaseWithoutBuy marks it instead, provided the catalogue has the product.
  if (_pendingPurchaseOperation->CompletePurchase(data)) {
    if (charged) _deliveredOrders.insert(data.OrderId);
  } else if (charged) {
    KeepPurchaseWithoutBuy(data, userId);  // the buy had given up already
  }
}

void PurchaseServiceStore::KeepPurchaseWithoutBuy(const PlatformPurchaseCompleteData& data, std::string userId) {
  const ProductConfig* entry = EntryForStoreProduct(data.StoreProductId);
  // Returning before the order is marked as delivered means that a repeat of it in this run is
  // looked at again and not dropped.
  if (!entry) {
    // Left unfinished in the store: a later start with a catalogue that has it gets it again.
    Log::Warn(this, "A store purchase of {0} is not in the catalogue; it stays with the store.", data.StoreProductId);
    return;
  }
  // With no account given, the oldest abandoned buy of the same product supplies it. If A and then
  // B gave up on "gems", the first late purchase goes to A and the next to B, as each match is
  // removed. With no match the account stays empty.
  if (userId.empty()) {
    auto abandoned = std::find_if(_abandonedBuys.begin(), _abandonedBuys.end(),
                                  [&](const auto& buy) { return buy.first == data.StoreProductId; });
    if (abandoned != _abandonedBuys.end()) {
      userId = abandoned->second;
      _abandonedBuys.erase(abandoned);
    }
  }
  Log::Info(this, "Keeping a store purchase of {0} that no buy was waiting for.", entry->UniqueId);
  _deliveredOrders.insert(data.OrderId);
  _purchasesWithoutBuy.emplace_back(userId, *entry, data.StoreId, data.OrderId, data.Receipt.value_or(""));
}

// The pointer leads into the stored catalogue and is invalid after the next Configure, so use it
// at once and don't keep it. If two entries share a store id, the first one is returned.
const ProductConfig* PurchaseServiceStore::EntryForStoreProduct(const std::string& storeProductId) const {
  if (!_productConfigList || !_productConfigList->Products) return nullptr;
  for (const ProductConfig& entry : *_productConfigList->Products)
    if (entry.PlatformSpecificProductId() == storeProductId) return &entry;
  return nullptr;
}

void PurchaseServiceStore::Abandon(const std::string& storeProductId, const std::string& userId) {
  // Repeats are kept on purpose of the matching: each entry can claim one late purchase, so two
  // abandoned buys of a product need two entries.
  _abandonedBuys.emplace_back(storeProductId, userId);
}

std::vector<BuyProductResult> PurchaseServiceStore::TakePurchasesWithoutBuy() {
  std::vector<BuyProductResult> taken = std::move(_purchasesWithoutBuy);
  // A moved-from vector is valid but its contents are unspecified; clearing it makes sure no
  // purchase is given out twice.
  _purchasesWithoutBuy.clear();
  return taken;
}

bool PurchaseServiceStore::FinishPurchase(const std::string& orderId) {
  // An empty id is refused because it would match a product that has no transaction id, and so
  // confirm the wrong one. False means that nothing was confirmed.
  if (!_storeController || orderId.empty()) return false;
  for (PlatformStore::Product* product : _storeController->All())
    if (product->transactionID == orderId) {
      _storeController->ConfirmPendingPurchase(product);
      return true;
    }
  return false;
}

// ---- the billing bridge ----

Framework::Services::Purchasing::PurchasingError PurchaseServiceStore::MapAndroidPurchaseResponseCode(int responseCode) {
  // Several codes share one error: 2, 3 and -1 all give BillingUnavailable, while 7 gives
  // AlreadyOwned. A code not listed, such as 9, gives Unknown, so the failure log in
  // OnPurchaseResult adds the raw number.
  switch (responseCode) {
    case -3:
    case -2:
    case -1:
    case 2:
    case 3:
    case 6:
    case 12: return PurchasingError::BillingUnavailable;
    case 0: return PurchasingError::None;
    case 1: return PurchasingError::Cancelled;
    case 4: return PurchasingError::ItemNotFound;
    case 5:
    case 8: return PurchasingError::InvalidRequest;
    case 7: return PurchasingError::AlreadyOwned;
    default: return PurchasingError::Unknown;
  }
}

// A payload that is empty or can't be parsed is logged and dropped, and a waiting buy goes on
// waiting. A success is delivered or kept, and a failure ends the waiting buy.
void PurchaseServiceStore::OnPurchaseResult(const std::optional<std::string>& json) {
  if (!json || json->empty()) {
    Log::Error(this, "OnPurchaseResult received empty JSON payload from Android billing bridge.");
    return;
  }
  AndroidPurchaseResultPayload payload;
  try {
    payload = AndroidPurchaseResultPayload::Parse(*json);
  } catch (const std::exception& e) {
    Log::Error(this, std::string("OnPurchaseResult failed to parse JSON payload: ") + e.what());
    return;
  }
  // The token, the order and the signed purchase are secrets: only a summary is logged.
  Log::Debug(this, "OnPurchaseResult called {0}.", payload.LogSummary());
  PurchasingError error = MapAndroidPurchaseResponseCode(payload.responseCode);
  std::string message = payload.message.value_or("");
  PlatformPurchaseCompleteData data;
  data.Error = error;
  data.Message = message;
  data.StoreProductId = payload.productId.value_or("");
  data.OrderId = payload.orderId.value_or("");
  // The receipt is put together from the signed purchase text and its signature; a part the
  // payload lacks goes in as an empty string.
  data.Receipt = GooglePlayReceiptPayload{payload.originalJson.value_or(""), payload.signature.value_or("")}.ToJson();
  if (error == PurchasingError::None) {
    // A subscription the bridge sold: only the bridge reports it, so its success counts.
    data.StoreId = PlatformStore::kGooglePlayStore;
    data.Type = ProductType::Subscription;
    // The set is shared with the package's route, so an order that arrived there first is not
    // delivered a second time here.
    if (data.OrderId.empty() || _deliveredOrders.count(data.OrderId)) return;
    // A success for another product is kept and the waiting buy is left alone, whereas the
    // package's route also answers that buy.
    if (_pendingPurchaseOperation && _pendingPurchaseOperation->PendingStoreProductId() == data.StoreProductId)
      HandToPendingBuy(data);
    else
      KeepPurchaseWithoutBuy(data);
    return;
  }
  if (_pendingPurchaseOperation) {
    _pendingPurchaseOperation->CompletePurchase(data);
    _pendingPurchaseOperation.reset();
  } else {
    Log::Error(this, "OnPurchaseResult received but there is no pending buy operation. ResponseCode=" +
                         std::to_string(payload.responseCode) + " Message=" + message);
  }
  if (error == PurchasingError::Cancelled)
    Log::Debug(this, "Android purchase was cancelled by the user.");
  else
    Log::Warn(this, "Android purchase failed. PurchasingError=" + std::string(Platform::EnumName(error)) +
                        " ResponseCode=" + std::to_string(payload.responseCode) + " Message=" + message);
}

// ---- the service's requests ----

std::string PurchaseServiceStore::GetStorefrontCountry() {
  // The bridge is set by Configure, so before that the answer is an empty string. A Java error
  // gives the same, and callers have to read it as an unknown country.
  if (!_googleBillingBridge) {
    Log::Error(this, "GetStorefrontCountry failed. GoogleBillingBridge is null.");
    return {};
  }
  try {
    return _googleBillingBridge->getStorefrontCountry();
  } catch (const std::exception& e) {
    Log::Error(this, "Error calling GoogleBillingBridge.getStorefrontCountry: {0}", std::string(e.what()));
    return {};
  }
}

std::shared_ptr<GetProductsOperation> PurchaseServiceStore::GetProducts() {
  return AsyncOperationRunExtensions::Run(std::make_shared<StoreGetProductsOperation>(weak_from_this()));
}

std::shared_ptr<BuyProductOperation> PurchaseServiceStore::BuyProduct(const std::string& userId, const std::string& uniqueId) {
  // One buy at a time: the caller gets a null pointer, not a failed operation, and must check for
  // it.
  if (_pendingPurchaseOperation) {
    Log::Error(this, "BuyProduct request ignored because another purchase is already in progress.");
    return nullptr;
  }
  auto operation = std::make_shared<StoreBuyProductOperation>(weak_from_this(), userId, uniqueId);
  // The slot is filled before the operation runs, so a store report that comes while it starts
  // already finds it.
  _pendingPurchaseOperation = operation;
  // The slot is freed once the buy's completion is published, before anyone awaiting it resumes.
  std::weak_ptr<const int> alive = _alive;
  // Held weakly because the handler is stored in the operation itself; a shared pointer there
  // would make the operation keep itself alive.
  std::weak_ptr<StoreBuyProductOperation> watched = operation;
  operation->OnCompleted().Add([this, alive, watched](const BuyProductOperation::ResultPtr&) {
    if (alive.expired()) return;
    auto done = watched.lock();
    // The slot is compared first, so a buy that completes late can't free the slot of a newer one.
    if (done && _pendingPurchaseOperation == std::static_pointer_cast<IStoreProcessPurchaseOperation>(done))
      _pendingPurchaseOperation.reset();
  });
  return AsyncOperationRunExtensions::Run(std::move(operation));
}

std::string PurchaseServiceStore::CurrencySymbolOf(const std::optional<std::string>& isoCurrencyCode) {
  // The table is built on the first call and then reused. Several cultures can share a code such
  // as "EUR", and emplace leaves the symbol already stored in place. A missing or unknown code
  // gives an empty string.
  if (!_isoCurrencyCodeToSymbol) {
    _isoCurrencyCodeToSymbol.emplace();
    for (const PlatformStore::CultureCurrency& culture : PlatformStore::SpecificCultureCurrencies())
      _isoCurrencyCodeToSymbol->emplace(culture.isoCurrencyCode, culture.currencySymbol);  // the first one wins
  }
  if (!isoCurrencyCode) return {};
  auto found = _isoCurrencyCodeToSymbol->find(*isoCurrencyCode);
  return found == _isoCurrencyCodeToSymbol->end() ? std::string() : found->second;
}

// A subscription is priced by the bridge first. Other products, and subscriptions the bridge can't
// price, take the package's data. If that has no available product either, both optional fields
// stay unset.
PurchaseServiceStore::Price PurchaseServiceStore::PriceOf(const ProductConfig& entry) {
  Price price;
  if (entry.Type && *entry.Type == ProductConfig::ProductTypeSubscription) {
    try {
      if (_googleBillingBridge && !entry.AndroidProductId.empty()) {
        std::string answer =
            _googleBillingBridge->getProductPriceInfo(entry.AndroidProductId, entry.AndroidBasePlan, entry.AndroidOffer);
        if (!answer.empty()) {
          GoogleBillingPriceInfo info = GoogleBillingPriceInfo::Parse(answer);
          // An amount of 0 or a missing currency is not taken as a price; the code then goes on to
          // the package's data below.
          if (info.priceAmountMicros > 0 && !info.currencyCode.empty()) {
            price.isoCurrencyCode = info.currencyCode;
            price.localizedPrice = info.formattedPrice;
            price.decimalPrice = Decimal::FromMicros(info.priceAmountMicros);
            return price;
          }
        }
      }
    } catch (const std::exception& e) {
      // The error is only logged, so one subscription the bridge fails on still gets a chance at
      // the package's price.
      Log::Error(this, "Error calling GoogleBillingBridge.getProductPriceInfo for {0}/{1}/{2}: {3}", entry.AndroidProductId,
                 entry.AndroidBasePlan, entry.AndroidOffer, std::string(e.what()));
    }
  }
  PlatformStore::Product* product = _storeController ? _storeController->WithStoreSpecificID(entry.PlatformSpecificProductId()) : nullptr;
  if (product && product->availableToPurchase) {
    price.localizedPrice = product->metadata.localizedPriceString;
    price.decimalPrice = product->metadata.localizedPrice;
    price.isoCurrencyCode = product->metadata.isoCurrencyCode;
  }
  return price;
}

}  // namespace Quillarc::Providers::Store
