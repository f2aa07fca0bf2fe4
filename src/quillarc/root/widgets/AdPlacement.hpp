#pragma once
// One ad placement of a services screen: it asks the ads system whether its placement can
// show, shows an ad in it and raises editor-wired events with the placement id as the ad
// loads, shows, is clicked and closes. It hears only what concerns its own ad: answers to its
// own requests about the view it is showing, or answers whose context is that view itself.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/services/IAdsSystem.hpp"

namespace Quillarc {

class AdPlacement : public Platform::Behaviour, public Framework::Systems::Ads::IAdsSystemListener {
 public:
  using AdType = Framework::Systems::Ads::AdType;
  using AdsContext = Framework::Systems::Ads::AdsContext;
  using PlacementEvent = Platform::Event<const std::string&>;

  // --- editor-set ---
  std::string _placementIdGoogle;
  std::string _placementIdApple;  // kept for the other platform's builds
  AdType _type = AdType::Interstitial;
  PlacementEvent OnPlacementReady, OnPlacementNotReady, OnPlacementShown, OnPlacementShownFailed, OnPlacementClosed,
      OnPlacementClicked;
  // A rewarded placement's grant: raised only when the ad network reports that the player
  // watched the ad to its end, never on a close.
  PlacementEvent OnPlacementRewarded;

  const std::string& PlacementId() const noexcept { return _placementIdGoogle; }
  // Asks the ads system and raises the ready or not-ready event with the answer.
  bool IsAdReady();
  void ShowAd();
  // Closes the ad being shown, if any.
  void CleanUp();

  void OnAdLoaded(Framework::Systems::Ads::AdsOperationResultError error, const std::string& message,
                  const std::shared_ptr<Framework::Systems::Ads::IAdView>& view, AdsContext context) override;
  void OnAdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) override;
  void OnAdClicked(const std::string& instanceId, AdsContext context) override;
  void OnAdClosed(const std::string& instanceId, AdsContext context) override;
  void OnAdRewarded(const std::string& instanceId, AdsContext context,
                    const Framework::Systems::Ads::AdReward& reward) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsAboutCurrentView(const std::string& instanceId, AdsContext context) const;

  std::shared_ptr<Framework::Systems::Ads::IAdView> _currentAdView;
  std::shared_ptr<Framework::Systems::Ads::IAdsSystem> _adsSystem;
};

}  // namespace Quillarc
