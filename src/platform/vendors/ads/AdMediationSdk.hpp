#pragma once
// The ad mediation SDK as the ads adapter calls it, over the simulated ad networks of one
// device: privacy meta-data, initialisation with the application key, and ad objects of the
// three kinds that load, show and report what happens to them. Every event is raised on the
// thread that made the SDK object (the main thread), never inside the call that caused it.
// Ad objects are made with std::make_shared and answer nothing once destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/ads/SimulatedAdNetwork.hpp"

namespace Platform::Ads {

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
};

struct AdError {
  std::int32_t code = 0;
  std::string message;
  std::string ToString() const { return std::to_string(code) + ": " + message; }
};

class AdMediationSdk : public std::enable_shared_from_this<AdMediationSdk> {
 public:
  explicit AdMediationSdk(std::shared_ptr<SimulatedAdNetwork> network);

  void SetMetaData(const std::string& key, const std::string& value);
  // Without a user id. The answer comes after the network's initialisation time.
  void Init(const std::string& applicationKey);
  bool IsInitialised() const noexcept { return m_initialised; }

  Event<const std::string&> OnInitSuccess;  // the SDK's configuration, as text
  Event<const AdError&> OnInitFailed;

  SimulatedAdNetwork& Network() noexcept { return *m_network; }
  // Runs `work` on the SDK's thread `milliseconds` from now while `alive` lives.
  void After(std::int32_t milliseconds, std::weak_ptr<const void> alive, std::function<void()> work);

 private:
  std::shared_ptr<SimulatedAdNetwork> m_network;
  SynchronizationContext* m_context;
  bool m_initialised = false;
  std::int32_t m_initGeneration = 0;
};

// One ad of one ad unit.
class MediationAd : public std::enable_shared_from_this<MediationAd> {
 public:
  MediationAd(std::shared_ptr<AdMediationSdk> sdk, AdFormat format, std::string adUnitId);
  virtual ~MediationAd() = default;

  const std::string& GetAdUnitId() const noexcept { return m_adUnitId; }
  AdFormat Format() const noexcept { return m_format; }
  void LoadAd();
  void DestroyAd();
  // Loaded and not shown since.
  bool IsAdReady() const noexcept { return m_loaded && !m_destroyed; }
  bool IsShowing() const noexcept { return m_showing; }
  bool IsDestroyed() const noexcept { return m_destroyed; }

  Event<const AdInfo&> OnAdLoaded;
  Event<const AdError&> OnAdLoadFailed;
  Event<const AdInfo&> OnAdDisplayed;
  Event<const AdError&> OnAdDisplayFailed;
  Event<const AdInfo&> OnAdClicked;

  // The viewer taps the ad on screen; false when it is not showing.
  bool Click();

 protected:
  void ShowOnScreen();
  // The viewer is done with the ad: it leaves the screen.
  void EndShow() { m_showing = false; }
  AdInfo Info() const { return {m_adUnitId, m_format}; }
  AdUnitBehaviour& Behaviour() const { return m_sdk->Network().Unit(m_adUnitId); }
  void Post(std::int32_t milliseconds, std::function<void(MediationAd&)> work);
  // Raised once the show's play time has run; overridden by the kinds that end by themselves.
  virtual void OnPlayEnded() {}
  std::int32_t ShowGeneration() const noexcept { return m_showGeneration; }

  std::shared_ptr<AdMediationSdk> m_sdk;

 private:
  AdFormat m_format;
  std::string m_adUnitId;
  bool m_loading = false;
  bool m_loaded = false;
  bool m_showing = false;
  bool m_destroyed = false;
  std::int32_t m_showGeneration = 0;
};

class BannerAd final : public MediationAd {
 public:
  BannerAd(std::shared_ptr<AdMediationSdk> sdk, std::string adUnitId)
      : MediationAd(std::move(sdk), AdFormat::Banner, std::move(adUnitId)) {}
  void ShowAd() { ShowOnScreen(); }
  void HideAd() { EndShow(); }
  Event<const AdInfo&> OnAdLeftApplication;
  // The viewer follows the banner out of the game.
  bool LeaveApplication();
};

class InterstitialAd final : public MediationAd {
 public:
  InterstitialAd(std::shared_ptr<AdMediationSdk> sdk, std::string adUnitId)
      : MediationAd(std::move(sdk), AdFormat::Interstitial, std::move(adUnitId)) {}
  void ShowAd(const std::optional<std::string>& placementName = std::nullopt) { ShowOnScreen(); }
  Event<const AdInfo&> OnAdClosed;
  // The viewer closes the ad; false when it is not showing.
  bool Close();

 private:
  void OnPlayEnded() override;
};

class RewardedAd final : public MediationAd {
 public:
  RewardedAd(std::shared_ptr<AdMediationSdk> sdk, std::string adUnitId)
      : MediationAd(std::move(sdk), AdFormat::Rewarded, std::move(adUnitId)) {}
  void ShowAd(const std::optional<std::string>& placementName = std::nullopt) { ShowOnScreen(); }
  Event<const AdInfo&> OnAdClosed;
  // The completion callback: the viewer watched the ad to its end.
  Event<const AdReward&, const AdInfo&> OnAdRewarded;
  // The viewer closes the ad, before its end or after it; false when it is not showing.
  bool Close();
  bool Rewarded() const noexcept { return m_rewardedShow == ShowGeneration(); }

 private:
  void OnPlayEnded() override;
  std::int32_t m_rewardedShow = -1;
};

}  // namespace Platform::Ads
