/*
 * Parses JSON texts into plain records and writes two of them back as JSON. Each Parse goes
 * through Object, which insists on a JSON object, and reads its strings through Text, which treats
 * an absent key and a null alike. Malformed text or a value of the wrong type leaves as an
 * nlohmann exception for the caller to handle.
 */
#include "quillarc/connection/store/StoreTextRecords.hpp"

#include <nlohmann/json.hpp>

namespace Quillarc::Providers::Store {

namespace {

using nlohmann::json;

json Object(const std::string& text) {
  json parsed = json::parse(text);
  // Text such as [1] parses well but has no keys, so it is thrown in the same exception family as
  // a syntax error.
  if (!parsed.is_object()) throw json::type_error::create(302, "the text is no JSON object", &parsed);
  return parsed;
}

std::optional<std::string> Text(const json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

AndroidPurchaseResultPayload AndroidPurchaseResultPayload::Parse(const std::string& text) {
  json object = Object(text);
  AndroidPurchaseResultPayload payload;
  payload.productId = Text(object, "productId");
  payload.orderId = Text(object, "orderId");
  payload.purchaseToken = Text(object, "purchaseToken");
  if (auto code = object.find("responseCode"); code != object.end() && !code->is_null()) payload.responseCode = code->get<int>();
  payload.message = Text(object, "message");
  payload.originalJson = Text(object, "originalJson");
  payload.signature = Text(object, "signature");
  return payload;
}

std::string AndroidPurchaseResultPayload::LogSummary() const {
  return json{{"productId", productId.value_or("")},
              {"responseCode", responseCode},
              {"hasPurchase", purchaseToken.has_value() && !purchaseToken->empty()}}
      .dump();
}

std::string GooglePlayReceiptPayload::ToJson() const {
  // The type is spelt out because the member json hides the alias here. The purchase text goes in
  // as an escaped string, not as a nested object, so a reader gets back the same characters.
  return nlohmann::json{{"json", json}, {"signature", signature}}.dump();
}

GoogleBillingPriceInfo GoogleBillingPriceInfo::Parse(const std::string& text) {
  json object = Object(text);
  GoogleBillingPriceInfo info;
  info.currencyCode = Text(object, "currencyCode").value_or("");
  info.formattedPrice = Text(object, "formattedPrice").value_or("");
  // Read as 64 bits: a price of 3000 units is 3000000000 micros, more than a 32-bit int holds.
  if (auto micros = object.find("priceAmountMicros"); micros != object.end() && !micros->is_null())
    info.priceAmountMicros = micros->get<std::int64_t>();
  return info;
}

StoreReceipt StoreReceipt::Parse(const std::string& text) {
  json object = Object(text);
  return {Text(object, "Store"), Text(object, "TransactionID"), Text(object, "Payload")};
}

}  // namespace Quillarc::Providers::Store
