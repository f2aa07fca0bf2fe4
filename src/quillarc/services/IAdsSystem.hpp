#pragma once
// The ads system as its clients (the services screens' ad placements) use it, and the
// contract of one ad view that an ads service hands it: whether an ad can show, the view of a
// placement, loading, showing and closing it, and the listener that hears how it went. Every
// answer arrives on the main thread with the context its request was given; a view's own
// events carry the view itself as their context.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Ads {

AERORIG_ENUM(AdType, std::int32_t, (Banner, 0), (Interstitial, 1), (Rewarded, 2));
AERORIG_ENUM(AdsOperationResultError, std::int32_t, (None, 0), (Error, 1), (MissingView, 2), (Cancelled, 3));

using AdsContext = const void*;

// What a rewarded ad's network granted once the player watched it to its end.
struct AdReward {
  std::string Name;
  std::int32_t Amount = 0;
};

// Where a view reports what its ad network did.
class IAdEventListener {
 public:
  virtual ~IAdEventListener() = default;
  // Displayed (success, no error) or failed to display (the error's text).
  virtual void AdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) = 0;
  // The link may be empty: the network opens its own page.
  virtual void ClickAd(const std::string& instanceId, AdsContext context, const std::string& link) = 0;
  // Closed, or the player left the application through it.
  virtual void CloseAd(const std::string& instanceId, AdsContext context) = 0;
  // Only the network's completion callback of a rewarded ad raises it.
  virtual void RewardAd(const std::string& instanceId, AdsContext context, const AdReward& reward) {}
};

// One ad of one ad unit, as an ads service creates it.
class IAdView {
 public:
  virtual ~IAdView() = default;
  virtual const std::string& AdId() const = 0;
  // Unique per view.
  virtual const std::string& InstanceId() const = 0;
  virtual AdType Type() const = 0;
  virtual bool IsLoaded() const = 0;
  // The service keeps the view for reuse after it is hidden.
  virtual bool IsPreloaded() const = 0;
  virtual std::shared_ptr<IAdEventListener> EventListener() const = 0;
  // Held weakly: a view may outlive the system that listened to it.
  virtual void SetEventListener(std::weak_ptr<IAdEventListener> listener) = 0;
  // Attaches the view to its ad network's events.
  virtual void Initialise() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Detaches the view and destroys its network ad.
  virtual void Dispose() = 0;
};

// What a caller may apply to the system.
struct AdsSystemSettings {
  static constexpr std::int32_t DefaultMinInterstitialDisplayIntervalInSeconds = 600;
  static constexpr std::int32_t DefaultUserAge = 13;

  AdsSystemSettings(std::optional<std::int32_t> minInterstitialDisplayIntervalInSeconds = std::nullopt,
                    std::optional<std::int32_t> userAge = std::nullopt, std::optional<bool> hasUserGivenConsent = std::nullopt)
      : MinInterstitialDisplayIntervalInSeconds(
            minInterstitialDisplayIntervalInSeconds.value_or(DefaultMinInterstitialDisplayIntervalInSeconds)),
        UserAge(userAge.value_or(DefaultUserAge)),
        HasUserGivenConsent(hasUserGivenConsent.value_or(false)) {}

  static const AdsSystemSettings& Default() {
    static const AdsSystemSettings settings;
    return settings;
  }

  std::int32_t MinInterstitialDisplayIntervalInSeconds;
  std::int32_t UserAge;
  bool HasUserGivenConsent;
};

class IAdsSystemListener {
 public:
  virtual ~IAdsSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
  virtual void OnBeforeAdLoaded(const std::shared_ptr<IAdView>& view, AdsContext context) {}
  // A load finished, or a load request was refused.
  virtual void OnAdLoaded(AdsOperationResultError error, const std::string& message,
                          const std::shared_ptr<IAdView>& view, AdsContext context) {}
  virtual void OnAdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) {}
  virtual void OnAdClicked(const std::string& instanceId, AdsContext context) {}
  virtual void OnAdClosed(const std::string& instanceId, AdsContext context) {}
  // The network reported that the player watched a rewarded ad the system handed out to its end.
  virtual void OnAdRewarded(const std::string& instanceId, AdsContext context, const AdReward& reward) {}
};

class IAdsSystem : public virtual ISystemWithListeners<IAdsSystemListener>, public IAdEventListener {
 public:
  virtual void ApplySettings(const AdsSystemSettings& settings) = 0;
  // True only when the system is available, the type's minimum interval has passed and the
  // placement (any, without an id) is ready.
  virtual bool CanShowAd(AdType type, const std::optional<std::string>& placementId) = 0;
  // The outcome reaches the listeners as OnAdLoaded with the same context.
  virtual void LoadAd(const std::shared_ptr<IAdView>& view, AdsContext context) = 0;
  // A view that is not loaded yet is loaded first; the client shows it once OnAdLoaded says so.
  virtual void ShowAd(const std::shared_ptr<IAdView>& view, AdsContext context) = 0;
  // The view of the placement; a service's preloaded view may be handed out again.
  virtual std::shared_ptr<IAdView> GetAdInstance(const std::string& placementId, AdType type) = 0;
};

}  // namespace Quillarc::Framework::Systems::Ads
