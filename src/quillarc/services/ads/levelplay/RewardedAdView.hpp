#pragma once
// A rewarded ad. Its reward is reported only from the network's completion callback, once
// the player has watched it to its end; closing it early reports the close alone.

#include "quillarc/services/ads/levelplay/LevelPlayAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

class RewardedAdView final : public LevelPlayAdView<Platform::Ads::RewardedAd> {
 public:
  RewardedAdView(std::shared_ptr<Platform::Ads::RewardedAd> ad, bool preloaded)
      : LevelPlayAdView(std::move(ad), preloaded, AdType::Rewarded) {}
  void Show() override { AdInstance()->ShowAd(std::nullopt); }

 protected:
  const char* ClassName() const override { return "RewardedAdView"; }
  void AttachKindEvents(Platform::Ads::RewardedAd& ad) override {
    auto closed = ad.OnAdClosed.Add([this](const Platform::Ads::AdInfo&) { ReportClosed(); });
    auto rewarded = ad.OnAdRewarded.Add([this](const Platform::Ads::AdReward& reward, const Platform::Ads::AdInfo&) {
      WithListener([&](IAdEventListener& listener) {
        listener.RewardAd(InstanceId(), this, Systems::Ads::AdReward{reward.name, reward.amount});
      });
    });
    KeepDetach([&ad, closed, rewarded] {
      ad.OnAdClosed.Remove(closed);
      ad.OnAdRewarded.Remove(rewarded);
    });
  }
};

}  // namespace Quillarc::Framework::Services::Ads
