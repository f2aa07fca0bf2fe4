// The platform store stand-in: its prices, its ledger across restarts, the purchasing
// package's deliveries and the billing bridge's texts. Without a main thread the package and
// the bridge answer at once, inside the call.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/vendors/store/CultureCurrencies.hpp"
#include "platform/vendors/store/StoreDevice.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"

namespace Platform::Store {
namespace {

using nlohmann::json;

// A store's folder of the test's own, gone when it ends.
struct Folder {
  explicit Folder(const char* name)
      : path(std::filesystem::temp_directory_path() / ("aerorig-store-standin-" + std::to_string(::getpid()) + name)) {
    std::filesystem::remove_all(path);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

std::vector<StoreListing> Listings() {
  return {{"gems", StoreProductKind::Consumable, {{"USD", 990000}, {"JPY", 160000000}}, "", ""},
          {"pass", StoreProductKind::Subscription, {{"USD", 4990000}}, "monthly", ""}};
}

TEST(StoreStandIn, PricesAreExactAndCarryTheCurrencysSymbolFromTheCultureData) {
  EXPECT_EQ(Decimal::FromMicros(4990000).ToString(), "4.99");
  EXPECT_EQ(Decimal::FromMicros(12500000).ToPriceText(), "12.50");
  EXPECT_EQ(Decimal::FromMicros(0).ToString(), "0");
  EXPECT_EQ(Decimal::FromMicros(-250000).ToString(), "-0.25");
  EXPECT_EQ(CurrencySymbolOf("EUR"), "€");
  EXPECT_EQ(CurrencySymbolOf("USD"), "$");
  EXPECT_EQ(CurrencySymbolOf("XYZ"), "");

  const Folder folder("prices");
  SimulatedStore store(folder.path, {"US", "USD"}, Listings());
  EXPECT_EQ(store.PriceOf("gems")->formatted, "$0.99");
  store.SetAccount({"JP", "JPY"});
  EXPECT_EQ(store.PriceOf("gems")->amount.ToString(), "160");
  EXPECT_FALSE(store.PriceOf("pass"));  // not sold in yen
}

// The store's key is its own: made at its first start where it keeps it, the same at every
// start after, another for another store, readable only by its owner, and what it signs names
// the buyer the app gave.
TEST(StoreStandIn, TheStoreMakesItsKeyOnceWhereItKeepsItAndSignsTheBuyerIn) {
  const Folder keys("keys"), otherKeys("other-keys"), ledger("signing");
  const StoreKeyPair made = StoreSigningKey::LoadOrCreate(keys.path);
  EXPECT_EQ(made.privateKeyHex.size(), 64u);
  EXPECT_EQ(StoreSigningKey::LoadOrCreate(keys.path).privateKeyHex, made.privateKeyHex);
  EXPECT_NE(StoreSigningKey::LoadOrCreate(otherKeys.path).privateKeyHex, made.privateKeyHex);
  std::string published;
  std::ifstream(StoreSigningKey::PublicKeyFile(keys.path)) >> published;
  EXPECT_EQ(published, made.publicKeyHex);
  EXPECT_EQ(StoreSigningKey::FromPrivate(made.privateKeyHex).publicKeyHex, made.publicKeyHex);
  for (const auto& entry : std::filesystem::directory_iterator(keys.path))
    if (entry.path().filename() == "receipt-key")
      EXPECT_EQ(entry.status().permissions() & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                std::filesystem::perms::none);
  EXPECT_EQ(StoreSigningKey::FolderBeside("/srv/aerorig/backend/"), std::filesystem::path("/srv/aerorig/platform-store"));

  StoreReceiptOptions receipts;
  receipts.keyFolder = keys.path;
  SimulatedStore store(ledger.path, {}, Listings(), receipts);
  EXPECT_EQ(store.ReceiptPublicKey(), made.publicKeyHex);
  const StoreBuy buy = store.Buy("gems", ObfuscatedAccountId("account-1"));
  ASSERT_TRUE(buy.transaction);
  const json signedPurchase = json::parse(buy.transaction->signedPurchase.originalJson);
  EXPECT_EQ(signedPurchase["obfuscatedAccountId"], ObfuscatedAccountId("account-1"));
  EXPECT_EQ(signedPurchase["obfuscatedAccountId"].get<std::string>().size(), 64u);
  EXPECT_EQ(signedPurchase["productId"], "gems");
}

TEST(StoreStandIn, TheLedgerKeepsUnfinishedPurchasesAcrossRestartsAndRefusesASecondOne) {
  const Folder scratch("ledger");
  const std::filesystem::path& folder = scratch.path;
  std::string order;
  {
    SimulatedStore store(folder, {}, Listings());
    StoreBuy buy = store.Buy("gems");
    ASSERT_EQ(buy.outcome, PurchaseOutcome::Deliver);
    order = buy.transaction->orderId;
    json receipt = json::parse(buy.transaction->receipt);
    EXPECT_EQ(receipt["TransactionID"], order);
    EXPECT_EQ(json::parse(receipt["Payload"].get<std::string>())["json"], buy.transaction->signedPurchase.originalJson);
    // A consumable not yet consumed cannot be bought again.
    EXPECT_EQ(store.Buy("gems").refusal, BuyRefusal::AlreadyOwned);
  }
  SimulatedStore again(folder, {}, Listings());
  ASSERT_EQ(again.Unfinished().size(), 1u);
  EXPECT_EQ(again.Unfinished()[0].orderId, order);
  EXPECT_TRUE(again.Finish(order));
  EXPECT_FALSE(again.Finish(order));
  EXPECT_EQ(again.Buy("gems").outcome, PurchaseOutcome::Deliver);
  EXPECT_EQ(again.Buy("unknown").refusal, BuyRefusal::NotForSale);
}

class Listener final : public IStoreListener {
 public:
  void OnInitialized(IStoreController& c, IExtensionProvider&) override { controller = &c; }
  void OnInitializeFailed(InitializationFailureReason) override { failed = true; }
  void OnInitializeFailed(InitializationFailureReason, const std::string&) override { failed = true; }
  PurchaseProcessingResult ProcessPurchase(Product& product) override {
    processed.push_back(product.transactionID);
    return answer;
  }
  void OnPurchaseFailed(Product*, PurchaseFailureReason reason) override { failures.push_back(reason); }
  void OnPurchaseFailed(Product*, const PurchaseFailureDescription& description) override {
    failures.push_back(description.reason);
  }
  IStoreController* controller = nullptr;
  bool failed = false;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
  std::vector<std::string> processed;
  std::vector<PurchaseFailureReason> failures;
};

TEST(StoreStandIn, ThePackageHandsAPendingPurchaseAgainAtTheNextStartUntilItIsConfirmed) {
  const Folder scratch("package");
  const std::filesystem::path& folder = scratch.path;
  ConfigurationBuilder builder;
  builder.AddProduct("gems", ProductType::Consumable);
  {
    PurchasingPackage package(std::make_shared<SimulatedStore>(folder, StoreAccount{}, Listings()));
    auto listener = std::make_shared<Listener>();
    package.Initialize(listener, builder);
    ASSERT_TRUE(listener->controller);
    Product* gems = listener->controller->WithID("gems");
    ASSERT_TRUE(gems && gems->availableToPurchase);
    EXPECT_EQ(gems->metadata.localizedPriceString, "$0.99");
    package.Store().SteerNext(PurchaseOutcome::Cancel);
    listener->controller->InitiatePurchase(gems);
    package.Store().SteerNext(PurchaseOutcome::Pend);
    listener->controller->InitiatePurchase(gems);
    EXPECT_EQ(listener->failures, std::vector<PurchaseFailureReason>{PurchaseFailureReason::UserCancelled});
    EXPECT_TRUE(listener->processed.empty());
    package.DeliverSettledPayments();
    ASSERT_EQ(listener->processed.size(), 1u);
  }
  PurchasingPackage package(std::make_shared<SimulatedStore>(folder, StoreAccount{}, Listings()));
  auto listener = std::make_shared<Listener>();
  package.Initialize(listener, builder);
  ASSERT_EQ(listener->processed.size(), 1u);  // handed again
  listener->controller->ConfirmPendingPurchase(listener->controller->WithID("gems"));
  EXPECT_TRUE(package.Store().Unfinished().empty());

  auto completing = std::make_shared<Listener>();
  completing->answer = PurchaseProcessingResult::Complete;
  package.Initialize(completing, builder);
  EXPECT_TRUE(completing->processed.empty());
  package.Store().SteerNext(PurchaseOutcome::DeliverTwice);
  completing->controller->InitiatePurchase(completing->controller->WithID("gems"));
  ASSERT_EQ(completing->processed.size(), 2u);
  EXPECT_EQ(completing->processed[0], completing->processed[1]);
  EXPECT_TRUE(package.Store().Unfinished().empty());
}

TEST(StoreStandIn, TheBillingBridgeAnswersWithTheBridgesTexts) {
  const Folder folder("bridge");
  auto store = std::make_shared<SimulatedStore>(folder.path, StoreAccount{"GB", "USD"}, Listings());
  StoreDevice device(store, "Nowhere");
  auto bridge = device.FindJavaClass(kGoogleBillingBridgeClass);
  ASSERT_TRUE(bridge);
  EXPECT_FALSE(device.FindJavaClass("com.example.Other"));
  EXPECT_EQ(bridge->getStorefrontCountry(), "");  // not started yet
  ASSERT_TRUE(bridge->init(*device.CurrentActivity(), "pass"));
  EXPECT_EQ(bridge->getStorefrontCountry(), "GB");
  json price = json::parse(bridge->getProductPriceInfo("pass", "monthly", ""));
  EXPECT_EQ(price["priceAmountMicros"], 4990000);
  EXPECT_EQ(price["currencyCode"], "USD");
  EXPECT_EQ(price["formattedPrice"], "$4.99");
  EXPECT_EQ(bridge->getProductPriceInfo("pass", "yearly", ""), "");
  EXPECT_EQ(bridge->getProductPriceInfo("gems", "", ""), "");  // one-time products are the package's
  EXPECT_EQ(bridge->buyProduct("nothing", "monthly", ""), kBuyResultProductNotFound);
  EXPECT_EQ(bridge->buyProduct("pass", "yearly", ""), kBuyResultProductDetailsUnavailable);
  store->SetReachable(false);
  EXPECT_EQ(bridge->buyProduct("pass", "monthly", ""), kBuyResultLaunchFailed);
}

}  // namespace
}  // namespace Platform::Store
