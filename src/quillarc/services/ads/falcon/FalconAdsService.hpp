#pragma once
// An ads service that shows each ad as a web page in a web view instead of through an ad
// mediation SDK. It is available whenever the device is not offline, and every ad it hands
// out is an interstitial.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/services/ads/IAdsService.hpp"
#include "quillarc/services/ads/falcon/FalconAdsConfig.hpp"

namespace Quillarc::Framework::Services::Ads {

class FalconAdsService final : public IAdsService {
 public:
  using StatusReader = std::function<NetworkConnectivityStatus()>;

  FalconAdsService(IServiceProvider* provider, std::shared_ptr<const FalconAdsConfig> config, StatusReader connectivity,
                   UnixClock clock = {});

  void SetPrivacyInfo(int, bool) override {}
  std::shared_ptr<LoadAdOperationCancellable> LoadAdAsync(const std::shared_ptr<IAdView>& view) override;
  bool IsAdReady(const std::optional<std::string>&) override { return Status() == ServiceStatus::Available; }
  std::shared_ptr<IAdView> GetAd(const std::string& id, AdType type) override;

  std::string Name() const override { return "FalconAds"; }
  ServiceType Type() const override { return ServiceType::Ads; }
  ServiceStatus Status() const override;
  IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override;
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  IServiceProvider* m_provider;
  std::shared_ptr<const FalconAdsConfig> m_config;
  StatusReader m_connectivity;
  UnixClock m_clock;
};

}  // namespace Quillarc::Framework::Services::Ads
