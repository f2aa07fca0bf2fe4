/*
 * Implements the purchasing package over the simulated store. Initialize creates a Controller,
 * which registers the products with their prices and then reports to the listener; purchases, late
 * payments and unfinished transactions all end in Deliver, which calls ProcessPurchase. Work that
 * calls back goes through Post, which drops it once the controller is gone. A transaction stays
 * unfinished in the store until the listener answers Complete or the app confirms it.
 */
#include "platform/vendors/store/PurchasingPackage.hpp"

#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform::Store {

// An empty store id counts as none given, so the product's own id is used.
std::string ProductDefinition::StoreSpecificId() const {
  auto found = storeSpecificIds.find(kGooglePlayStore);
  return found == storeSpecificIds.end() || found->second.empty() ? id : found->second;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       std::map<std::string, std::string> storeIds) {
  m_products.push_back({std::move(id), type, std::move(storeIds)});
  return *this;
}

// Plays the controller, the extension provider and the Google Play extensions in one object, so
// the references given to the listener live only as long as this controller does.
class PurchasingPackage::Controller final : public IStoreController,
                                            public IExtensionProvider,
                                            public IGooglePlayStoreExtensions,
                                            public std::enable_shared_from_this<Controller> {
 public:
  Controller(std::shared_ptr<SimulatedStore> store, std::weak_ptr<IStoreListener> listener,
             SynchronizationContext* main)
      : m_store(std::move(store)), m_listener(std::move(listener)), m_main(main) {}

  Product* WithID(const std::string& id) override {
    for (auto& product : m_products)
      if (product->definition.id == id) return product.get();
    return nullptr;
  }

  // Deliver uses this to get from a store transaction to its product. If two products share a
  // store id, the first one registered is found.
  Product* WithStoreSpecificID(const std::string& storeId) override {
    for (auto& product : m_products)
      if (product->definition.StoreSpecificId() == storeId) return product.get();
    return nullptr;
  }

  std::vector<Product*> All() override {
    std::vector<Product*> all;
    for (auto& product : m_products) all.push_back(product.get());
    return all;
  }

  void InitiatePurchase(Product* product) override {
    if (!product) return;
    // The account id is copied now, so changing it later does not affect a purchase already
    // queued. The bare product pointer holds because products are never removed while the
    // controller lives.
    Post([this, product, buyer = m_obfuscatedAccountId] { RunPurchase(*product, buyer); });
  }

  IGooglePlayStoreExtensions* GooglePlayStoreExtensions() override { return this; }
  void SetObfuscatedAccountId(std::string obfuscatedAccountId) override { m_obfuscatedAccountId = std::move(obfuscatedAccountId); }

  void FetchAdditionalProducts(std::vector<ProductDefinition> products, std::function<void()> onSuccess,
                               std::function<void(InitializationFailureReason, std::string)> onFailure) override {
    Post([this, products = std::move(products), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
      if (!m_store->Reachable()) {
        if (onFailure) onFailure(InitializationFailureReason::PurchasingUnavailable, "The store cannot be reached.");
        return;
      }
      // Known ids are skipped and keep their existing price and state. Add registers at once, so
      // an id repeated within this list is also added only once.
      for (const ProductDefinition& definition : products)
        if (!WithID(definition.id)) Add(definition);
      if (onSuccess) onSuccess();
    });
  }

  void ConfirmPendingPurchase(Product* product) override {
    // The transaction id is the one Deliver stored; a product that was never delivered has none,
    // and nothing happens.
    if (product && !product->transactionID.empty()) m_store->Finish(product->transactionID);
  }

  // Kept apart from the constructor because Post needs weak_from_this, which is still empty while
  // the object is being constructed.
  void Start(const ConfigurationBuilder& builder) {
    for (const ProductDefinition& definition : builder.Products()) Add(definition);
    Post([this] {
      std::shared_ptr<IStoreListener> listener = m_listener.lock();
      if (!listener) return;
      if (!m_store->Reachable()) {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "The store cannot be reached.");
        return;
      }
      // Comes before any redelivery, so the listener has its controller when ProcessPurchase is
      // called and can confirm a purchase later.
      listener->OnInitialized(*this, *this);
      // What the store charged and the app never finished comes back, as after a crash.
      for (const StoreTransaction& transaction : m_store->Unfinished()) Post([this, transaction] { Deliver(transaction); });
    });
  }

  // Settling happens right away in the store; only the handover to the listener is posted, one
  // piece of work per transaction.
  void DeliverSettled() {
    for (const StoreTransaction& transaction : m_store->SettlePendingPayments())
      Post([this, transaction] { Deliver(transaction); });
  }

 private:
  void Add(const ProductDefinition& definition) {
    auto product = std::make_unique<Product>();
    product->definition = definition;
    // The price is read once, here. A product the store has no price for is still registered, with
    // empty metadata and availableToPurchase false.
    if (auto price = m_store->PriceOf(definition.StoreSpecificId())) {
      product->availableToPurchase = true;
      product->metadata = {price->formatted, price->amount, price->isoCurrencyCode};
    }
    m_products.push_back(std::move(product));
  }

  void RunPurchase(Product& product, const std::string& buyer) {
    StoreBuy buy = m_store->Buy(product.definition.StoreSpecificId(), buyer);
    switch (buy.outcome) {
      case PurchaseOutcome::Cancel:
        Fail(product, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase.");
        return;
      case PurchaseOutcome::Fail:
        Fail(product, ReasonOf(buy), "The store did not complete the purchase.");
        return;
      case PurchaseOutcome::Pend:
        return;  // the payment is pending; it arrives when it settles
      case PurchaseOutcome::Deliver:
        Deliver(*buy.transaction);
        return;
      case PurchaseOutcome::DeliverTwice:
        Deliver(*buy.transaction);
        // Posted with its own copy, since buy is gone by the time it runs. The listener sees the
        // same order id a second time, as separate work when there is a main context.
        Post([this, transaction = *buy.transaction] { Deliver(transaction); });
        return;
    }
  }

  // A refusal by the store decides the reason first. Only without one is the failure code read, as
  // the number of a PurchaseFailureReason: unless it is kUsualFailure, 3 gives SignatureInvalid.
  static PurchaseFailureReason ReasonOf(const StoreBuy& buy) {
    switch (buy.refusal) {
      case BuyRefusal::Unreachable: return PurchaseFailureReason::PurchasingUnavailable;
      case BuyRefusal::NotForSale: return PurchaseFailureReason::ProductUnavailable;
      case BuyRefusal::AlreadyOwned: return PurchaseFailureReason::ExistingPurchasePending;
      case BuyRefusal::None: break;
    }
    return buy.failureCode == kUsualFailure ? PurchaseFailureReason::PaymentDeclined
                                            : static_cast<PurchaseFailureReason>(buy.failureCode);
  }

  void Fail(Product& product, PurchaseFailureReason reason, std::string message) {
    if (std::shared_ptr<IStoreListener> listener = m_listener.lock())
      listener->OnPurchaseFailed(&product, PurchaseFailureDescription{product.definition.id, reason, std::move(message)});
  }

  void Deliver(const StoreTransaction& transaction) {
    std::shared_ptr<IStoreListener> listener = m_listener.lock();
    Product* product = WithStoreSpecificID(transaction.productId);
    if (!listener || !product) return;  // stays unfinished for a later start
    // Set before ProcessPurchase, which receives only the product and reads the transaction id and
    // receipt from it.
    product->transactionID = transaction.orderId;
    product->receipt = transaction.receipt;
    // On Pending the transaction stays open in the store, and the next Start delivers it again
    // through Unfinished.
    if (listener->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) m_store->Finish(transaction.orderId);
  }

  // The work captures a bare this, so it may run only while the lock succeeds. The locked pointer
  // also keeps the controller alive until the work ends, even if a callback initialises the
  // package again.
  void Post(std::function<void()> work) {
    auto run = [weak = weak_from_this(), work = std::move(work)] {
      if (auto self = weak.lock()) work();
    };
    if (m_main)
      m_main->Post(std::move(run));
    else
      run();
  }

  std::shared_ptr<SimulatedStore> m_store;
  std::weak_ptr<IStoreListener> m_listener;
  SynchronizationContext* m_main;
  // Held by pointer so that the Product addresses handed out stay valid when
  // FetchAdditionalProducts makes the vector grow.
  std::vector<std::unique_ptr<Product>> m_products;
  std::string m_obfuscatedAccountId;
};

PurchasingPackage::PurchasingPackage(std::shared_ptr<SimulatedStore> store) : m_store(std::move(store)) {}

PurchasingPackage::~PurchasingPackage() = default;

// The future is already settled on return; an unreachable store shows up as a runtime_error thrown
// from get().
std::shared_future<void> PurchasingPackage::InitializeServices(const std::string& environmentName) {
  m_environment = environmentName;
  std::promise<void> ready;
  if (m_store->Reachable())
    ready.set_value();
  else
    ready.set_exception(std::make_exception_ptr(std::runtime_error("The store's services cannot be reached.")));
  return ready.get_future().share();
}

void PurchasingPackage::Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) {
  // A second call replaces the controller. Work still queued for the old one is dropped, and
  // pointers to its products are no longer valid.
  m_controller = std::make_shared<Controller>(m_store, std::move(listener), SynchronizationContext::Current());
  m_controller->Start(builder);
}

void PurchasingPackage::DeliverSettledPayments() {
  if (m_controller)
    m_controller->DeliverSettled();
  else
    m_store->SettlePendingPayments();  // handed over at the next initialisation
}

}  // namespace Platform::Store
