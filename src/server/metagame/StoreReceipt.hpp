#pragma once
// A platform store's receipt as the economy's purchase carries it: {"Store", "TransactionID",
// "Payload"}, the payload {"json", "signature"}. Only a receipt whose purchase text bears the
// store's signature (Ed25519, checked with the store's public key) is taken. The purchase
// names its buyer as the game told the store: the SHA-256 of the buyer's account id, in hex.

#include <optional>
#include <string>
#include <string_view>

namespace Server::MetaGame {

struct VerifiedPurchase {
  std::string signedJson;  // the purchase text the store signed: what makes it one purchase
  std::string productId;
  std::string orderId;
  std::string obfuscatedAccountId;  // empty: the purchase names no buyer
};

// What a purchase names as its buyer for the player with this account id.
std::string ObfuscatedAccountIdOf(std::string_view accountId);

// None when the receipt is malformed, the key is no key, or the signature is not the store's.
std::optional<VerifiedPurchase> VerifyStoreReceipt(std::string_view receipt, std::string_view publicKeyHex);

}  // namespace Server::MetaGame
