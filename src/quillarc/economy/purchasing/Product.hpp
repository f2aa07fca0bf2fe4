#pragma once
// A catalogue entry with the store's price, and what a finished buy hands on.

#include <optional>
#include <string>

#include "platform/vendors/store/Decimal.hpp"
#include "quillarc/economy/purchasing/ProductConfig.hpp"

namespace Quillarc::Framework::Services::Purchasing {

using Decimal = Platform::Store::Decimal;

struct Product {
  Product(ProductConfig config, Decimal decimalPrice, std::optional<std::string> isoCurrencyCode,
          std::string currencySymbol, std::optional<std::string> localizedPrice)
      : Config(std::move(config)),
        DecimalPrice(decimalPrice),
        IsoCurrencyCode(std::move(isoCurrencyCode)),
        CurrencySymbol(std::move(currencySymbol)),
        LocalizedPrice(std::move(localizedPrice)) {}

  ProductConfig Config;
  Decimal DecimalPrice;  // 0 when the store has no price
  std::optional<std::string> IsoCurrencyCode;
  std::string CurrencySymbol;  // empty when unknown
  std::optional<std::string> LocalizedPrice;
};

class BuyProductResult {
 public:
  BuyProductResult(std::string userId, ProductConfig config, std::optional<std::string> storeId, std::string orderId,
                   std::string receipt)
      : m_userId(std::move(userId)),
        m_config(std::move(config)),
        m_storeId(std::move(storeId)),
        m_orderId(std::move(orderId)),
        m_receipt(std::move(receipt)) {}

  const std::string& UserId() const noexcept { return m_userId; }
  void SetUserId(std::string userId) { m_userId = std::move(userId); }
  const ProductConfig& Config() const noexcept { return m_config; }
  const std::optional<std::string>& StoreId() const noexcept { return m_storeId; }
  // Empty when the store gave none. Secret to logs, like the receipt.
  const std::string& OrderId() const noexcept { return m_orderId; }
  const std::string& Receipt() const noexcept { return m_receipt; }

 private:
  std::string m_userId;
  ProductConfig m_config;
  std::optional<std::string> m_storeId;
  std::string m_orderId;
  std::string m_receipt;
};

}  // namespace Quillarc::Framework::Services::Purchasing
