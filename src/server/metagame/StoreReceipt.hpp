#pragma once
// A platform store's receipt as the economy's purchase carries it: {"Store", "TransactionID",
// "Payload"}, the payload {"json", "signature"}. Only a receipt whose purchase text bears the
// store's signature (Ed25519, checked with the store's public key) is taken.

#include <optional>
#include <string>
#include <string_view>

namespace Server::MetaGame {

struct VerifiedPurchase {
  std::string signedJson;  // the purchase text the store signed: what makes it one purchase
  std::string productId;
  std::string orderId;
};

// None when the receipt is malformed, the key is no key, or the signature is not the store's.
std::optional<VerifiedPurchase> VerifyStoreReceipt(std::string_view receipt, std::string_view publicKeyHex);

}  // namespace Server::MetaGame
