/*
 * Creates the ads service on the first Initialise, registers it and then runs the base class's
 * Initialise; later calls keep the same service.
 */
#include "quillarc/services/ads/levelplay/LevelPlayAdsServiceProvider.hpp"

namespace Quillarc::Providers::Ads {

using Framework::NetworkConnectivityStatus;
using Framework::Services::Ads::LevelPlayAdsService;

LevelPlayAdsServiceProvider::LevelPlayAdsServiceProvider(std::shared_ptr<const LevelPlayAdsConfig> config,
                                                         std::shared_ptr<Framework::INetworkConnectivityMonitor> monitor,
                                                         std::shared_ptr<Platform::Ads::AdMediationSdk> sdk,
                                                         LevelPlayAdsService::RegionReader region,
                                                         Framework::Services::Ads::UnixClock clock)
    : m_config(std::move(config)),
      m_monitor(std::move(monitor)),
      m_sdk(std::move(sdk)),
      m_region(std::move(region)),
      m_clock(std::move(clock)) {}

bool LevelPlayAdsServiceProvider::Initialise() {
  if (!m_service) {
    // Holds the monitor weakly, so the reader does not extend its life. A missing monitor reads as
    // Degraded, which the service's Status does not treat as offline, so ads stay available.
    auto connectivity = [monitor = std::weak_ptr<Framework::INetworkConnectivityMonitor>(m_monitor)] {
      auto alive = monitor.lock();
      return alive ? alive->CurrentStatus() : NetworkConnectivityStatus::Degraded;
    };
    // The service gets the provider as a plain pointer, while the provider owns the service, so no
    // ownership cycle arises.
    m_service = std::make_shared<LevelPlayAdsService>(this, m_config, connectivity, m_sdk, m_region, m_clock);
    RegisterService(m_service);
  }
  return ServiceProviderBase::Initialise();
}

}  // namespace Quillarc::Providers::Ads
