/*
 * Unwraps a store receipt and returns its purchase only when the Ed25519 signature over the exact
 * purchase text verifies. Each layer is JSON held as a string inside the layer above, so
 * VerifyStoreReceipt runs ObjectOf once per layer and hands the signed text to SignedByStore
 * before reading the purchase from it. No state is kept between calls.
 */
#include "server/metagame/StoreReceipt.hpp"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "platform/net/Base64.hpp"
#include "platform/net/JsonRead.hpp"
#include "server/store/Crypto.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

constexpr std::size_t kKeyBytes = 32, kSignatureBytes = 64;

std::optional<std::vector<unsigned char>> HexBytes(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  // Lower-case digits only: "a3" gives 10 * 16 + 3 = 163, while "A3" fails the whole string.
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

bool SignedByStore(const std::string& message, const std::string& signature, std::string_view publicKeyHex) {
  auto raw = HexBytes(publicKeyHex);
  if (!raw || raw->size() != kKeyBytes || signature.size() != kSignatureBytes) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw->data(), raw->size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // The digest argument stays null because Ed25519 does its own hashing and takes the message in
  // one call. Only a return of exactly 1 is success; OpenSSL's error values can be negative, so a
  // plain truth test would accept them.
  return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

// With exceptions off, bad text parses to a discarded value, which is not an object, so callers
// get {} instead of a throw.
json ObjectOf(std::string_view text) {
  auto parsed = json::parse(text, nullptr, false);
  return parsed.is_object() ? parsed : json::object();
}

}  // namespace

std::string ObfuscatedAccountIdOf(std::string_view accountId) { return Sha256Hex(accountId); }

std::optional<VerifiedPurchase> VerifyStoreReceipt(std::string_view receipt, std::string_view publicKeyHex) {
  json payload = ObjectOf(Json::String(ObjectOf(receipt), "Payload"));
  std::string signedJson = Json::String(payload, "json");
  auto signature = Platform::Net::Base64Decode(Json::String(payload, "signature"));
  if (signedJson.empty() || !signature || !SignedByStore(signedJson, *signature, publicKeyHex)) return std::nullopt;
  // Parsed from the same string that was verified, so every returned field is covered by the
  // signature.
  json purchase = ObjectOf(signedJson);
  VerifiedPurchase verified{signedJson, Json::String(purchase, "productId"), Json::String(purchase, "orderId"),
                            Json::String(purchase, "obfuscatedAccountId")};
  if (verified.productId.empty() || verified.orderId.empty()) return std::nullopt;
  return verified;
}

}  // namespace Server::MetaGame
