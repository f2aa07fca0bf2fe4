#pragma once
// The ads system as the services screens' ad placements use it: whether an ad can show,
// the view of a placement, showing and closing it, and the listener that hears how it went.
// Every answer arrives on the main thread with the context its request was given.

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

class IAdView {
 public:
  virtual ~IAdView() = default;
  virtual const std::string& InstanceId() const = 0;
  virtual const std::string& AdId() const = 0;
};

class IAdsSystemListener {
 public:
  virtual ~IAdsSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
  virtual void OnBeforeAdLoaded(const std::shared_ptr<IAdView>& view, AdsContext context) {}
  virtual void OnAdLoaded(AdsOperationResultError error, const std::string& message,
                          const std::shared_ptr<IAdView>& view, AdsContext context) {}
  virtual void OnAdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) {}
  virtual void OnAdClicked(const std::string& instanceId, AdsContext context) {}
  virtual void OnAdClosed(const std::string& instanceId, AdsContext context) {}
};

class IAdsSystem : public virtual ISystemWithListeners<IAdsSystemListener> {
 public:
  // True only when the system is available, the type's minimum interval has passed and the
  // placement (any, without an id) is ready.
  virtual bool CanShowAd(AdType type, const std::optional<std::string>& placementId) = 0;
  // The view of the placement, the same one again for the same placement.
  virtual std::shared_ptr<IAdView> GetAdInstance(const std::string& placementId, AdType type) = 0;
  virtual void ShowAd(const std::shared_ptr<IAdView>& view, AdsContext context) = 0;
  virtual void CloseAd(const std::string& instanceId, AdsContext context) = 0;
};

}  // namespace Quillarc::Framework::Systems::Ads
