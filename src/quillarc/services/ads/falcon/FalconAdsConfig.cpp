/*
 * Reads the web-ad settings from their JSON asset and builds page addresses by filling the
 * configured format.
 */
#include "quillarc/services/ads/falcon/FalconAdsConfig.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Resources.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Quillarc {

std::string FalconAdsConfig::RequestAddress(const std::string& adId) const {
  // The order is the contract with the asset: position 0 is the ad id, position 1 the key.
  const std::array<Framework::FormatArg, 2> args{Framework::MakeFormatArg(adId), Framework::MakeFormatArg(ApiKey)};
  std::string address;
  Framework::AppendComposite(address, RequestUrl, args);
  return address;
}

// A field that is absent or not a string keeps its present value and raises no error.
void from_json(const nlohmann::json& j, FalconAdsConfig& v) {
  if (auto at = j.find("ApiKey"); at != j.end() && at->is_string()) v.ApiKey = at->get<std::string>();
  if (auto at = j.find("RequestUrl"); at != j.end() && at->is_string()) v.RequestUrl = at->get<std::string>();
}

std::optional<FalconAdsConfig> FalconAdsConfig::Load(std::string* error) {
  return Platform::Resources::Load<FalconAdsConfig>(kAssetName, error);
}

}  // namespace Quillarc
