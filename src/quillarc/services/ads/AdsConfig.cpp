/*
 * Parses the "Ad_Config" text without the JSON library's exceptions and throws the framework's own
 * Exception for malformed input.
 */
#include "quillarc/services/ads/AdsConfig.hpp"

#include <nlohmann/json.hpp>

#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Framework::Systems::Ads {

std::shared_ptr<const AdsConfig> AdsConfig::FromJson(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw Exception("Ad_Config is not JSON");
  // AdsSystem stores this null as its config, which keeps ads unavailable until a later fetch
  // brings an object.
  if (json.is_null()) return nullptr;
  if (!json.is_object()) throw Exception("Ad_Config is not a JSON object");
  auto config = std::make_shared<AdsConfig>();
  config->isAdsEnabled = false;
  if (auto member = json.find("isAdsEnabled"); member != json.end()) {
    if (!member->is_boolean()) throw Exception("Ad_Config's isAdsEnabled is not a boolean");
    config->isAdsEnabled = member->get<bool>();
  }
  return config;
}

}  // namespace Quillarc::Framework::Systems::Ads
