#pragma once
// The mediation views that loaded once during a preload pass, by kind, in load order.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/services/ads/levelplay/BannerAdView.hpp"
#include "quillarc/services/ads/levelplay/InterstitialAdView.hpp"
#include "quillarc/services/ads/levelplay/RewardedAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

struct LoadedAds {
  std::vector<std::shared_ptr<BannerAdView>> Banners;
  std::vector<std::shared_ptr<InterstitialAdView>> Interstitials;
  std::vector<std::shared_ptr<RewardedAdView>> Rewarded;

  // The first view of the kind with that ad unit id, or none.
  std::shared_ptr<IAdView> FindType(const std::string& id, AdType type) const;
  // Adds the view to its kind's list unless that very view is there; false for another kind.
  bool Add(const std::shared_ptr<IAdView>& view);
};

}  // namespace Quillarc::Framework::Services::Ads
