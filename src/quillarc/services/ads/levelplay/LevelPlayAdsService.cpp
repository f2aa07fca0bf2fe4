/*
 * Starts the mediation SDK and keeps the configured ad units loaded. Initialise sends the privacy
 * metadata, subscribes to the SDK's two start events and starts it; the success event makes the
 * service available and begins a preload pass. A pass creates or reuses one view per unit id and
 * stores those whose load succeeds in m_loadedAds, where GetAd and IsAdReady look first. Update
 * begins a new pass once a stored view is no longer loaded, with m_preloading holding it back
 * while a pass runs. Passes and load callbacks hold the service weakly, so waiting work does not
 * keep it alive.
 */
#include "quillarc/services/ads/levelplay/LevelPlayAdsService.hpp"

#include <algorithm>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/utils/RegionUtils.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayPrivacy.hpp"

namespace Quillarc::Framework::Services::Ads {

namespace {

// Success and failure both count as finished, and so does an empty list, so a kind without
// configured ids does not hold up the pass.
bool AllFinished(const std::vector<std::shared_ptr<LoadAdOperationCancellable>>& operations) {
  return std::none_of(operations.begin(), operations.end(),
                      [](const auto& operation) { return operation->Status() == AsyncOperationStatus::InProgress; });
}

// Returns a pointer that the list still owns, so use it before the list changes; null means that
// all views are loaded or that there are none.
template <typename TView>
const TView* FirstNotLoaded(const std::vector<std::shared_ptr<TView>>& views) {
  for (const auto& view : views)
    if (!view->IsLoaded()) return view.get();
  return nullptr;
}

}  // namespace

LevelPlayAdsService::LevelPlayAdsService(IServiceProvider* provider, std::shared_ptr<const LevelPlayAdsConfig> config,
                                         StatusReader connectivity, std::shared_ptr<Platform::Ads::AdMediationSdk> sdk,
                                         RegionReader region, UnixClock clock)
    : m_provider(provider),
      m_config(std::move(config)),
      m_connectivity(std::move(connectivity)),
      m_sdk(std::move(sdk)),
      m_region(region ? std::move(region) : RegionReader(&RegionUtils::GetCurrentRegion)),
      m_clock(clock ? std::move(clock) : UnixClock(&SystemUnixSeconds)) {}

// The SDK is shared and can outlive the service, so handlers that capture this have to go. The
// flag is set only after m_sdk was checked, so no null check is needed here.
LevelPlayAdsService::~LevelPlayAdsService() {
  if (m_preloadSource) m_preloadSource->Cancel();
  if (m_initEventsAttached) {
    m_sdk->OnInitSuccess.Remove(m_initSucceeded);
    m_sdk->OnInitFailed.Remove(m_initFailed);
  }
}

// Only Offline blocks the service; another status, or no connectivity reader at all, leaves it
// available once the SDK has started.
ServiceStatus LevelPlayAdsService::Status() const {
  if (!m_config || !m_sdkInitialised) return ServiceStatus::Unavailable;
  const bool offline = m_connectivity && m_connectivity() == NetworkConnectivityStatus::Offline;
  return offline ? ServiceStatus::Unavailable : ServiceStatus::Available;
}

bool LevelPlayAdsService::Initialise() {
  // Without a configuration or an SDK this still reports success, but m_sdkInitialised stays false
  // and Status remains Unavailable.
  if (!m_config || !m_sdk) return true;
  // Sent before Init so that the metadata is in place when the SDK starts; consent counts as not
  // given here.
  SendPrivacySettings(false);
  // Guards against a second subscription when Initialise is called again; with two, each SDK start
  // would begin two passes.
  if (!m_initEventsAttached) {
    m_initEventsAttached = true;
    m_initSucceeded = m_sdk->OnInitSuccess.Add([this](const std::string&) {
      m_sdkInitialised = true;
      Log::Info(this, "LevelPlay Ads Service Initialized");
      BeginPreloadPass();
    });
    m_initFailed = m_sdk->OnInitFailed.Add([this](const Platform::Ads::AdError& error) {
      m_sdkInitialised = false;
      Log::Error(this, "LevelPlay Ads Service Failed to Initialize. {0}", error.ToString());
    });
  }
  InitialiseSdk();
  return true;
}

void LevelPlayAdsService::InitialiseSdk() { m_sdk->Init(AppKey()); }

void LevelPlayAdsService::Shutdown() {
  // The pass sees the request at its next frame; its source is released by the next pass.
  if (m_preloadSource) m_preloadSource->Cancel();
  // Clearing the flag lets a later Initialise subscribe again and keeps the destructor from
  // removing the handlers twice.
  if (m_initEventsAttached) {
    m_initEventsAttached = false;
    m_sdk->OnInitSuccess.Remove(m_initSucceeded);
    m_sdk->OnInitFailed.Remove(m_initFailed);
  }
}

void LevelPlayAdsService::SendPrivacySettings(bool hasUserGivenConsent) {
  if (!m_sdk) return;
  PrivacyInputs inputs;
  inputs.regionCode = m_region ? m_region() : std::string();
  inputs.userAge = m_userAge;
  inputs.hasUserGivenConsent = hasUserGivenConsent;
  for (const auto& [key, value] : PrivacyMetaData(inputs)) m_sdk->SetMetaData(key, value);
}

// The age is stored first because SendPrivacySettings reads it from m_userAge. The SDK is then
// started again with the new metadata, and the service is Unavailable until the success event
// arrives, which also begins a fresh preload pass.
void LevelPlayAdsService::SetPrivacyInfo(int userAge, bool hasUserGivenConsent) {
  m_userAge = userAge;
  SendPrivacySettings(hasUserGivenConsent);
  if (!m_config || !m_sdk) return;
  m_sdkInitialised = false;
  InitialiseSdk();
}

// One unloaded view is enough to begin a pass over all configured ids. The order banner,
// interstitial, rewarded only decides which view the log names. Views enter m_loadedAds after a
// successful load, so only units that have loaded before are watched.
void LevelPlayAdsService::Update() {
  if (Status() != ServiceStatus::Available || m_preloading) return;
  const char* kind = nullptr;
  std::string id;
  if (const auto* banner = FirstNotLoaded(m_loadedAds.Banners)) {
    kind = "Banner";
    id = banner->AdId();
  } else if (const auto* interstitial = FirstNotLoaded(m_loadedAds.Interstitials)) {
    kind = "Interstitial";
    id = interstitial->AdId();
  } else if (const auto* rewarded = FirstNotLoaded(m_loadedAds.Rewarded)) {
    kind = "Rewarded";
    id = rewarded->AdId();
  }
  if (!kind) return;
  Log::Info(this, std::string("Re-loading ") + kind + " Ad '" + id + "'");
  BeginPreloadPass();
}

// Cancels the running pass before its source is replaced, so that the old pass stops starting
// loads. The service must be owned by a shared_ptr, or weak_from_this gives the new pass an empty
// pointer and it loads nothing.
void LevelPlayAdsService::BeginPreloadPass() {
  if (m_preloadSource) {
    m_preloadSource->Cancel();
    m_preloadSource->Dispose();
  }
  m_preloadSource.emplace();
  // The configuration is copied into the pass, which can then outlive the service. Nobody awaits
  // the task: m_preloading tells when it is over.
  Task<void> pass = PreloadPassAsync(weak_from_this(), m_config ? m_config->PreLoadAdsConfig : AdUnitsLoadConfig{},
                                     m_preloadSource->Token());
  (void)pass;
}

// Static, with parameters taken by value, because the coroutine may resume after the service is
// gone; the service is reached only through a fresh lock that is not held across a wait.
Task<void> LevelPlayAdsService::PreloadPassAsync(std::weak_ptr<LevelPlayAdsService> weak, AdUnitsLoadConfig config,
                                                 CancellationToken token) {
  if (auto self = weak.lock()) self->m_preloading = true;
  LoadOperations interstitials = co_await PreloadKindAsync(weak, config.InterstitialAdUnitIds(), AdType::Interstitial, token);
  LoadOperations rewarded = co_await PreloadKindAsync(weak, config.RewardedAdUnitIds(), AdType::Rewarded, token);
  LoadOperations banners = co_await PreloadKindAsync(weak, config.BannerAdUnitIds(), AdType::Banner, token);
  // Preloading stays set: the pass that replaced this one clears it.
  if (token.IsCancellationRequested()) co_return;
  // PreloadKindAsync returns once its loads are started, not when they end, so loads of all three
  // kinds can overlap and are waited for together here.
  while (!token.IsCancellationRequested() && !(AllFinished(interstitials) && AllFinished(rewarded) && AllFinished(banners)))
    co_await NextFrameAsync();
  auto self = weak.lock();
  if (!self) co_return;
  self->m_preloading = false;
  Log::Info(self.get(), "Ad Preloading Completed");
}

Task<LevelPlayAdsService::LoadOperations> LevelPlayAdsService::PreloadKindAsync(std::weak_ptr<LevelPlayAdsService> weak,
                                                                                std::vector<std::string> ids, AdType type,
                                                                                CancellationToken token) {
  LoadOperations operations;
  for (const std::string& id : ids) {
    // Spreads the starts over frames: three ids take at least three frames. The service may vanish
    // or the pass be cancelled during the wait, hence the lock and the token check after it.
    co_await NextFrameAsync();
    auto self = weak.lock();
    if (!self || token.IsCancellationRequested()) co_return operations;
    // A stored view is loaded again through its own ad object, so holders of that view keep a
    // valid one; a new view is made only for an id not stored yet.
    std::shared_ptr<IAdView> view = self->m_loadedAds.FindType(id, type);
    if (!view) view = self->CreateAdView(id, type, true);
    if (!view) continue;
    std::shared_ptr<LoadAdOperationCancellable> operation = self->LoadAdAsync(view);
    if (!operation) continue;
    // Subscribed before Start so that a load that ends at once is not missed. A result that
    // arrives after the service is gone is dropped.
    operation->OnCompleted().Add([weak, view](const LoadAdOperationCancellable::ResultPtr& result) {
      if (auto service = weak.lock()) service->OnAdLoadCompleted(view, result);
    });
    operations.push_back(operation);
    operation->Start();
  }
  co_return operations;
}

// A missing result counts as a failure. A new view that failed is not stored, so the next pass
// creates another for its id; a view stored earlier stays in m_loadedAds.
void LevelPlayAdsService::OnAdLoadCompleted(const std::shared_ptr<IAdView>& view, const LoadAdOperationCancellable::ResultPtr& result) {
  if (!result || !result->IsSuccess()) {
    Log::Warn(this, "Preloading Ad '" + view->AdId() + "' failed to load. Error: " +
                        (result ? result->ErrorMessage().value_or("") : std::string()));
    return;
  }
  if (!m_loadedAds.Add(view))
    Log::Error(this, "Failed to handle preloaded ad '{0}'. Unsupported Ad Type '{1}'", view->AdId(), Platform::EnumName(view->Type()));
}

std::shared_ptr<IAdView> LevelPlayAdsService::CreateAdView(const std::string& id, AdType type, bool preloaded) {
  std::shared_ptr<IAdView> view;
  switch (type) {
    case AdType::Banner:
      view = std::make_shared<BannerAdView>(std::make_shared<Platform::Ads::BannerAd>(m_sdk, id), preloaded);
      break;
    case AdType::Interstitial:
      view = std::make_shared<InterstitialAdView>(std::make_shared<Platform::Ads::InterstitialAd>(m_sdk, id), preloaded);
      break;
    case AdType::Rewarded:
      view = std::make_shared<RewardedAdView>(std::make_shared<Platform::Ads::RewardedAd>(m_sdk, id), preloaded);
      break;
    default:
      Log::Error(this, "Ad Type '{0}' not supported for {1} method. Expand implementation", Platform::EnumName(type),
                 std::string("CreateAdView"));
      return nullptr;
  }
  // A preloaded view needs its events before the load, since the loaded event sets IsLoaded;
  // without it Update would begin pass after pass. Other views are returned unattached, and their
  // user has to call Initialise.
  if (preloaded) view->Initialise();
  return view;
}

// Callers asking for a stored id share one view, while each call for another id creates a new view
// that is not stored. An unsupported type gives null.
std::shared_ptr<IAdView> LevelPlayAdsService::GetAd(const std::string& id, AdType type) {
  if (std::shared_ptr<IAdView> preloaded = m_loadedAds.FindType(id, type)) return preloaded;
  return CreateAdView(id, type, false);
}

// A stored id is answered by its view, even when offline: a banner by the view's flag, the other
// kinds by the ad object itself. No id, an empty one or an unknown one gives the service's
// availability, so true does not prove that this ad is loaded.
bool LevelPlayAdsService::IsAdReady(const std::optional<std::string>& id) {
  const bool available = Status() == ServiceStatus::Available;
  if (!id || id->empty()) return available;
  if (auto banner = m_loadedAds.FindType(*id, AdType::Banner)) return banner->IsLoaded();
  if (auto view = std::dynamic_pointer_cast<InterstitialAdView>(m_loadedAds.FindType(*id, AdType::Interstitial)))
    return view->AdInstance()->IsAdReady();
  if (auto view = std::dynamic_pointer_cast<RewardedAdView>(m_loadedAds.FindType(*id, AdType::Rewarded)))
    return view->AdInstance()->IsAdReady();
  return available;
}

// Only creates the operation; the caller subscribes to it and calls Start. The view's Type picks
// the class, and the operation ends with Error if the view's real class does not match.
std::shared_ptr<LoadAdOperationCancellable> LevelPlayAdsService::LoadAdAsync(const std::shared_ptr<IAdView>& view) {
  if (!view) return nullptr;
  switch (view->Type()) {
    case AdType::Rewarded: return std::make_shared<LoadRewardedAdOperationCancellable>(view, m_clock);
    case AdType::Interstitial: return std::make_shared<LoadInterstitialAdOperationCancellable>(view, m_clock);
    case AdType::Banner: return std::make_shared<LoadBannerAdOperationCancellable>(view, m_clock);
  }
  Log::Error(this, "Ad Type '{0}' not supported to {1}. Expand service implementation", Platform::EnumName(view->Type()),
             std::string("LoadAdAsync"));
  return nullptr;
}

}  // namespace Quillarc::Framework::Services::Ads
