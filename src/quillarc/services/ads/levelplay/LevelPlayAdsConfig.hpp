#pragma once
// The ad mediation's configuration asset ("LevelPlayAdsConfig"): the application keys and
// the ad units to preload. The iOS values are kept for that platform's builds and never read
// here.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quillarc {

struct AdUnitsLoadConfig {
  std::vector<std::string> AndroidInterstitialAdUnitIds;
  std::vector<std::string> IOSInterstitialAdUnitIds;
  std::vector<std::string> AndroidRewardedAdUnitIds;
  std::vector<std::string> IOSRewardedAdUnitIds;
  std::vector<std::string> AndroidBannerAdUnitIds;
  std::vector<std::string> IOSBannerAdUnitIds;

  const std::vector<std::string>& InterstitialAdUnitIds() const noexcept { return AndroidInterstitialAdUnitIds; }
  const std::vector<std::string>& RewardedAdUnitIds() const noexcept { return AndroidRewardedAdUnitIds; }
  const std::vector<std::string>& BannerAdUnitIds() const noexcept { return AndroidBannerAdUnitIds; }
};

struct LevelPlayAdsConfig {
  static constexpr const char* kAssetName = "LevelPlayAdsConfig";

  std::string AppKeyIdAndroid;
  std::string AppKeyIdIOS;
  AdUnitsLoadConfig PreLoadAdsConfig;

  static std::optional<LevelPlayAdsConfig> Load(std::string* error = nullptr);
};

void from_json(const nlohmann::json& j, AdUnitsLoadConfig& v);
void from_json(const nlohmann::json& j, LevelPlayAdsConfig& v);

}  // namespace Quillarc
