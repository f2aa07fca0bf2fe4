#pragma once
// The provider of the ads service over the ad mediation SDK: the services root's sixth and
// last provider, made with the root's mediation configuration asset (possibly missing) and
// its connectivity monitor.

#include <memory>
#include <string>

#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsConfig.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsService.hpp"

namespace Quillarc::Providers::Ads {

class LevelPlayAdsServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  LevelPlayAdsServiceProvider(std::shared_ptr<const LevelPlayAdsConfig> config,
                              std::shared_ptr<Framework::INetworkConnectivityMonitor> monitor,
                              std::shared_ptr<Platform::Ads::AdMediationSdk> sdk,
                              Framework::Services::Ads::LevelPlayAdsService::RegionReader region = {},
                              Framework::Services::Ads::UnixClock clock = {});

  std::string Name() const override { return "LevelPlayAds"; }
  bool Initialise() override;

  std::shared_ptr<Framework::Services::Ads::LevelPlayAdsService> Service() const noexcept { return m_service; }

 private:
  std::shared_ptr<const LevelPlayAdsConfig> m_config;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> m_monitor;
  std::shared_ptr<Platform::Ads::AdMediationSdk> m_sdk;
  Framework::Services::Ads::LevelPlayAdsService::RegionReader m_region;
  Framework::Services::Ads::UnixClock m_clock;
  std::shared_ptr<Framework::Services::Ads::LevelPlayAdsService> m_service;
};

}  // namespace Quillarc::Providers::Ads
