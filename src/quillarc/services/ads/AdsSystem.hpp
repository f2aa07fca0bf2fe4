#pragma once
// The services layer's one entry to advertising. It hands out ad views of the ads service a
// provider offers, loads and shows them, refuses while it is unavailable or while the
// interstitial interval has not passed, turns the views' events into listener events, and
// follows the on/off switch that remote configuration holds under "Ad_Config".
//
// Main thread only. Load results are read by polling in Update, never from the operation's
// completion; on every change to Unavailable the pending loads are cancelled silently.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/ads/AdsConfig.hpp"
#include "quillarc/services/ads/IAdsService.hpp"
#include "quillarc/services/ads/UnixClock.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc::Framework::Systems::Ads {

// One answer of the remote configuration system to the configuration fetch.
struct AdsConfigEntryResult {
  bool Successful = false;
  std::optional<RemoteConfig::RemoteConfigEntries> Values;
};

struct LoadAdOperationInstance {
  std::shared_ptr<Services::Ads::LoadAdOperationCancellable> Operation;
  AdsContext Context = nullptr;
};

class AdsSystem final : public SystemWithListenerBase<IAdsSystemListener>,
                        public IAdsSystem,
                        public RemoteConfig::IRemoteConfigSystemListener,
                        public std::enable_shared_from_this<AdsSystem> {
 public:
  static constexpr const char* kAdConfigKey = "Ad_Config";

  explicit AdsSystem(Services::Ads::UnixClock clock = Services::Ads::SystemUnixSeconds);
  ~AdsSystem() override;

  std::string Name() const override { return "AdSystem"; }
  SystemType Type() const override { return SystemType::Ads; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  void ApplySettings(const AdsSystemSettings& settings) override;
  bool CanShowAd(AdType type, const std::optional<std::string>& id) override;
  void LoadAd(const std::shared_ptr<IAdView>& view, AdsContext context) override;
  void ShowAd(const std::shared_ptr<IAdView>& view, AdsContext context) override;
  std::shared_ptr<IAdView> GetAdInstance(const std::string& id, AdType type) override;

  void AdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) override;
  void ClickAd(const std::string& instanceId, AdsContext context, const std::string& link) override;
  void CloseAd(const std::string& instanceId, AdsContext context) override;
  void RewardAd(const std::string& instanceId, AdsContext context, const AdReward& reward) override;

  void OnStatusChanged(SystemStatus newStatus) override;
  void OnRemoteConfigRefreshed(bool successful) override;
  void OnGetEntry(const void* context, bool successful,
                  const std::optional<RemoteConfig::RemoteConfigEntries>& values) override;

  // What the system runs with; none before Initialise and after Shutdown.
  std::shared_ptr<const AdsConfig> Config() const { return m_adsConfig; }
  std::int32_t InterstitialIntervalSeconds() const noexcept { return m_interstitialInterval; }
  const std::vector<std::shared_ptr<IAdView>>& AdInstances() const noexcept { return m_adInstances; }
  std::size_t PendingLoadCount() const noexcept { return m_pendingLoads.size(); }
  std::shared_ptr<Retry::RetryController<bool>> RunningConfigFetch() const { return m_runningFetch; }

 private:
  using FetchSource = TaskCompletionSource<AdsConfigEntryResult>;

  bool IntervalHasPassed(AdType type) const;
  void CancelPendingLoads();
  void ReportPendingLoads();
  void StartConfigFetch();
  static Task<Retry::RetryOutcome<bool>> FetchAttemptAsync(std::weak_ptr<AdsSystem> weak, Retry::RetryContext context,
                                                           CancellationToken token);
  std::shared_ptr<IAdView> FindInstance(const std::string& instanceId) const;

  Services::Ads::UnixClock m_clock;
  SystemStatus m_status = SystemStatus::Unavailable;
  std::shared_ptr<Services::Ads::IAdsService> m_adsService;
  std::shared_ptr<RemoteConfig::IRemoteConfigSystem> m_remoteConfig;
  bool m_remoteConfigReady = false;
  std::shared_ptr<const AdsConfig> m_adsConfig;
  std::int32_t m_interstitialInterval = AdsSystemSettings::DefaultMinInterstitialDisplayIntervalInSeconds;
  std::int64_t m_lastInterstitialTime = 0;
  std::vector<std::shared_ptr<IAdView>> m_adInstances;
  std::vector<LoadAdOperationInstance> m_pendingLoads;
  std::shared_ptr<Retry::RetryController<bool>> m_runningFetch;
  std::shared_ptr<Retry::RetryPolicy> m_fetchRetryPolicy;
  // The completion sources of the fetch's reads still waiting: only their answers are ours.
  std::vector<std::shared_ptr<FetchSource>> m_fetchSources;
};

}  // namespace Quillarc::Framework::Systems::Ads
