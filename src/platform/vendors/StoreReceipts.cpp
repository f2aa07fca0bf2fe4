#include "platform/vendors/StoreReceipts.hpp"

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Platform::Store {

namespace {

std::vector<unsigned char> HexBytes(const std::string& hex) {
  if (hex.size() % 2 != 0) throw std::runtime_error("the store's key is no hex text");
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (char c : hex.substr(i, 2)) {
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) throw std::runtime_error("the store's key is no hex text");
      value = value * 16 + digit;
    }
    bytes.push_back(static_cast<unsigned char>(value));
  }
  return bytes;
}

std::string Base64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string Sign(const std::string& keyHex, const std::string& message) {
  auto raw = HexBytes(keyHex);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!key || !context) throw std::runtime_error("the store's key is no Ed25519 key");
  unsigned char signature[64];
  std::size_t length = sizeof signature;
  if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1)
    throw std::runtime_error("the store could not sign a receipt");
  return std::string(reinterpret_cast<char*>(signature), length);
}

}  // namespace

std::string ObfuscatedAccountId(std::string_view accountId) { return Crypto::HexLower(Crypto::Sha256(accountId)); }

SignedStorePurchase SignStorePurchase(const StoreReceiptOptions& options, const StorePurchase& purchase) {
  nlohmann::ordered_json original;
  original["orderId"] = purchase.orderId;
  original["productId"] = purchase.productId;
  original["purchaseTime"] = purchase.purchaseTimeMillis;
  original["purchaseState"] = 0;
  original["purchaseToken"] = purchase.purchaseToken;
  if (!purchase.obfuscatedAccountId.empty()) original["obfuscatedAccountId"] = purchase.obfuscatedAccountId;
  std::string json = original.dump();
  std::string signature = Base64(Sign(options.signingKeyHex, json));
  return {std::move(json), std::move(signature)};
}

std::string StoreReceiptText(const StoreReceiptOptions& options, const StorePurchase& purchase,
                             const SignedStorePurchase& signedPurchase) {
  nlohmann::ordered_json payload;
  payload["json"] = signedPurchase.originalJson;
  payload["signature"] = signedPurchase.signature;
  nlohmann::ordered_json receipt;
  receipt["Store"] = options.storeName;
  receipt["TransactionID"] = purchase.orderId;
  receipt["Payload"] = payload.dump();
  return receipt.dump();
}

std::string SignStoreReceipt(const StoreReceiptOptions& options, const StorePurchase& purchase) {
  return StoreReceiptText(options, purchase, SignStorePurchase(options, purchase));
}

}  // namespace Platform::Store
