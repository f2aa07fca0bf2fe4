#pragma once
// The web-ad service's configuration asset ("FalconAdsConfig"): the address format of an ad
// page, with {0} the ad id and {1} the API key, and the API key itself. The key is a setting
// of the deployment, never a literal of the program, and is never written to the log: the
// page address that carries it is not logged either.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Quillarc {

struct FalconAdsConfig {
  static constexpr const char* kAssetName = "FalconAdsConfig";

  std::string ApiKey;
  std::string RequestUrl;

  // The page address of an ad.
  std::string RequestAddress(const std::string& adId) const;
  static std::optional<FalconAdsConfig> Load(std::string* error = nullptr);
};

void from_json(const nlohmann::json& j, FalconAdsConfig& v);

}  // namespace Quillarc
