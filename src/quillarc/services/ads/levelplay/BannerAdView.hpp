#pragma once
// A banner: shown on the screen's edge; a player who follows it out of the game closes it.

#include "quillarc/services/ads/levelplay/LevelPlayAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

class BannerAdView final : public LevelPlayAdView<Platform::Ads::BannerAd> {
 public:
  BannerAdView(std::shared_ptr<Platform::Ads::BannerAd> ad, bool preloaded)
      : LevelPlayAdView(std::move(ad), preloaded, AdType::Banner) {}
  void Show() override { AdInstance()->ShowAd(); }

 protected:
  const char* ClassName() const override { return "BannerAdView"; }
  void AttachKindEvents(Platform::Ads::BannerAd& ad) override {
    auto handle = ad.OnAdLeftApplication.Add([this](const Platform::Ads::AdInfo&) { ReportClosed(); });
    KeepDetach([&ad, handle] { ad.OnAdLeftApplication.Remove(handle); });
  }
};

}  // namespace Quillarc::Framework::Services::Ads
