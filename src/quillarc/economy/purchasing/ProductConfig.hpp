#pragma once
// The store's product catalogue as the remote configuration entry "Purchase-Config" holds it:
// a JSON object whose keys are the member names; keys the records do not know are ignored.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "quillarc/economy/purchasing/PurchasingError.hpp"

namespace Quillarc::Framework::Services::Purchasing {

class ProductConfig {
 public:
  static constexpr const char* ProductTypeConsumable = "consumable";
  static constexpr const char* ProductTypeNonConsumable = "non-consumable";
  static constexpr const char* ProductTypeSubscription = "subscription";

  ProductConfig() = default;
  ProductConfig(std::string uniqueId, std::string bundleId, std::string androidProductId, std::string androidBasePlan,
                std::string androidOffer, std::string editorProductId, std::string iosProductId, std::string type,
                bool isEconomy, std::string economyProductId, int numMonths, std::vector<std::string> tags);

  std::string UniqueId;
  std::string BundleId;
  std::string AndroidProductId;
  std::string AndroidBasePlan;
  std::string AndroidOffer;
  std::string EditorProductId;
  std::string IosProductId;
  std::optional<std::string> Type;
  bool IsEconomy = false;
  std::string EconomyProductId;
  int NumMonths = 0;
  std::vector<std::string> Tags;

  // The store this serves is Android's.
  const std::string& PlatformSpecificProductId() const { return AndroidProductId; }
  Services::Purchasing::ProductType ProductType() const;
};

class ProductConfigList {
 public:
  ProductConfigList() = default;
  explicit ProductConfigList(std::vector<ProductConfig> products) : Products(std::move(products)) {}

  std::optional<std::string> CoreSubscriptionName;
  std::optional<std::vector<ProductConfig>> Products;

  // Throws nlohmann::json::exception when the text is no JSON object or a member has the
  // wrong kind of value.
  static ProductConfigList Parse(const std::string& text);
};

void from_json(const nlohmann::json& json, ProductConfig& config);
void from_json(const nlohmann::json& json, ProductConfigList& list);

}  // namespace Quillarc::Framework::Services::Purchasing
