#pragma once
// The ads service over the ad mediation SDK. It initialises the SDK with the application key,
// passes it the privacy and child-protection settings, preloads the configured interstitial,
// rewarded and banner ad units and keeps them loaded, and wraps each SDK ad object in an ad
// view that reports display, click and close to the ads system.
//
// Main thread only: the preload pass and the loads wait by yielding one frame at a time, and
// the SDK raises its events there. Without a configuration asset the service never becomes
// available.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/services/ads/IAdsService.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsConfig.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayLoadAdOperationCancellable.hpp"
#include "quillarc/services/ads/levelplay/LoadedAds.hpp"

namespace Quillarc::Framework::Services::Ads {

class LevelPlayAdsService final : public IAdsService, public std::enable_shared_from_this<LevelPlayAdsService> {
 public:
  using StatusReader = std::function<NetworkConnectivityStatus()>;
  using RegionReader = std::function<std::string()>;
  static constexpr int DefaultUserAge = 1;

  LevelPlayAdsService(IServiceProvider* provider, std::shared_ptr<const LevelPlayAdsConfig> config, StatusReader connectivity,
                      std::shared_ptr<Platform::Ads::AdMediationSdk> sdk, RegionReader region = {}, UnixClock clock = {});
  ~LevelPlayAdsService() override;

  void SetPrivacyInfo(int userAge, bool hasUserGivenConsent) override;
  std::shared_ptr<LoadAdOperationCancellable> LoadAdAsync(const std::shared_ptr<IAdView>& view) override;
  bool IsAdReady(const std::optional<std::string>& id) override;
  std::shared_ptr<IAdView> GetAd(const std::string& id, AdType type) override;

  std::string Name() const override { return "LevelPlayAds"; }
  ServiceType Type() const override { return ServiceType::Ads; }
  ServiceStatus Status() const override;
  IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::string AppKey() const { return m_config ? m_config->AppKeyIdAndroid : std::string(); }
  const LoadedAds& Preloaded() const noexcept { return m_loadedAds; }
  bool IsPreloading() const noexcept { return m_preloading; }
  bool IsSdkInitialised() const noexcept { return m_sdkInitialised; }
  int UserAge() const noexcept { return m_userAge; }

 private:
  using LoadOperations = std::vector<std::shared_ptr<LoadAdOperationCancellable>>;

  void SendPrivacySettings(bool hasUserGivenConsent);
  void InitialiseSdk();
  void BeginPreloadPass();
  static Task<void> PreloadPassAsync(std::weak_ptr<LevelPlayAdsService> weak, AdUnitsLoadConfig config,
                                     CancellationToken token);
  static Task<LoadOperations> PreloadKindAsync(std::weak_ptr<LevelPlayAdsService> weak, std::vector<std::string> ids,
                                               AdType type, CancellationToken token);
  void OnAdLoadCompleted(const std::shared_ptr<IAdView>& view, const LoadAdOperationCancellable::ResultPtr& result);
  std::shared_ptr<IAdView> CreateAdView(const std::string& id, AdType type, bool preloaded);

  IServiceProvider* m_provider;
  std::shared_ptr<const LevelPlayAdsConfig> m_config;
  StatusReader m_connectivity;
  std::shared_ptr<Platform::Ads::AdMediationSdk> m_sdk;
  RegionReader m_region;
  UnixClock m_clock;
  bool m_sdkInitialised = false;
  std::optional<CancellationTokenSource> m_preloadSource;
  LoadedAds m_loadedAds;
  bool m_preloading = false;
  int m_userAge = DefaultUserAge;
  Platform::EventHandle m_initSucceeded{}, m_initFailed{};
  bool m_initEventsAttached = false;
};

}  // namespace Quillarc::Framework::Services::Ads
