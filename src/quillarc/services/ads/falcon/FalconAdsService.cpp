/*
 * Creates web-ad views and their load operations, and judges availability from the connectivity
 * reader alone. It keeps no list of what it hands out.
 */
#include "quillarc/services/ads/falcon/FalconAdsService.hpp"

#include "platform/engine/web/WebView.hpp"
#include "quillarc/services/ads/falcon/FalconAdView.hpp"
#include "quillarc/services/ads/falcon/FalconLoadAdOperationCancellable.hpp"

namespace Quillarc::Framework::Services::Ads {

// An empty clock is replaced by the system clock here, so the operations are given a callable one.
FalconAdsService::FalconAdsService(IServiceProvider* provider, std::shared_ptr<const FalconAdsConfig> config,
                                   StatusReader connectivity, UnixClock clock)
    : m_provider(provider),
      m_config(std::move(config)),
      m_connectivity(std::move(connectivity)),
      m_clock(clock ? std::move(clock) : UnixClock(&SystemUnixSeconds)) {}

// Asked afresh on each call. Only Offline counts against the service: Degraded, or no reader at
// all, still means Available.
ServiceStatus FalconAdsService::Status() const {
  const bool offline = m_connectivity && m_connectivity() == NetworkConnectivityStatus::Offline;
  return offline ? ServiceStatus::Unavailable : ServiceStatus::Available;
}

bool FalconAdsService::Initialise() {
  Platform::WebView::SetAllowInlinePlay(true);
  Platform::WebView::SetAllowAutoPlay(true);
  return true;
}

std::shared_ptr<LoadAdOperationCancellable> FalconAdsService::LoadAdAsync(const std::shared_ptr<IAdView>& view) {
  return std::make_shared<FalconLoadAdOperationCancellable>(view, m_config, m_clock);
}

// Ignores the requested type. The view comes without web view or container; the host must set the
// web view before loading and both before showing.
std::shared_ptr<IAdView> FalconAdsService::GetAd(const std::string& id, AdType) {
  return std::make_shared<FalconAdView>(id, AdType::Interstitial);
}

}  // namespace Quillarc::Framework::Services::Ads
