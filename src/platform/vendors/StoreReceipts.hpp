#pragma once
// The receipts of the platform store stand-in: what a finished buy hands the economy to
// redeem, signed the way a store signs its purchases, so the back-end grants only what the
// store sold, and only to the buyer the purchase names. The store signs with Ed25519 with
// the key it keeps (StoreSigningKey); the back-end holds the public half.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Store {

struct StoreReceiptOptions {
  std::string storeName = "GooglePlay";
  // The store's private key, 32 bytes as hex; empty: the stand-in's own, kept in keyFolder
  // (empty: StoreSigningKey's default folder).
  std::string signingKeyHex;
  std::filesystem::path keyFolder;
};

struct StorePurchase {
  std::string productId;  // the store product's id (the economy item's sku)
  std::string orderId;
  std::string purchaseToken;
  std::int64_t purchaseTimeMillis = 0;
  // What the app told the store of its buyer, as platform stores take it: a one-way hash of
  // the player's account, which the back-end compares with the one redeeming.
  std::string obfuscatedAccountId;
};

// What the store hands the app for one purchase: the purchase's JSON text as the store wrote
// it and the store's signature of exactly that text, in base64.
struct SignedStorePurchase {
  std::string originalJson;
  std::string signature;
};

// What the game tells the store of the player who buys: SHA-256 of the services account id,
// as lower-case hex (64 characters, the most a store takes), so the store never holds the id.
std::string ObfuscatedAccountId(std::string_view accountId);

// Throws std::runtime_error when the key is no key or the signature cannot be made.
SignedStorePurchase SignStorePurchase(const StoreReceiptOptions& options, const StorePurchase& purchase);

// {"Store", "TransactionID", "Payload"}, the payload {"json", "signature"} of the signed
// purchase. Throws as SignStorePurchase does.
std::string SignStoreReceipt(const StoreReceiptOptions& options, const StorePurchase& purchase);
std::string StoreReceiptText(const StoreReceiptOptions& options, const StorePurchase& purchase,
                             const SignedStorePurchase& signedPurchase);

}  // namespace Platform::Store
