/*
 * Keeps purchases as entries of m_ledger and moves them from PaymentPending through Unfinished to
 * Finished. The constructor settles the signing key and then loads the ledger file; after that
 * Buy, SettlePendingPayments and Finish change entries in memory and call Save, which rewrites the
 * whole file through WriteDurably. The receipt and signature are made once, in NewTransaction, and
 * stored with the entry.
 */
#include "platform/vendors/store/SimulatedStore.hpp"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include "platform/vendors/store/CultureCurrencies.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"

namespace Platform::Store {

namespace {

using nlohmann::json;

// The byte index wraps after 32, so a larger count would repeat digits; the callers here ask for 4
// or 5. A byte of 137 gives 137 % 10 = 7, the character '7'.
std::string RandomDigits(int count) {
  std::string digits;
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the store could not draw a number");
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + bytes[i % sizeof bytes] % 10);
  return digits;
}

// Two hex characters per byte make a token of 48 characters: the byte 0x3f becomes "3f".
std::string RandomToken() {
  unsigned char bytes[24];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the store could not draw a token");
  static const char* hex = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) token += {hex[b >> 4], hex[b & 15]};
  return token;
}

// These names go into the ledger file and StateOf reads them back, so the two must change
// together, and ledgers already on disk hold the old names.
const char* StateName(TransactionState state) {
  switch (state) {
    case TransactionState::PaymentPending: return "payment_pending";
    case TransactionState::Unfinished: return "unfinished";
    case TransactionState::Finished: return "finished";
  }
  return "finished";
}

// An unknown or missing name reads as Finished, so Unfinished() does not hand such an entry to the
// app again.
TransactionState StateOf(const std::string& name) {
  if (name == "payment_pending") return TransactionState::PaymentPending;
  if (name == "unfinished") return TransactionState::Unfinished;
  return TransactionState::Finished;
}

// Written to a new file, flushed to the disk and renamed over the old one: a kill at any
// moment leaves either the old ledger or the new one, never half of one.
void WriteDurably(const std::filesystem::path& path, const std::string& text) {
  // The temporary file lies beside the ledger because a rename replaces the old file in one step
  // only within one file system.
  std::filesystem::path temporary = path;
  temporary += ".new";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("the store could not write its ledger");
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (ok && left > 0) {
    // write may take fewer bytes than it was given: if 6 of 10 are taken, data moves on by 6 and
    // the loop writes the other 4. Zero or an error ends the loop as a failure, and the old ledger
    // stays in place.
    ssize_t written = ::write(fd, data, left);
    ok = written > 0;
    if (ok) data += written, left -= static_cast<std::size_t>(written);
  }
  // The flush comes before the rename; otherwise the new name could reach the disk ahead of the
  // contents.
  ok = ok && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("the store could not write its ledger");
  std::filesystem::rename(temporary, path);
  // Flushing the folder makes the rename itself last through a power cut. A failure here is
  // ignored, as the new ledger is already in place.
  int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

SimulatedStore::SimulatedStore(std::filesystem::path folder, StoreAccount account, std::vector<StoreListing> listings,
                               StoreReceiptOptions receipts)
    : m_account(std::move(account)), m_listings(std::move(listings)), m_receipts(std::move(receipts)) {
  // A key given in the options wins, then the pair kept in keyFolder, then the one in the default
  // folder. The chosen private key is put back into m_receipts, because NewTransaction signs with
  // those options.
  const StoreKeyPair key = !m_receipts.signingKeyHex.empty() ? StoreSigningKey::FromPrivate(m_receipts.signingKeyHex)
                           : StoreSigningKey::LoadOrCreate(m_receipts.keyFolder.empty() ? StoreSigningKey::DefaultFolder()
                                                                                         : m_receipts.keyFolder);
  m_receipts.signingKeyHex = key.privateKeyHex;
  m_publicKey = key.publicKeyHex;
  std::filesystem::create_directories(folder);
  m_ledgerFile = folder / "store_ledger.json";
  Load();
}

// The pointer leads into m_listings and belongs to the store. If two listings share an id, the
// first is found.
const StoreListing* SimulatedStore::Listing(const std::string& productId) const {
  for (const StoreListing& listing : m_listings)
    if (listing.productId == productId) return &listing;
  return nullptr;
}

// The account's currency is read at each call, so SetAccount changes the prices given afterwards.
// A currency without a symbol puts its code and a space before the amount.
std::optional<StorePrice> SimulatedStore::PriceOf(const std::string& productId) const {
  const StoreListing* listing = Listing(productId);
  if (!listing) return std::nullopt;
  auto price = listing->priceMicros.find(m_account.currency);
  if (price == listing->priceMicros.end()) return std::nullopt;
  Decimal amount = Decimal::FromMicros(price->second);
  std::string symbol = CurrencySymbolOf(m_account.currency);
  return StorePrice{amount, m_account.currency, (symbol.empty() ? m_account.currency + " " : symbol) + amount.ToPriceText()};
}

void SimulatedStore::SteerNext(PurchaseOutcome outcome, int failureCode) { m_steering.emplace_back(outcome, failureCode); }

StoreBuy SimulatedStore::Buy(const std::string& productId, const std::string& obfuscatedAccountId) {
  StoreBuy buy;
  // The entry is copied before it is popped. It is used up by this buy even if the buy is refused
  // below.
  auto [outcome, failureCode] = m_steering.empty() ? std::pair(PurchaseOutcome::Deliver, kUsualFailure) : m_steering.front();
  if (!m_steering.empty()) m_steering.pop_front();
  const StoreListing* listing = Listing(productId);
  // A pending or unfinished purchase blocks a second buy of any kind of product. A finished one
  // blocks it only for products that are not consumable, so a consumable can be bought again after
  // Finish.
  bool owned = false;
  for (const StoreTransaction& earlier : m_ledger)
    owned = owned || (earlier.productId == productId && earlier.state != TransactionState::Finished) ||
            (earlier.productId == productId && listing && listing->kind != StoreProductKind::Consumable);
  // The first reason that holds is reported: an unreachable store hides the other two, and an
  // unlisted product is NotForSale before ownership counts.
  buy.refusal = !m_reachable ? BuyRefusal::Unreachable
                : !PriceOf(productId) ? BuyRefusal::NotForSale
                : owned ? BuyRefusal::AlreadyOwned
                        : BuyRefusal::None;
  if (buy.refusal != BuyRefusal::None) {
    buy.outcome = PurchaseOutcome::Fail;
    return buy;
  }
  buy.outcome = outcome;
  buy.failureCode = failureCode;
  // A steered failure leaves with refusal None, which tells it apart from a refusal by the store;
  // neither it nor a cancel touches the ledger.
  if (outcome == PurchaseOutcome::Cancel || outcome == PurchaseOutcome::Fail) return buy;
  // DeliverTwice still makes one transaction and one ledger entry; only the outcome tells the
  // caller to deliver it twice.
  buy.transaction = NewTransaction(productId, obfuscatedAccountId,
                                   outcome == PurchaseOutcome::Pend ? TransactionState::PaymentPending
                                                                    : TransactionState::Unfinished);
  m_ledger.push_back(*buy.transaction);
  Save();
  return buy;
}

std::vector<StoreTransaction> SimulatedStore::Unfinished() const {
  std::vector<StoreTransaction> unfinished;
  for (const StoreTransaction& transaction : m_ledger)
    if (transaction.state == TransactionState::Unfinished) unfinished.push_back(transaction);
  return unfinished;
}

// Only an Unfinished entry matches, so a second call for the same order returns false, and so does
// a call for a payment still pending.
bool SimulatedStore::Finish(const std::string& orderId) {
  for (StoreTransaction& transaction : m_ledger)
    if (transaction.orderId == orderId && transaction.state == TransactionState::Unfinished) {
      transaction.state = TransactionState::Finished;
      Save();
      return true;
    }
  return false;
}

std::vector<StoreTransaction> SimulatedStore::SettlePendingPayments() {
  std::vector<StoreTransaction> settled;
  for (StoreTransaction& transaction : m_ledger)
    if (transaction.state == TransactionState::PaymentPending) {
      transaction.state = TransactionState::Unfinished;
      // Copied after the state change, so the returned transactions already read Unfinished.
      settled.push_back(transaction);
    }
  if (!settled.empty()) Save();
  return settled;
}

// Builds and signs the transaction but does not record it; Buy adds it to the ledger. The order
// id, token and time are fixed first, because the signature covers the purchase made from them and
// the receipt then wraps that signed purchase.
StoreTransaction SimulatedStore::NewTransaction(const std::string& productId, const std::string& obfuscatedAccountId,
                                                TransactionState state) {
  StoreTransaction transaction;
  transaction.orderId = "GPA." + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(4) + "-" + RandomDigits(5);
  transaction.productId = productId;
  transaction.purchaseToken = RandomToken();
  transaction.purchaseTimeMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
  transaction.state = state;
  StorePurchase purchase{productId, transaction.orderId, transaction.purchaseToken, transaction.purchaseTimeMillis,
                         obfuscatedAccountId};
  transaction.signedPurchase = SignStorePurchase(m_receipts, purchase);
  transaction.receipt = StoreReceiptText(m_receipts, purchase, transaction.signedPurchase);
  return transaction;
}

void SimulatedStore::Load() {
  std::ifstream in(m_ledgerFile);
  // No file means a first start with an empty ledger.
  if (!in) return;
  // With exceptions off, unreadable text gives a discarded value, which is no array, so the check
  // below catches both that and JSON of the wrong shape. Throwing here keeps a later Save from
  // overwriting the damaged file.
  json ledger = json::parse(in, nullptr, false);
  if (!ledger.is_array()) throw std::runtime_error("the store's ledger is damaged: " + m_ledgerFile.string());
  for (const json& entry : ledger) {
    StoreTransaction transaction;
    transaction.orderId = entry.value("orderId", "");
    transaction.productId = entry.value("productId", "");
    transaction.purchaseToken = entry.value("purchaseToken", "");
    transaction.purchaseTimeMillis = entry.value("purchaseTime", std::int64_t{0});
    transaction.state = StateOf(entry.value("state", ""));
    // The signed text is restored as it was stored and not signed again, so a purchase keeps its
    // signature even if the store now has another key.
    transaction.signedPurchase = {entry.value("originalJson", ""), entry.value("signature", "")};
    transaction.receipt = entry.value("receipt", "");
    m_ledger.push_back(std::move(transaction));
  }
}

// The key names must match those Load asks for: Load fills in a default for a missing key, so a
// mismatch would lose the field without an error.
void SimulatedStore::Save() const {
  json ledger = json::array();
  for (const StoreTransaction& transaction : m_ledger)
    ledger.push_back({{"orderId", transaction.orderId},
                      {"productId", transaction.productId},
                      {"purchaseToken", transaction.purchaseToken},
                      {"purchaseTime", transaction.purchaseTimeMillis},
                      {"state", StateName(transaction.state)},
                      {"originalJson", transaction.signedPurchase.originalJson},
                      {"signature", transaction.signedPurchase.signature},
                      {"receipt", transaction.receipt}});
  WriteDurably(m_ledgerFile, ledger.dump());
}

}  // namespace Platform::Store
