#pragma once
// The texts the billing bridge and the purchasing package hand the store service: the
// bridge's purchase result and subscription price, the receipt made of a bridge result, and
// the package's receipt of a product.

#include <cstdint>
#include <optional>
#include <string>

namespace Quillarc::Providers::Store {

struct AndroidPurchaseResultPayload {
  std::optional<std::string> productId;
  std::optional<std::string> orderId;
  std::optional<std::string> purchaseToken;
  int responseCode = 0;
  std::optional<std::string> message;
  std::optional<std::string> originalJson;
  std::optional<std::string> signature;

  // Throws nlohmann::json::exception on a text that is no such object.
  static AndroidPurchaseResultPayload Parse(const std::string& json);
  // What may be logged of it: the product and the code, never the token, the order, the
  // purchase text or its signature.
  std::string LogSummary() const;
};

struct GooglePlayReceiptPayload {
  std::string json;
  std::string signature;
  std::string ToJson() const;
};

struct GoogleBillingPriceInfo {
  std::string currencyCode;
  std::string formattedPrice;
  std::int64_t priceAmountMicros = 0;
  static GoogleBillingPriceInfo Parse(const std::string& json);
};

struct StoreReceipt {
  std::optional<std::string> Store;
  std::optional<std::string> TransactionID;
  std::optional<std::string> Payload;
  static StoreReceipt Parse(const std::string& json);
};

}  // namespace Quillarc::Providers::Store
