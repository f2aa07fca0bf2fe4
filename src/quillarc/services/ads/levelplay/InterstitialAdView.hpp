/*
 * Logs the ad object's own readiness before showing it, and passes its closing event to the base's
 * ReportClosed.
 */
#pragma once
// A full-screen ad between two moments of play, closed by the player.

#include "quillarc/services/ads/levelplay/LevelPlayAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

class InterstitialAdView final : public LevelPlayAdView<Platform::Ads::InterstitialAd> {
 public:
  InterstitialAdView(std::shared_ptr<Platform::Ads::InterstitialAd> ad, bool preloaded)
      : LevelPlayAdView(std::move(ad), preloaded, AdType::Interstitial) {}
  void Show() override {
    // Readiness is only logged: ShowAd is called whatever the value is.
    Log::Info(this, "Showing Ad. IsReady={0}", AdInstance()->IsAdReady());
    AdInstance()->ShowAd(std::nullopt);
  }

 protected:
  const char* ClassName() const override { return "InterstitialAdView"; }
  void AttachKindEvents(Platform::Ads::InterstitialAd& ad) override {
    auto handle = ad.OnAdClosed.Add([this](const Platform::Ads::AdInfo&) { ReportClosed(); });
    // The handler captures this, so it must be removed before the view dies; the base runs this
    // detachment in Detach.
    KeepDetach([&ad, handle] { ad.OnAdClosed.Remove(handle); });
  }
};

}  // namespace Quillarc::Framework::Services::Ads
