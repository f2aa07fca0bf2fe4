/*
 * Plays the mediation's side of every ad. Requests are checked and recorded at once, while their
 * answers go through After, which waits on the timer service and then posts to the context taken
 * at construction. An ad passes from loading to loaded to showing, and an answer that finds its ad
 * gone or destroyed is dropped. Init has to succeed before LoadAd can fill, and a load before a
 * show. Click, Close and LeaveApplication raise their events directly.
 */
#include "platform/vendors/ads/AdMediationSdk.hpp"

#include <chrono>

#include "platform/tasks/TimerService.hpp"

namespace Platform::Ads {

namespace {
// The mediation's error codes that the adapter shows as text.
constexpr std::int32_t kNotInitialised = 508;
constexpr std::int32_t kNoFill = 509;
constexpr std::int32_t kNotReady = 510;
constexpr std::int32_t kDisplayFailed = 511;
constexpr std::int32_t kInitFailed = 1;
}  // namespace

AdMediationSdk::AdMediationSdk(std::shared_ptr<SimulatedAdNetwork> network)
    : m_network(std::move(network)), m_context(SynchronizationContext::Current()) {}

void AdMediationSdk::SetMetaData(const std::string& key, const std::string& value) {
  m_network->metaData.emplace_back(key, value);
}

// The timer callback only hands the work on. Whether `alive` still lives is tested when the work
// runs, so an ad released between the timer and the posted call is skipped too.
void AdMediationSdk::After(std::int32_t milliseconds, std::weak_ptr<const void> alive, std::function<void()> work) {
  std::weak_ptr<AdMediationSdk> sdk = weak_from_this();
  auto run = [alive, work = std::move(work)] {
    if (!alive.expired()) work();
  };
  Quillarc::Framework::TimerService::Current().Schedule(std::chrono::milliseconds(milliseconds), [sdk, run] {
    std::shared_ptr<AdMediationSdk> self = sdk.lock();
    if (!self) return;
    if (self->m_context)
      self->m_context->Post(run);
    else
      run();
  });
}

// Drops the initialised state at once, so a load during the wait fails with 508. The outcome is
// settled here as well: changing initFails during the wait does not alter this answer.
void AdMediationSdk::Init(const std::string& applicationKey) {
  m_initialised = false;
  // Two calls within the 200 ms wait take generations 1 and 2; the first answer finds 2 and stays
  // silent, so one event is raised.
  const std::int32_t generation = ++m_initGeneration;
  const bool succeeds = !m_network->initFails && !applicationKey.empty() && applicationKey == m_network->ApplicationKey();
  After(m_network->initMilliseconds, weak_from_this(), [this, generation, succeeds] {
    if (generation != m_initGeneration) return;  // initialised again since
    m_initialised = succeeds;
    if (succeeds)
      OnInitSuccess.Invoke(std::string("{\"adUnits\":\"all\"}"));
    else
      OnInitFailed.Invoke(AdError{kInitFailed, "Init failed: unknown application key"});
  });
}

MediationAd::MediationAd(std::shared_ptr<AdMediationSdk> sdk, AdFormat format, std::string adUnitId)
    : m_sdk(std::move(sdk)), m_format(format), m_adUnitId(std::move(adUnitId)) {}

void MediationAd::Post(std::int32_t milliseconds, std::function<void(MediationAd&)> work) {
  std::weak_ptr<MediationAd> weak = weak_from_this();
  m_sdk->After(milliseconds, weak, [weak, work = std::move(work)] {
    if (auto self = weak.lock(); self && !self->m_destroyed) work(*self);
  });
}

// A load while another is under way is ignored and not recorded. The unit's behaviour is copied
// now, so later changes to it affect the next load only.
void MediationAd::LoadAd() {
  if (m_destroyed || m_loading) return;
  m_sdk->Network().requests.push_back("load " + m_adUnitId);
  const AdUnitBehaviour behaviour = Behaviour();
  if (!m_sdk->IsInitialised()) {
    Post(0, [](MediationAd& ad) { ad.OnAdLoadFailed.Invoke(AdError{kNotInitialised, "Mediation is not initialised"}); });
    return;
  }
  m_loading = true;
  Post(behaviour.loadMilliseconds, [fills = behaviour.fills](MediationAd& ad) {
    ad.m_loading = false;
    if (!fills) {
      ad.OnAdLoadFailed.Invoke(AdError{kNoFill, "No fill"});
      return;
    }
    ad.m_loaded = true;
    ad.OnAdLoaded.Invoke(ad.Info());
  });
}

void MediationAd::DestroyAd() {
  if (m_destroyed) return;
  m_destroyed = true;
  m_loaded = m_showing = m_loading = false;
  m_sdk->Network().requests.push_back("destroy " + m_adUnitId);
}

void MediationAd::ShowOnScreen() {
  if (m_destroyed) return;
  m_sdk->Network().requests.push_back("show " + m_adUnitId);
  const AdUnitBehaviour behaviour = Behaviour();
  if (!m_loaded) {
    Post(0, [](MediationAd& ad) { ad.OnAdDisplayFailed.Invoke(AdError{kNotReady, "Ad is not ready"}); });
    return;
  }
  if (behaviour.failsToDisplay) {
    // A failed show spends a full-screen ad just as a shown one does; it has to be loaded again.
    if (m_format != AdFormat::Banner) m_loaded = false;
    Post(0, [](MediationAd& ad) { ad.OnAdDisplayFailed.Invoke(AdError{kDisplayFailed, "The ad failed to display"}); });
    return;
  }
  // A full-screen ad is used up by its show; a banner stays loaded while it is on screen.
  if (m_format != AdFormat::Banner) m_loaded = false;
  m_showing = true;
  // Ties the play timer to this show. Closed at 1 s and shown again at 2 s, the first timer fires
  // at 5 s with an old generation and is ignored; the second ends the play at 7 s.
  const std::int32_t generation = ++m_showGeneration;
  Post(0, [](MediationAd& ad) { ad.OnAdDisplayed.Invoke(ad.Info()); });
  if (m_format == AdFormat::Banner) return;
  Post(behaviour.showMilliseconds, [generation](MediationAd& ad) {
    if (ad.m_showing && generation == ad.m_showGeneration) ad.OnPlayEnded();
  });
}

bool MediationAd::Click() {
  if (!m_showing || m_destroyed) return false;
  OnAdClicked.Invoke(Info());
  return true;
}

bool BannerAd::LeaveApplication() {
  if (!IsShowing()) return false;
  OnAdLeftApplication.Invoke(Info());
  return true;
}

bool InterstitialAd::Close() {
  if (!IsShowing()) return false;
  // Cleared before the event, so a handler that calls Close again gets false and no second event.
  EndShow();
  OnAdClosed.Invoke(Info());
  return true;
}

void InterstitialAd::OnPlayEnded() {
  if (Behaviour().closesAtEnd) Close();
}

bool RewardedAd::Close() {
  if (!IsShowing()) return false;
  EndShow();
  OnAdClosed.Invoke(Info());
  return true;
}

void RewardedAd::OnPlayEnded() {
  // Set before the event, so Rewarded() is already true inside the handler. The reward comes
  // before OnAdClosed, and a show closed early does not get here.
  m_rewardedShow = ShowGeneration();
  OnAdRewarded.Invoke(Behaviour().reward, Info());
  if (Behaviour().closesAtEnd) Close();
}

}  // namespace Platform::Ads
