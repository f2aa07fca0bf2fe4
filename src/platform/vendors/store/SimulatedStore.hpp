#pragma once
// The platform store's side of a purchase, simulated: the store account of the device (its
// country and currency), the products the store lists with their prices, and the ledger of
// what the store has charged. A charged purchase stays unfinished until the app finishes it
// (consumes or acknowledges it); the ledger is kept on disk, so a purchase the app never
// finished, because it was killed or failed to record it, is handed to it again at its next
// start, as a real store does. Every purchase carries a receipt signed with the store's key
// (made at its first start where the store keeps it) and naming the buyer the app gave.
//
// Tests steer the next buys: deliver (the default), cancel, fail, leave the payment pending
// until SettlePendingPayments, or deliver twice. Main thread only.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendors/StoreReceipts.hpp"
#include "platform/vendors/store/Decimal.hpp"

namespace Platform::Store {

enum class StoreProductKind { Consumable, NonConsumable, Subscription };

struct StoreListing {
  std::string productId;
  StoreProductKind kind = StoreProductKind::Consumable;
  // The price in each currency the store sells it in, in micros; a product without a price in
  // the account's currency is not for sale to it.
  std::map<std::string, std::int64_t> priceMicros;
  // Subscriptions: the base plan and the offer the price belongs to (an empty offer: any).
  std::string basePlan;
  std::string offer;
};

struct StoreAccount {
  std::string country = "US";
  std::string currency = "USD";
};

struct StorePrice {
  Decimal amount;
  std::string isoCurrencyCode;
  std::string formatted;  // the currency's symbol and the amount: "€4.99"
};

enum class PurchaseOutcome { Deliver, Cancel, Fail, Pend, DeliverTwice };

enum class TransactionState { PaymentPending, Unfinished, Finished };

struct StoreTransaction {
  std::string orderId;
  std::string productId;
  std::string purchaseToken;
  std::int64_t purchaseTimeMillis = 0;
  TransactionState state = TransactionState::Unfinished;
  SignedStorePurchase signedPurchase;
  std::string receipt;  // {"Store", "TransactionID", "Payload"}
};

// Why the store refused a buy outright, before any steering.
enum class BuyRefusal { None, Unreachable, NotForSale, AlreadyOwned };

// A steered failure without a code of its own: the path's usual failure.
inline constexpr int kUsualFailure = -1;

struct StoreBuy {
  PurchaseOutcome outcome = PurchaseOutcome::Deliver;
  BuyRefusal refusal = BuyRefusal::None;  // with outcome Fail
  int failureCode = kUsualFailure;        // a steered failure's code
  std::optional<StoreTransaction> transaction;  // Deliver, DeliverTwice and Pend
};

class SimulatedStore {
 public:
  // The ledger lives in `folder` (created when missing).
  SimulatedStore(std::filesystem::path folder, StoreAccount account, std::vector<StoreListing> listings,
                 StoreReceiptOptions receipts = {});

  const StoreAccount& Account() const noexcept { return m_account; }
  void SetAccount(StoreAccount account) { m_account = std::move(account); }
  const StoreReceiptOptions& Receipts() const noexcept { return m_receipts; }
  // The public half of the key the store signs with, for the back-ends that check receipts.
  const std::string& ReceiptPublicKey() const noexcept { return m_publicKey; }

  const StoreListing* Listing(const std::string& productId) const;
  // None when the store does not list the product in the account's currency.
  std::optional<StorePrice> PriceOf(const std::string& productId) const;

  // The outcome of the next buy; buys with nothing steered are delivered. `failureCode` is
  // what a failure reports (the caller's path decides its meaning).
  void SteerNext(PurchaseOutcome outcome, int failureCode = kUsualFailure);
  // The store cannot be reached: initialisations and buys fail until it is again.
  void SetReachable(bool reachable) { m_reachable = reachable; }
  bool Reachable() const noexcept { return m_reachable; }

  // Charges the account for the product (unless steered otherwise) and writes the ledger
  // before answering; the receipt names the buyer the app gave (StorePurchase). A product
  // that is not for sale, or a one-time product whose earlier purchase is not finished yet,
  // is refused with outcome Fail and no transaction.
  StoreBuy Buy(const std::string& productId, const std::string& obfuscatedAccountId = {});

  // Charged and not finished by the app, oldest first.
  std::vector<StoreTransaction> Unfinished() const;
  // Consumes or acknowledges the purchase; false when the ledger holds no unfinished one.
  bool Finish(const std::string& orderId);
  // Pending payments go through: they become unfinished purchases, which are returned.
  std::vector<StoreTransaction> SettlePendingPayments();
  // Every purchase the store has charged or holds pending, in purchase order.
  const std::vector<StoreTransaction>& Ledger() const noexcept { return m_ledger; }

 private:
  StoreTransaction NewTransaction(const std::string& productId, const std::string& obfuscatedAccountId,
                                  TransactionState state);
  void Load();
  void Save() const;

  std::filesystem::path m_ledgerFile;
  StoreAccount m_account;
  std::vector<StoreListing> m_listings;
  StoreReceiptOptions m_receipts;
  std::string m_publicKey;
  std::deque<std::pair<PurchaseOutcome, int>> m_steering;
  bool m_reachable = true;
  std::vector<StoreTransaction> m_ledger;
};

}  // namespace Platform::Store
