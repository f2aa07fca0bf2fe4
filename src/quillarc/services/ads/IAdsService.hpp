#pragma once
// What an ad network's provider offers the ads system: privacy settings, views of ad units,
// whether a unit is ready, and the operation that loads one view.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/ads/LoadAdOperationCancellable.hpp"

namespace Quillarc::Framework::Services::Ads {

using Systems::Ads::AdType;
using Systems::Ads::IAdView;

class IAdsService : public virtual IService {
 public:
  virtual void SetPrivacyInfo(int userAge, bool hasUserGivenConsent) = 0;
  // Not started; null when the service cannot load such a view.
  virtual std::shared_ptr<LoadAdOperationCancellable> LoadAdAsync(const std::shared_ptr<IAdView>& view) = 0;
  // Without an id: whether the service can show ads at all.
  virtual bool IsAdReady(const std::optional<std::string>& id) = 0;
  virtual std::shared_ptr<IAdView> GetAd(const std::string& id, AdType type) = 0;
};

}  // namespace Quillarc::Framework::Services::Ads
