/*
 * Creates the web-ad service once, registers it, and feeds it the monitor's connectivity status.
 */
#include "quillarc/services/ads/falcon/FalconAdsServiceProvider.hpp"

namespace Quillarc::Providers::Ads {

using Framework::NetworkConnectivityStatus;

FalconAdsServiceProvider::FalconAdsServiceProvider(std::shared_ptr<const FalconAdsConfig> config,
                                                   std::shared_ptr<Framework::INetworkConnectivityMonitor> monitor,
                                                   Framework::Services::Ads::UnixClock clock)
    : m_config(std::move(config)), m_monitor(std::move(monitor)), m_clock(std::move(clock)) {}

bool FalconAdsServiceProvider::Initialise() {
  // A repeated Initialise keeps the first service and does not register it twice.
  if (!m_service) {
    // Held weakly, so the service's reader does not prolong the monitor's life. Without a monitor
    // it reads Degraded, which leaves the service available.
    auto connectivity = [monitor = std::weak_ptr<Framework::INetworkConnectivityMonitor>(m_monitor)] {
      auto alive = monitor.lock();
      return alive ? alive->CurrentStatus() : NetworkConnectivityStatus::Degraded;
    };
    m_service = std::make_shared<Framework::Services::Ads::FalconAdsService>(this, m_config, connectivity, m_clock);
    RegisterService(m_service);
  }
  return ServiceProviderBase::Initialise();
}

}  // namespace Quillarc::Providers::Ads
