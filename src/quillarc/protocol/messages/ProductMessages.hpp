#pragma once
// The store's product records. No procedure sends or answers them; their keys are in Pascal
// case, unlike the other messages.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IProductInfo : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UniqueId() const = 0;
  virtual const std::optional<std::string>& BundleId() const = 0;
  virtual const std::optional<std::string>& AndroidProductId() const = 0;
  virtual const std::optional<std::string>& EditorProductId() const = 0;
  virtual const std::optional<std::string>& IosProductId() const = 0;
  virtual const std::optional<std::string>& Type() const = 0;
  virtual bool IsEconomy() const = 0;
  virtual const std::optional<std::string>& EconomyProductId() const = 0;
  virtual std::span<const std::string> Tags() const = 0;
  virtual const std::optional<std::string>& AndroidBasePlan() const = 0;
  virtual const std::optional<std::string>& AndroidOffer() const = 0;
  virtual std::int32_t NumMonths() const = 0;
};

class ProductInfo final : public Wire::Message<ProductInfo, IProductInfo> {
 public:
  const std::optional<std::string>& UniqueId() const override { return m_uniqueId; }
  void SetUniqueId(std::optional<std::string> value) { m_uniqueId = std::move(value); }
  const std::optional<std::string>& BundleId() const override { return m_bundleId; }
  void SetBundleId(std::optional<std::string> value) { m_bundleId = std::move(value); }
  const std::optional<std::string>& AndroidProductId() const override { return m_androidProductId; }
  void SetAndroidProductId(std::optional<std::string> value) { m_androidProductId = std::move(value); }
  const std::optional<std::string>& EditorProductId() const override { return m_editorProductId; }
  void SetEditorProductId(std::optional<std::string> value) { m_editorProductId = std::move(value); }
  const std::optional<std::string>& IosProductId() const override { return m_iosProductId; }
  void SetIosProductId(std::optional<std::string> value) { m_iosProductId = std::move(value); }
  const std::optional<std::string>& Type() const override { return m_type; }
  void SetType(std::optional<std::string> value) { m_type = std::move(value); }
  bool IsEconomy() const override { return m_isEconomy; }
  void SetIsEconomy(bool value) { m_isEconomy = value; }
  const std::optional<std::string>& EconomyProductId() const override { return m_economyProductId; }
  void SetEconomyProductId(std::optional<std::string> value) { m_economyProductId = std::move(value); }
  const std::optional<std::vector<std::string>>& TagsDecoded() const { return m_tagsDecoded; }
  void SetTagsDecoded(std::optional<std::vector<std::string>> value) { m_tagsDecoded = std::move(value); }
  const std::optional<std::string>& AndroidBasePlan() const override { return m_androidBasePlan; }
  void SetAndroidBasePlan(std::optional<std::string> value) { m_androidBasePlan = std::move(value); }
  const std::optional<std::string>& AndroidOffer() const override { return m_androidOffer; }
  void SetAndroidOffer(std::optional<std::string> value) { m_androidOffer = std::move(value); }
  std::int32_t NumMonths() const override { return m_numMonths; }
  void SetNumMonths(std::int32_t value) { m_numMonths = value; }

  std::span<const std::string> Tags() const override { return Wire::ViewOf(m_tagsDecoded); }

  static const Wire::Fields<ProductInfo> WireFields;

 private:
  std::optional<std::string> m_uniqueId;
  std::optional<std::string> m_bundleId;
  std::optional<std::string> m_androidProductId;
  std::optional<std::string> m_editorProductId;
  std::optional<std::string> m_iosProductId;
  std::optional<std::string> m_type;
  bool m_isEconomy{};
  std::optional<std::string> m_economyProductId;
  std::optional<std::vector<std::string>> m_tagsDecoded;
  std::optional<std::string> m_androidBasePlan;
  std::optional<std::string> m_androidOffer;
  std::int32_t m_numMonths{};
};

class IProductList : public IWireMessage {
 public:
  virtual Wire::ListView<IProductInfo> Products() const = 0;
};

class ProductList final : public Wire::Message<ProductList, IProductList> {
 public:
  const std::optional<std::vector<::Quillarc::ProductInfo>>& ProductsDecoded() const {
    return m_productsDecoded;
  }
  void SetProductsDecoded(std::optional<std::vector<::Quillarc::ProductInfo>> value) {
    m_productsDecoded = std::move(value);
  }

  Wire::ListView<IProductInfo> Products() const override {
    return Wire::ListOf<IProductInfo>(m_productsDecoded);
  }

  static const Wire::Fields<ProductList> WireFields;

 private:
  std::optional<std::vector<::Quillarc::ProductInfo>> m_productsDecoded;
};

}  // namespace Quillarc
