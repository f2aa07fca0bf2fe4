#pragma once
// The receipts of the platform store stand-in: what a finished buy hands the economy to
// redeem, signed the way a store signs its purchases, so the back-end grants only what the
// store sold. The store signs with Ed25519; the back-end holds the public half.

#include <cstdint>
#include <string>

namespace Platform::Store {

struct StoreReceiptOptions {
  std::string storeName = "GooglePlay";
  // The simulated store's private key, 32 bytes as hex: a setting. The default is the local
  // store's, whose public half the embedded back-end takes by default; a deployment that
  // signs its own receipts sets its own pair on both sides.
  std::string signingKeyHex = "5dca759e2d523023320df97d7d6a058f73d8a12bf3cdb692d9ff2b447f3d341a";
};

struct StorePurchase {
  std::string productId;  // the store product's id (the economy item's sku)
  std::string orderId;
  std::string purchaseToken;
  std::int64_t purchaseTimeMillis = 0;
};

// What the store hands the app for one purchase: the purchase's JSON text as the store wrote
// it and the store's signature of exactly that text, in base64.
struct SignedStorePurchase {
  std::string originalJson;
  std::string signature;
};

// Throws std::runtime_error when the key is no key or the signature cannot be made.
SignedStorePurchase SignStorePurchase(const StoreReceiptOptions& options, const StorePurchase& purchase);

// {"Store", "TransactionID", "Payload"}, the payload {"json", "signature"} of the signed
// purchase. Throws as SignStorePurchase does.
std::string SignStoreReceipt(const StoreReceiptOptions& options, const StorePurchase& purchase);
std::string StoreReceiptText(const StoreReceiptOptions& options, const StorePurchase& purchase,
                             const SignedStorePurchase& signedPurchase);

}  // namespace Platform::Store
