#pragma once
// The provider of the web-ad service. The services root does not create it; a root that
// adds it gives the ads system a second ads service, and the system takes whichever its
// registry lists first.

#include <memory>
#include <string>

#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/services/ads/falcon/FalconAdsService.hpp"

namespace Quillarc::Providers::Ads {

class FalconAdsServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  FalconAdsServiceProvider(std::shared_ptr<const FalconAdsConfig> config,
                           std::shared_ptr<Framework::INetworkConnectivityMonitor> monitor, Framework::Services::Ads::UnixClock clock = {});

  std::string Name() const override { return "FalconAds"; }
  bool Initialise() override;
  std::shared_ptr<Framework::Services::Ads::FalconAdsService> Service() const noexcept { return m_service; }

 private:
  std::shared_ptr<const FalconAdsConfig> m_config;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> m_monitor;
  Framework::Services::Ads::UnixClock m_clock;
  std::shared_ptr<Framework::Services::Ads::FalconAdsService> m_service;
};

}  // namespace Quillarc::Providers::Ads
