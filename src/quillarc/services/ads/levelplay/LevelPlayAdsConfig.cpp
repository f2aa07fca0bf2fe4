/*
 * Reads the mediation configuration from JSON leniently: a key that is absent or holds the wrong
 * type gives an empty list or string, not an error.
 */
#include "quillarc/services/ads/levelplay/LevelPlayAdsConfig.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Resources.hpp"

namespace Quillarc {

namespace {

// Keeps the array's order and any duplicates and skips entries that are not strings: ["a", 5, "b"]
// gives a and b.
std::vector<std::string> Ids(const nlohmann::json& j, const char* name) {
  std::vector<std::string> ids;
  auto at = j.find(name);
  if (at == j.end() || !at->is_array()) return ids;
  for (const auto& id : *at)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

std::string Text(const nlohmann::json& j, const char* name) {
  auto at = j.find(name);
  return at != j.end() && at->is_string() ? at->get<std::string>() : std::string();
}

}  // namespace

// nlohmann::json finds from_json by argument-dependent lookup, so both overloads must stay in the
// namespace of their structs.
void from_json(const nlohmann::json& j, AdUnitsLoadConfig& v) {
  v.AndroidInterstitialAdUnitIds = Ids(j, "AndroidInterstitialAdUnitIds");
  v.IOSInterstitialAdUnitIds = Ids(j, "IOSInterstitialAdUnitIds");
  v.AndroidRewardedAdUnitIds = Ids(j, "AndroidRewardedAdUnitIds");
  v.IOSRewardedAdUnitIds = Ids(j, "IOSRewardedAdUnitIds");
  v.AndroidBannerAdUnitIds = Ids(j, "AndroidBannerAdUnitIds");
  v.IOSBannerAdUnitIds = Ids(j, "IOSBannerAdUnitIds");
}

void from_json(const nlohmann::json& j, LevelPlayAdsConfig& v) {
  v.AppKeyIdAndroid = Text(j, "AppKeyIdAndroid");
  v.AppKeyIdIOS = Text(j, "AppKeyIdIOS");
  // Unlike the keys, which are overwritten, a missing or non-object entry leaves the nested struct
  // as it was.
  if (auto at = j.find("PreLoadAdsConfig"); at != j.end() && at->is_object()) v.PreLoadAdsConfig = at->get<AdUnitsLoadConfig>();
}

std::optional<LevelPlayAdsConfig> LevelPlayAdsConfig::Load(std::string* error) {
  return Platform::Resources::Load<LevelPlayAdsConfig>(kAssetName, error);
}

}  // namespace Quillarc
