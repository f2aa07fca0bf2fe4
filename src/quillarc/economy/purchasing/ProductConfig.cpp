#include "quillarc/economy/purchasing/ProductConfig.hpp"

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Services::Purchasing {

namespace {

template <typename T>
void Read(const nlohmann::json& json, const char* key, T& field) {
  auto found = json.find(key);
  if (found != json.end() && !found->is_null()) found->get_to(field);
}

template <typename T>
void Read(const nlohmann::json& json, const char* key, std::optional<T>& field) {
  auto found = json.find(key);
  if (found != json.end() && !found->is_null()) field = found->get<T>();
}

}  // namespace

ProductConfig::ProductConfig(std::string uniqueId, std::string bundleId, std::string androidProductId,
                             std::string androidBasePlan, std::string androidOffer, std::string editorProductId,
                             std::string iosProductId, std::string type, bool isEconomy, std::string economyProductId,
                             int numMonths, std::vector<std::string> tags)
    : UniqueId(std::move(uniqueId)),
      BundleId(std::move(bundleId)),
      AndroidProductId(std::move(androidProductId)),
      AndroidBasePlan(std::move(androidBasePlan)),
      AndroidOffer(std::move(androidOffer)),
      EditorProductId(std::move(editorProductId)),
      IosProductId(std::move(iosProductId)),
      Type(std::move(type)),
      IsEconomy(isEconomy),
      EconomyProductId(std::move(economyProductId)),
      NumMonths(numMonths),
      Tags(std::move(tags)) {}

Services::Purchasing::ProductType ProductConfig::ProductType() const {
  if (!Type || Type->empty()) return ProductType::Unknown;
  std::string lower = *Type;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == ProductTypeConsumable) return ProductType::Consumable;
  if (lower == ProductTypeNonConsumable) return ProductType::NonConsumable;
  if (lower == ProductTypeSubscription) return ProductType::Subscription;
  return ProductType::Unknown;
}

void from_json(const nlohmann::json& json, ProductConfig& config) {
  Read(json, "UniqueId", config.UniqueId);
  Read(json, "BundleId", config.BundleId);
  Read(json, "AndroidProductId", config.AndroidProductId);
  Read(json, "AndroidBasePlan", config.AndroidBasePlan);
  Read(json, "AndroidOffer", config.AndroidOffer);
  Read(json, "EditorProductId", config.EditorProductId);
  Read(json, "IosProductId", config.IosProductId);
  Read(json, "Type", config.Type);
  Read(json, "IsEconomy", config.IsEconomy);
  Read(json, "EconomyProductId", config.EconomyProductId);
  Read(json, "NumMonths", config.NumMonths);
  Read(json, "Tags", config.Tags);
}

void from_json(const nlohmann::json& json, ProductConfigList& list) {
  Read(json, "CoreSubscriptionName", list.CoreSubscriptionName);
  Read(json, "Products", list.Products);
}

ProductConfigList ProductConfigList::Parse(const std::string& text) {
  nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the catalogue is no JSON object", &json);
  return json.get<ProductConfigList>();
}

}  // namespace Quillarc::Framework::Services::Purchasing
