/*
 * Takes one ad from request to close through the ads system found at start. ShowAd obtains a view
 * and asks for it to be shown; the system answers through the listener callbacks, which match the
 * answer against this component and its view before they report success. _currentAdView ties the
 * steps together: ShowAd sets it, the callbacks compare with it and OnAdClosed releases it.
 */
#include "quillarc/root/widgets/AdPlacement.hpp"

#include <optional>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using Framework::Log;
using Framework::Systems::Ads::AdsOperationResultError;
using Framework::Systems::Ads::IAdsSystem;
using Framework::Systems::Ads::IAdView;

void AdPlacement::Start() {
  _adsSystem = QuillarcSdk::FindSystem<IAdsSystem>();
  // Without the system the component stays inert: IsAdReady raises not-ready and ShowAd raises
  // shown-failed.
  if (!_adsSystem) {
    Log::Debug(this, "No System Type 'IAdsSystem' found");
    return;
  }
  _adsSystem->AddListener(this);
}

void AdPlacement::OnDestroy() {
  // The close goes first because CleanUp needs _adsSystem, and its answer can reach OnAdClosed
  // only while this is still registered.
  CleanUp();
  if (_adsSystem) _adsSystem->RemoveListener(this);
  _adsSystem.reset();
}

bool AdPlacement::IsAdReady() {
  const bool ready = _adsSystem && _adsSystem->CanShowAd(_type, PlacementId());
  (ready ? OnPlacementReady : OnPlacementNotReady).Invoke(PlacementId());
  return ready;
}

void AdPlacement::ShowAd() {
  if (!_adsSystem || !_adsSystem->CanShowAd(_type, std::nullopt)) {
    Log::Debug(this, "Ad System can't currently show ads");
    OnPlacementShownFailed.Invoke(PlacementId());
    return;
  }
  CleanUp();
  // Stored before ShowAd is called, so that an answer arriving during that call already matches
  // the current view.
  _currentAdView = _adsSystem->GetAdInstance(PlacementId(), _type);
  _adsSystem->ShowAd(_currentAdView, this);
}

void AdPlacement::CleanUp() {
  // The view is kept here; OnAdClosed drops it once the system reports the close.
  if (_currentAdView && _adsSystem) _adsSystem->CloseAd(_currentAdView->InstanceId(), this);
}

void AdPlacement::OnAdLoaded(AdsOperationResultError error, const std::string& message,
                             const std::shared_ptr<IAdView>& view, AdsContext context) {
  if (context != this) return;
  if (error == AdsOperationResultError::None && view && view == _currentAdView) {
    Log::Debug(this, "Successfully loaded Ad with ID '" + view->AdId() + "'. Showing Ad");
    _adsSystem->ShowAd(view, this);
    return;
  }
  Log::Error(this, "Failed to load Ad with ID '{0}'\nError: [{1}] {2}", view ? view->AdId() : std::string("MISSING"),
             Platform::EnumName(error), message);
  CleanUp();
  OnPlacementShownFailed.Invoke(PlacementId());
}

// The instance id must match in both cases; the context then tells whether the answer belongs to
// this component's own request or comes from the view itself.
bool AdPlacement::IsAboutCurrentView(const std::string& instanceId, AdsContext context) const {
  if (!_currentAdView || _currentAdView->InstanceId() != instanceId) return false;
  return context == this || context == _currentAdView.get();
}

void AdPlacement::OnAdShown(const std::string& instanceId, AdsContext context, bool success, const std::string&) {
  if (!IsAboutCurrentView(instanceId, context)) return;
  (success ? OnPlacementShown : OnPlacementShownFailed).Invoke(PlacementId());
}

void AdPlacement::OnAdClicked(const std::string& instanceId, AdsContext context) {
  if (IsAboutCurrentView(instanceId, context)) OnPlacementClicked.Invoke(PlacementId());
}

void AdPlacement::OnAdRewarded(const std::string& instanceId, AdsContext context, const Framework::Systems::Ads::AdReward&) {
  if (IsAboutCurrentView(instanceId, context)) OnPlacementRewarded.Invoke(PlacementId());
}

void AdPlacement::OnAdClosed(const std::string& instanceId, AdsContext context) {
  if (!IsAboutCurrentView(instanceId, context)) return;
  OnPlacementClosed.Invoke(PlacementId());
  _currentAdView.reset();
}

}  // namespace Quillarc
