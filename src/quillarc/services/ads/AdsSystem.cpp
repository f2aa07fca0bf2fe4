/*
 * Runs ads on top of a single ads service and makes them available only while that service and
 * remote configuration are up and the fetched config enables them. A view comes from
 * GetAdInstance, is loaded by LoadAd and shown by ShowAd. Load operations are polled in Update,
 * which therefore has to be called regularly. What happens to a view afterwards comes in by
 * instance id and goes on to the listeners. The config is read by a retried coroutine that sleeps
 * until OnGetEntry completes the source it is waiting on.
 */
#include "quillarc/services/ads/AdsSystem.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/root/screens/WebViewScreen.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"

namespace Quillarc::Framework::Systems::Ads {

using Retry::RetryContext;
using Retry::RetryOutcome;
using Services::Ads::IAdsService;
using Services::Ads::LoadAdOperationCancellable;

namespace {
constexpr const char* kNoView = "No IAdView instance provided to load ad";
constexpr const char* kNotReady = "Ad System not ready to show ad";
constexpr const char* kAlreadyLoaded = "Attempted to load an already loaded Ad";
constexpr const char* kNoOperation = "Failed to create LoadAdOperationCancellable";
}  // namespace

AdsSystem::AdsSystem(Services::Ads::UnixClock clock) : m_clock(std::move(clock)) {
  m_fetchRetryPolicy = std::make_shared<Retry::RetryPolicy>();
  // Allows up to three attempts per fetch. Both thread settings below name the current thread; an
  // attempt reads and writes the system's members without a lock.
  m_fetchRetryPolicy->SetMaxAttempts(3);
  m_fetchRetryPolicy->SetOperationThread(Retry::RetryExecutionThread::CurrentThread);
  m_fetchRetryPolicy->SetCompletionThread(Retry::RetryExecutionThread::CurrentThread);
}

AdsSystem::~AdsSystem() {
  // The remote configuration system was given this raw pointer, so it has to be withdrawn before
  // the object goes.
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
  for (auto& source : m_fetchSources) source->TrySetCanceled();
}

bool AdsSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  // The first provider that yields an ads service wins, and later ones are not asked.
  for (const auto& provider : providerRegistry.GetProvidersFor<IAdsService>(false)) {
    if (auto service = provider->GetService<IAdsService>()) {
      m_adsService = std::move(service);
      break;
    }
  }
  if (!m_adsService) {
    Log::Error(this, "Ads System has no ads service provider");
    return false;
  }
  m_remoteConfig = systemRegistry.GetSystemWithInterface<RemoteConfig::RemoteConfigSystem>();
  if (!m_remoteConfig) {
    Log::Error(this, "Unable to find remote config system.");
    return false;
  }
  m_remoteConfig->AddListener(this);
  // The default config is enabled, so ads can become available before the first fetch is answered.
  m_adsConfig = std::make_shared<const AdsConfig>();
  return true;
}

void AdsSystem::Shutdown() {
  m_adsConfig.reset();
  m_remoteConfigReady = false;
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
  CancelPendingLoads();
  // A fetch still waiting for the remote configuration's answer would wait for ever, and keep
  // the system alive with it.
  if (m_runningFetch) m_runningFetch->Cancel();
  // The member list is emptied before the cancelling, so nothing that a cancellation sets off can
  // change the vector under the loop.
  for (auto& source : std::exchange(m_fetchSources, {})) source->TrySetCanceled();
}

void AdsSystem::Update() {
  const bool initialised = m_adsService && m_adsService->Status() == Services::ServiceStatus::Available &&
                           m_remoteConfigReady && m_adsConfig;
  // Recomputed on each update, so a new config or a lost service takes effect at the next Update,
  // not at the moment it changes.
  const SystemStatus status = initialised && m_adsConfig->isAdsEnabled ? SystemStatus::Available : SystemStatus::Unavailable;
  if (status != m_status) {
    m_status = status;
    if (status == SystemStatus::Unavailable) CancelPendingLoads();
    Listeners().Dispatch<&IAdsSystemListener::OnStatusChanged>(status);
  }
  ReportPendingLoads();
}

// Drops the loads altogether: the list is emptied before the operations are cancelled, so
// ReportPendingLoads does not see them and sends no OnAdLoaded for them. A load cancelled by
// CloseAd stays listed and is reported.
void AdsSystem::CancelPendingLoads() {
  std::vector<LoadAdOperationInstance> pending = std::move(m_pendingLoads);
  m_pendingLoads.clear();
  for (auto& entry : pending)
    if (entry.Operation) entry.Operation->Cancel();
}

void AdsSystem::ReportPendingLoads() {
  if (m_pendingLoads.empty()) return;
  std::vector<LoadAdOperationInstance> finished;
  // The operation is not null here, since LoadAd adds an entry only once it has one.
  for (const auto& entry : m_pendingLoads) {
    if (entry.Operation->Status() == AsyncOperationStatus::InProgress) continue;
    finished.push_back(entry);
  }
  // Removed before the listeners hear of them: a listener may start the next load at once.
  std::erase_if(m_pendingLoads,
                [](const LoadAdOperationInstance& entry) { return entry.Operation->Status() != AsyncOperationStatus::InProgress; });
  for (const auto& entry : finished) {
    auto result = entry.Operation->Result();
    // An operation that ended without a result counts as a plain Error with an empty message. A
    // failed one passes on its own error and text, and a successful one gives None.
    const AdsOperationResultError error = result ? result->Error() : AdsOperationResultError::Error;
    const std::string message = result && !result->IsSuccess() ? result->ErrorMessage().value_or("") : std::string();
    Listeners().Dispatch<&IAdsSystemListener::OnAdLoaded>(result && result->IsSuccess() ? AdsOperationResultError::None : error,
                                                          message, entry.Operation->AdView(), entry.Context);
  }
}

bool AdsSystem::IntervalHasPassed(AdType type) const {
  // Only interstitials are spaced out, and a time of 0 means none has been shown yet. With an
  // interval of 60 and the last one at 1000, the answer is false at 1059 and true at 1060.
  if (type != AdType::Interstitial || m_lastInterstitialTime == 0) return true;
  return m_clock() - m_lastInterstitialTime >= m_interstitialInterval;
}

// Guards LoadAd as well as ShowAd, so within the interval an interstitial can be neither loaded
// nor shown. The status is the one the last Update worked out.
bool AdsSystem::CanShowAd(AdType type, const std::optional<std::string>& id) {
  return m_status == SystemStatus::Available && IntervalHasPassed(type) && m_adsService && m_adsService->IsAdReady(id);
}

std::shared_ptr<IAdView> AdsSystem::GetAdInstance(const std::string& id, AdType type) {
  if (!m_adsService) return nullptr;
  std::shared_ptr<IAdView> view = m_adsService->GetAd(id, type);
  if (!view) return nullptr;
  // The view gets a weak reference and so does not keep the system alive. The system itself must
  // be owned by a shared_ptr, or weak_from_this gives an empty one.
  view->SetEventListener(std::weak_ptr<IAdEventListener>(weak_from_this()));
  // A view that the service hands out again is listed once, so the single erase in CloseAd removes
  // it fully. Until then this list shares ownership of the view.
  if (std::find(m_adInstances.begin(), m_adInstances.end(), view) == m_adInstances.end()) m_adInstances.push_back(view);
  return view;
}

// Refusals reach the listeners as OnAdLoaded before this returns, while the outcome of a started
// load comes from a later Update.
void AdsSystem::LoadAd(const std::shared_ptr<IAdView>& view, AdsContext context) {
  if (!view) {
    Log::Error(this, kNoView);
    Listeners().Dispatch<&IAdsSystemListener::OnAdLoaded>(AdsOperationResultError::MissingView, std::string(kNoView),
                                                          std::shared_ptr<IAdView>(), context);
    return;
  }
  if (!CanShowAd(view->Type(), view->AdId())) {
    Log::Error(this, kNotReady);
    Listeners().Dispatch<&IAdsSystemListener::OnAdLoaded>(AdsOperationResultError::Error, std::string(kNotReady), view, context);
    return;
  }
  if (view->IsLoaded()) {
    Log::Warn(this, kAlreadyLoaded);
    Listeners().Dispatch<&IAdsSystemListener::OnAdLoaded>(AdsOperationResultError::Error, std::string(kAlreadyLoaded), view,
                                                          context);
    return;
  }
  Listeners().Dispatch<&IAdsSystemListener::OnBeforeAdLoaded>(view, context);
  view->Initialise();
  std::shared_ptr<LoadAdOperationCancellable> operation = m_adsService->LoadAdAsync(view);
  if (!operation) {
    Log::Error(this, kNoOperation);
    Listeners().Dispatch<&IAdsSystemListener::OnAdLoaded>(AdsOperationResultError::Error, std::string(kNoOperation), view,
                                                          context);
    return;
  }
  // Listed before it starts, so a load that ends at once is still found by the next Update, and a
  // CloseAd during the start can cancel it.
  m_pendingLoads.push_back({operation, context});
  operation->Start();
}

void AdsSystem::ShowAd(const std::shared_ptr<IAdView>& view, AdsContext context) {
  // A refusal here is silent, with no log and no listener call, unlike one in LoadAd.
  if (!view || !CanShowAd(view->Type(), view->AdId())) return;
  if (view->IsLoaded()) {
    // Taken when the system asks the view to show, not when the network reports the display.
    if (view->Type() == AdType::Interstitial) m_lastInterstitialTime = m_clock();
    Log::Debug(this, "Showing Ad [Id: " + view->AdId() + "]");
    view->Show();
    return;
  }
  Log::Debug(this, "Attempted to Show Ad that is not loaded [AdUnitId:" + view->AdId() + "][Instance Id:" +
                       view->InstanceId() + ". Loading first...");
  // Only starts the load; ShowAd has to be called again once OnAdLoaded reports success.
  LoadAd(view, context);
}

void AdsSystem::ApplySettings(const AdsSystemSettings& settings) {
  // Applies to a wait already running, because only the time of the last interstitial is stored:
  // going from 60 to 30 halves what that wait requires.
  m_interstitialInterval = settings.MinInterstitialDisplayIntervalInSeconds;
  if (m_adsService)
    m_adsService->SetPrivacyInfo(settings.UserAge, settings.HasUserGivenConsent);
  else
    Log::Error(this, "No Ads Service available to apply settings to");
}

// Finds views handed out by GetAdInstance and not yet closed; null for other ids.
std::shared_ptr<IAdView> AdsSystem::FindInstance(const std::string& instanceId) const {
  auto found = std::find_if(m_adInstances.begin(), m_adInstances.end(),
                            [&](const std::shared_ptr<IAdView>& view) { return view->InstanceId() == instanceId; });
  return found == m_adInstances.end() ? nullptr : *found;
}

void AdsSystem::AdShown(const std::string& instanceId, AdsContext context, bool success, const std::string& error) {
  if (success)
    Log::Debug(this, "Ad Shown with instance Id = " + instanceId);
  else
    Log::Error(this, "Ad FAILED to Show. InstanceId = " + instanceId + ", Error = " + error);
  Listeners().Dispatch<&IAdsSystemListener::OnAdShown>(instanceId, context, success, error);
}

void AdsSystem::ClickAd(const std::string& instanceId, AdsContext context, const std::string& link) {
  if (!FindInstance(instanceId)) {
    Log::Error(this, "Attempted to Click Ad with no associated ad instance found [Instance Id:" + instanceId);
    return;
  }
  // An ad's link leaves the game only for a web page: never a script, an intent or a custom scheme.
  if (!link.empty()) {
    if (IsWebLink(link))
      Platform::Application::OpenURL(link);
    else
      Log::Warn(this, "Ad link is not a web address and was not opened [Instance Id:" + instanceId + "]");
  }
  Log::Debug(this, "Ad Clicked with instance Id: " + instanceId + ", link: " + link);
  // Also reached when the link was empty or refused, since the listeners are told of the click
  // itself.
  Listeners().Dispatch<&IAdsSystemListener::OnAdClicked>(instanceId, context);
}

void AdsSystem::CloseAd(const std::string& instanceId, AdsContext context) {
  auto position = std::find_if(m_adInstances.begin(), m_adInstances.end(),
                               [&](const std::shared_ptr<IAdView>& view) { return view->InstanceId() == instanceId; });
  if (position == m_adInstances.end()) {
    Log::Error(this, "Attempted to Remove Ad with no associated ad instance found [Instance Id:" + instanceId);
    return;
  }
  Log::Debug(this, "Closing Ad with instance Id: " + instanceId);
  // The entry stays: its cancelled result still reaches the listeners in a later update.
  auto pending = std::find_if(m_pendingLoads.begin(), m_pendingLoads.end(), [&](const LoadAdOperationInstance& entry) {
    return entry.Operation->AdView() && entry.Operation->AdView()->InstanceId() == instanceId;
  });
  if (pending != m_pendingLoads.end()) pending->Operation->Cancel();
  // This copy keeps the view alive after the erase. The view leaves the list before Hide, so a
  // second CloseAd for the same id set off by Hide finds nothing and stops at the error above.
  std::shared_ptr<IAdView> view = *position;
  m_adInstances.erase(position);
  view->Hide();
  Listeners().Dispatch<&IAdsSystemListener::OnAdClosed>(instanceId, context);
}

void AdsSystem::RewardAd(const std::string& instanceId, AdsContext context, const AdReward& reward) {
  std::shared_ptr<IAdView> view = FindInstance(instanceId);
  // The reward has to arrive before CloseAd, which takes the view off the list; after that it is
  // refused.
  if (!view || view->Type() != AdType::Rewarded) {
    Log::Error(this, "Attempted to Reward Ad with no associated rewarded ad instance found [Instance Id:" + instanceId);
    return;
  }
  Log::Debug(this, "Ad Rewarded with instance Id: " + instanceId + ", reward: " + reward.Name + " x" +
                       std::to_string(reward.Amount));
  Listeners().Dispatch<&IAdsSystemListener::OnAdRewarded>(instanceId, context, reward);
}

// --- remote configuration ------------------------------------------------------------------

void AdsSystem::OnStatusChanged(SystemStatus newStatus) {
  // When remote configuration goes away the last config is kept, but the next Update turns ads
  // unavailable. Each report that it is available starts a new fetch.
  m_remoteConfigReady = newStatus == SystemStatus::Available;
  if (m_remoteConfigReady) StartConfigFetch();
}

void AdsSystem::OnRemoteConfigRefreshed(bool successful) {
  if (successful) StartConfigFetch();
}

void AdsSystem::OnGetEntry(const void* context, bool successful, const std::optional<RemoteConfig::RemoteConfigEntries>& values) {
  // The context is only compared as an address with the sources still listed and is not
  // dereferenced, so answers to other callers' lookups fall through here.
  auto found = std::find_if(m_fetchSources.begin(), m_fetchSources.end(),
                            [&](const std::shared_ptr<FetchSource>& source) { return source.get() == context; });
  if (found == m_fetchSources.end()) return;
  std::shared_ptr<FetchSource> source = *found;
  m_fetchSources.erase(found);
  source->TrySetResult(AdsConfigEntryResult{successful, values});
}

void AdsSystem::StartConfigFetch() {
  if (!m_remoteConfig) return;
  // A newer fetch replaces the running one, whose token then cancels the source it waits on.
  if (m_runningFetch) m_runningFetch->Cancel();
  std::weak_ptr<AdsSystem> weak = weak_from_this();
  m_runningFetch = Retry::RetryRunner::Start<bool>(
      [weak](RetryContext context, CancellationToken token) { return FetchAttemptAsync(weak, context, token); },
      m_fetchRetryPolicy);
}

// One attempt: the address of a new source serves as the lookup's context, and the coroutine
// sleeps until OnGetEntry or a cancellation completes that source. Completed ends the fetch, Retry
// asks for another attempt, and FailFast ends it with an exception.
Task<RetryOutcome<bool>> AdsSystem::FetchAttemptAsync(std::weak_ptr<AdsSystem> weak, RetryContext context,
                                                      CancellationToken token) {
  token.ThrowIfCancellationRequested();
  // Keeps the rest of the attempt from running inside TrySetResult, that is, in the middle of
  // OnGetEntry.
  std::shared_ptr<FetchSource> source = std::make_shared<FetchSource>(TaskCreationOptions::RunContinuationsAsynchronously);
  {
    // The strong reference ends with this block, so the sleeping attempt holds only the weak one.
    std::shared_ptr<AdsSystem> self = weak.lock();
    if (!self || !self->m_remoteConfig) throw OperationCanceledException();
    // Cancelled sources stay listed until they are swept out here.
    std::erase_if(self->m_fetchSources, [](const std::shared_ptr<FetchSource>& old) { return old->Task().IsCompleted(); });
    // Must come before the lookup: while remote configuration is unavailable the answer comes at
    // once, and OnGetEntry would not find an unlisted source.
    self->m_fetchSources.push_back(source);
    self->m_remoteConfig->GetEntryAsync(source.get(), kAdConfigKey);
  }
  CancellationTokenRegistration registration = token.Register([source] { source->TrySetCanceled(); });
  const AdsConfigEntryResult answer = co_await source->Task();
  registration.Dispose();

  // Locked again because the system may have gone during the wait.
  std::shared_ptr<AdsSystem> self = weak.lock();
  if (!self) throw OperationCanceledException();
  // With three attempts, a failure in the first two asks for a retry and one in the third ends the
  // fetch with the given text.
  auto failed = [&](const char* lastText) {
    if (context.IsLastAttempt()) return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Exception(lastText)));
    return RetryOutcome<bool>::Retry();
  };
  if (!answer.Successful || !answer.Values || answer.Values->empty()) {
    Log::Debug(self.get(), "Ads Remote Config 'Ad_Config' fetch failed from IRemoteConfigSystem");
    co_return failed("Ads remote config failed after maximum retries.");
  }
  auto entry = std::find_if(answer.Values->begin(), answer.Values->end(),
                            [](const RemoteConfig::RemoteConfigEntry& value) { return value.Key() == kAdConfigKey; });
  if (entry == answer.Values->end()) co_return failed("Ads config entry not found after maximum retries.");
  std::string text;
  if (!entry->TryGetString(text, std::string()) || text.empty())
    co_return failed("Ads config payload was invalid after maximum retries.");
  // Malformed text throws before the assignment, so the earlier config stays, and the exception
  // leaves the attempt without going through the retry choice above.
  self->m_adsConfig = AdsConfig::FromJson(text);
  co_return RetryOutcome<bool>::Completed(self->m_adsConfig != nullptr);
}

}  // namespace Quillarc::Framework::Systems::Ads
