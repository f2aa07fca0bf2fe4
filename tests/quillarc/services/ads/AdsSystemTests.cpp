/*
 * Tests the ads system over a fake ads service and a real remote configuration system that reads
 * from a scripted source. The usual path is to start both systems, take a view, ask for it to be
 * loaded or shown, finish the fake load by hand and step until the result reaches the listener.
 * Results of loads are polled in the system's update, so frames alone do not deliver them. Manual
 * timers drive the retry waits, and a separate count of seconds drives the interstitial interval.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Application.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/ads/AdsSystem.hpp"
#include "quillarc/services/ads/FakeAdsService.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/remoteconfig/ScriptedRemoteConfigService.hpp"

using namespace Quillarc::Framework::Systems::Ads;
using AdsTests::FakeAdsService;
using AdsTests::FakeAdView;
using Quillarc::Framework::Systems::SystemStatus;
using Quillarc::Framework::Systems::RemoteConfig::RemoteConfigSystem;
using ServicesTests::ScriptedRemoteConfigService;

namespace {

// One reported load result. The shared pointer keeps the view alive for later comparison, while
// the context is only the address the caller passed in.
struct Loaded {
  AdsOperationResultError error;
  std::string message;
  std::shared_ptr<IAdView> view;
  AdsContext context;
};

// Keeps each kind of event in its own list, so order can be checked within a kind but not between
// kinds.
class Recorder : public IAdsSystemListener {
 public:
  void OnStatusChanged(SystemStatus status) override { statuses.push_back(status); }
  void OnBeforeAdLoaded(const std::shared_ptr<IAdView>& view, AdsContext) override { before.push_back(view); }
  void OnAdLoaded(AdsOperationResultError error, const std::string& message, const std::shared_ptr<IAdView>& view,
                  AdsContext context) override {
    loaded.push_back({error, message, view, context});
  }
  // The outcome is folded into the text, giving the id followed by " ok" or " failed"; the message
  // is dropped.
  void OnAdShown(const std::string& id, AdsContext, bool success, const std::string&) override {
    shown.push_back(id + (success ? " ok" : " failed"));
  }
  void OnAdClicked(const std::string& id, AdsContext) override { clicked.push_back(id); }
  void OnAdClosed(const std::string& id, AdsContext) override { closed.push_back(id); }
  void OnAdRewarded(const std::string& id, AdsContext, const AdReward& reward) override {
    rewarded.push_back(id + " " + reward.Name + " " + std::to_string(reward.Amount));
  }
  std::vector<SystemStatus> statuses;
  std::vector<std::shared_ptr<IAdView>> before;
  std::vector<Loaded> loaded;
  std::vector<std::string> shown, clicked, closed, rewarded;
};

// Holds both systems and steps them by hand, as no root runs here. Nothing is initialised by the
// constructor, so a test can try the start-up order itself or call Start.
class AdsSystemTest : public ::testing::Test, public ServicesTests::ServicesFixture {
 protected:
  // Frames for one read of the remote configuration to reach the fetch: the read's
  // operations and the fetch's own wait each resume in a later frame.
  static constexpr int kRoundTrip = 8;

  AdsSystemTest() : m_timers(timers) {}
  // Lets every read and fetch still waiting end inside the engine's frames.
  ~AdsSystemTest() override {
    for (auto& read : host->made) read->Release();
    // There is no fetch when a test never initialised this system, hence the check.
    if (auto fetch = system->RunningConfigFetch()) fetch->Cancel();
    for (auto& load : ads->loads) load->Cancel();
    Step(kRoundTrip);
    // Frames run above may have begun another read, so the reads are released a second time and
    // stepped to their end.
    for (auto& read : host->made) read->Release();
    Step(kRoundTrip);
  }

  // The remote configuration, then the ads system over the fake service; stepped until both
  // are available.
  void Start(bool withConfig = true) {
    if (withConfig) host->Set("Ad_Config", R"({"isAdsEnabled":true})");
    AddProvider({host});
    AddProvider({ads});
    // The remote configuration has to be initialised and registered before the ads system, whose
    // Initialise fails when it cannot find it.
    ASSERT_TRUE(remoteConfig->Initialise(providers, systems));
    systems.RegisterSystem(remoteConfig);
    ASSERT_TRUE(system->Initialise(providers, systems));
    systems.RegisterSystem(system);
    // Attached before the steps, so that status changes made during them are recorded.
    system->AddListener(&listener);
    Step(kRoundTrip);
  }
  // Each round updates the remote configuration, then the ads system, and ticks the engine last. A
  // load that finishes in the frame is therefore reported by the next round and not by the same
  // one.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      remoteConfig->Update();
      system->Update();
      Frame();
    }
  }
  // Lets the fetch's retry waits pass.
  void Wait(int milliseconds) {
    // The timers move before the frames, so a retry whose wait has just ended runs within this
    // call.
    timers.Advance(std::chrono::milliseconds(milliseconds));
    Step(kRoundTrip);
  }
  // Frames until the fake load has finished (its result is taken on the main thread).
  void Settle(const std::shared_ptr<AdsTests::FakeLoadOperation>& load) {
    // Ticks the engine without updating the ads system, so a finished load stays unreported until
    // the test updates it. The limit of 10 frames keeps a load that never ends from hanging the
    // test.
    for (int i = 0; i < 10 && load->Status() == Quillarc::Framework::AsyncOperationStatus::InProgress; ++i) Frame();
  }
  // Replaces the stored text and tells the system directly that a refresh succeeded, then gives
  // the fetch enough frames for one read. Later attempts also need Wait, because they stand behind
  // a timer.
  void SetConfig(const std::string& text) {
    host->entries.clear();
    host->Set("Ad_Config", text);
    system->OnRemoteConfigRefreshed(true);
    Step(kRoundTrip);
  }

  Quillarc::Framework::ManualTimerService timers;
  Quillarc::Framework::TimerServiceScope m_timers;
  // Seconds read by the system through the lambda below; adding to it takes effect at the system's
  // next look at the clock.
  std::int64_t now = 1'700'000'000;
  std::shared_ptr<ScriptedRemoteConfigService> host = std::make_shared<ScriptedRemoteConfigService>("Host");
  std::shared_ptr<RemoteConfigSystem> remoteConfig = std::make_shared<RemoteConfigSystem>();
  std::shared_ptr<FakeAdsService> ads = std::make_shared<FakeAdsService>();
  std::shared_ptr<AdsSystem> system = std::make_shared<AdsSystem>([this] { return now; });
  Recorder listener;
};

TEST_F(AdsSystemTest, InitialiseNeedsAnAdsServiceAndTheRemoteConfiguration) {
  // The same object is tried three times with one more requirement met each time, so each refusal
  // has a single cause. It also shows that a failed Initialise can be repeated.
  auto lonely = std::make_shared<AdsSystem>();
  EXPECT_FALSE(lonely->Initialise(providers, systems)) << "no ads service";
  AddProvider({ads});
  EXPECT_FALSE(lonely->Initialise(providers, systems)) << "no remote configuration system";
  AddProvider({host});
  ASSERT_TRUE(remoteConfig->Initialise(providers, systems));
  systems.RegisterSystem(remoteConfig);
  EXPECT_TRUE(lonely->Initialise(providers, systems));
  ASSERT_NE(lonely->Config(), nullptr);
  EXPECT_TRUE(lonely->Config()->isAdsEnabled) << "a configuration the system makes starts enabled";
  EXPECT_EQ(lonely->Name(), "AdSystem");
  // Initialise alone does not make the system available; no update has run yet.
  EXPECT_EQ(lonely->Status(), SystemStatus::Unavailable);
}

TEST_F(AdsSystemTest, AvailableOnceTheServiceAndRemoteConfigurationAreAndFollowsTheSwitch) {
  // Set before the start, so the configuration is fetched while the service is still down and only
  // the service is left to wait for.
  ads->status = Quillarc::Framework::Services::ServiceStatus::Unavailable;
  Start();
  EXPECT_EQ(system->Status(), SystemStatus::Unavailable) << "the service is not available";
  ads->status = Quillarc::Framework::Services::ServiceStatus::Available;
  // A plain field was changed and nobody was notified, so the system must look at the service's
  // status in its update.
  Step();
  EXPECT_EQ(system->Status(), SystemStatus::Available);

  auto view = system->GetAdInstance("inter", AdType::Interstitial);
  // Left unfinished on purpose: the first row below switches ads off and has to cancel it.
  system->LoadAd(view, this);
  ASSERT_EQ(ads->loads.size(), 1u);
  struct Case {
    const char* text;
    SystemStatus status;
  } cases[] = {{R"({"isAdsEnabled":false})", SystemStatus::Unavailable},
               {R"({"isAdsEnabled":true,"other":1})", SystemStatus::Available},
               {"{}", SystemStatus::Unavailable},
               {R"({"isAdsEnabled":true})", SystemStatus::Available},
               {"null", SystemStatus::Unavailable},
               {R"({"IsAdsEnabled":true})", SystemStatus::Unavailable}};
  for (const Case& c : cases) {
    SetConfig(c.text);
    EXPECT_EQ(system->Status(), c.status) << c.text;
    EXPECT_EQ(listener.statuses.back(), c.status) << c.text;
  }
  EXPECT_EQ(ads->loads[0]->Status(), Quillarc::Framework::AsyncOperationStatus::Failure) << "cancelled by the switch";
  EXPECT_EQ(system->PendingLoadCount(), 0u);
  EXPECT_TRUE(listener.loaded.empty()) << "pending loads are cancelled silently";
  ads->status = Quillarc::Framework::Services::ServiceStatus::Unavailable;
  // The switch is on again but the service is down, which shows that both are needed.
  SetConfig(R"({"isAdsEnabled":true})");
  EXPECT_EQ(system->Status(), SystemStatus::Unavailable) << "the service went away";
}

TEST_F(AdsSystemTest, AnUnreadableConfigurationKeepsThePreviousOneAfterThreeAttempts) {
  Start();
  // Off differs from the enabled default, so the checks below can tell a kept configuration from
  // one made afresh.
  SetConfig(R"({"isAdsEnabled":false})");
  ASSERT_EQ(system->Status(), SystemStatus::Unavailable);
  // Earlier fetches have been counted already, so only the difference is compared.
  const int readsBefore = host->reads;
  SetConfig("");
  // The first attempt reads during SetConfig; the waits of 200 ms and then 480 ms let the second
  // and third follow, which gives 3 reads.
  Wait(200);
  Wait(480);
  EXPECT_EQ(host->reads - readsBefore, 3) << "each attempt asks again";
  EXPECT_EQ(system->RunningConfigFetch()->Status(), Quillarc::Framework::Retry::RetryStatus::Failed);
  ASSERT_NE(system->Config(), nullptr);
  EXPECT_FALSE(system->Config()->isAdsEnabled);
  SetConfig(R"({"isAdsEnabled":"yes")");  // not JSON: the run fails at once
  EXPECT_EQ(system->RunningConfigFetch()->Status(), Quillarc::Framework::Retry::RetryStatus::Failed);
  EXPECT_FALSE(system->Config()->isAdsEnabled);
  // Valid JSON with a value of the wrong type also fails without any wait being passed, and the
  // previous configuration stays.
  SetConfig(R"({"isAdsEnabled":"yes"})");
  EXPECT_EQ(system->RunningConfigFetch()->Status(), Quillarc::Framework::Retry::RetryStatus::Failed);
  ASSERT_NE(system->Config(), nullptr);
  // SetConfig would store an entry, so the refresh is announced by hand here. A missing entry is
  // tried again, hence the same two waits.
  host->entries.clear();  // no entry at all
  system->OnRemoteConfigRefreshed(true);
  Step(kRoundTrip);
  Wait(200);
  Wait(480);
  EXPECT_EQ(system->RunningConfigFetch()->Status(), Quillarc::Framework::Retry::RetryStatus::Failed);
  EXPECT_EQ(system->Status(), SystemStatus::Unavailable);
}

TEST_F(AdsSystemTest, AnotherReadersAnswerDoesNotCompleteTheFetch) {
  // Set before the start, so the very first read gets no answer and its fetch stays running.
  host->hang = true;
  Start();
  auto fetch = system->RunningConfigFetch();
  ASSERT_NE(fetch, nullptr);
  // An address the fetch did not pass as its context, which marks the answer as belonging to
  // another reader.
  static const int other = 0;
  // Accepting this answer would switch ads off, as an object without the key counts as disabled.
  // The configuration staying enabled therefore proves that it was ignored.
  system->OnGetEntry(&other, true, Quillarc::Framework::Systems::RemoteConfig::RemoteConfigEntries{{"Ad_Config", "{}"}});
  Step(2);
  EXPECT_EQ(fetch->Status(), Quillarc::Framework::Retry::RetryStatus::Running);
  EXPECT_TRUE(system->Config()->isAdsEnabled);
}

// A fetch whose read never answers ends with the system's shutdown: it held the system and
// itself alive for good once nothing stepped it any more.
TEST_F(AdsSystemTest, ShutdownEndsAFetchStillWaitingForItsRead) {
  host->hang = true;
  Start();
  // The test keeps its own pointer, so the status can still be read after the shutdown.
  auto fetch = system->RunningConfigFetch();
  ASSERT_NE(fetch, nullptr);
  Step(2);
  ASSERT_EQ(fetch->Status(), Quillarc::Framework::Retry::RetryStatus::Running);
  system->Shutdown();
  // The cancelled fetch gets frames in which to end.
  Step(kRoundTrip);
  EXPECT_EQ(fetch->Status(), Quillarc::Framework::Retry::RetryStatus::Cancelled);
}

TEST_F(AdsSystemTest, ALoadIsReportedInTheFirstUpdateAfterItFinishedWithTheCallersContext) {
  Start();
  auto view = system->GetAdInstance("rewarded", AdType::Rewarded);
  int context = 0;
  // The address of a local serves as a unique context; it is compared below and not read through.
  system->LoadAd(view, &context);
  ASSERT_EQ(listener.before.size(), 1u);
  // The views come from the fake service, which is what makes this cast valid.
  auto* fake = static_cast<FakeAdView*>(view.get());
  EXPECT_EQ(fake->initialised, 1) << "the system attaches the view before loading";
  EXPECT_EQ(system->PendingLoadCount(), 1u);
  ads->loads[0]->Succeed();
  // Frames finish the load but the system is not updated, so the listener has nothing to record
  // yet.
  Settle(ads->loads[0]);
  EXPECT_TRUE(listener.loaded.empty()) << "read by polling in the system's update";
  system->Update();
  ASSERT_EQ(listener.loaded.size(), 1u);
  EXPECT_EQ(listener.loaded[0].error, AdsOperationResultError::None);
  EXPECT_EQ(listener.loaded[0].message, "");
  EXPECT_EQ(listener.loaded[0].view, view);
  EXPECT_EQ(listener.loaded[0].context, &context);
  EXPECT_EQ(system->PendingLoadCount(), 0u);
}

TEST_F(AdsSystemTest, RefusedLoadsAreReportedAtOnce) {
  Start();
  auto loadedView = system->GetAdInstance("a", AdType::Banner);
  static_cast<FakeAdView*>(loadedView.get())->loaded = true;
  // The order of the rows matters: the last two switch the fake's settings off and nothing turns
  // them back on. In the final row both are off and the message is about readiness, so that check
  // comes before the attempt to make a load.
  struct Case {
    const char* what;
    std::function<std::shared_ptr<IAdView>()> prepare;
    AdsOperationResultError error;
    const char* message;
  } cases[] = {
      {"no view", [] { return std::shared_ptr<IAdView>(); }, AdsOperationResultError::MissingView,
       "No IAdView instance provided to load ad"},
      {"already loaded", [&] { return loadedView; }, AdsOperationResultError::Error, "Attempted to load an already loaded Ad"},
      {"no operation",
       [&] {
         ads->makesLoads = false;
         return system->GetAdInstance("b", AdType::Banner);
       },
       AdsOperationResultError::Error, "Failed to create LoadAdOperationCancellable"},
      {"not ready",
       [&] {
         ads->ready = false;
         return system->GetAdInstance("c", AdType::Banner);
       },
       AdsOperationResultError::Error, "Ad System not ready to show ad"},
  };
  for (const Case& c : cases) {
    listener.loaded.clear();
    std::shared_ptr<IAdView> view = c.prepare();
    // No step follows, so the report has to arrive within the call itself.
    system->LoadAd(view, this);
    ASSERT_EQ(listener.loaded.size(), 1u) << c.what;
    EXPECT_EQ(listener.loaded[0].error, c.error) << c.what;
    EXPECT_EQ(listener.loaded[0].message, c.message) << c.what;
    // The report carries the view that was passed in, which is null in the first row.
    EXPECT_EQ(listener.loaded[0].view, view) << c.what;
  }
  EXPECT_EQ(system->PendingLoadCount(), 0u);
}

TEST_F(AdsSystemTest, InterstitialsKeepTheirIntervalOtherKindsDoNot) {
  Start();
  // A preloaded view can be shown at once, without the load that ShowAd would otherwise start.
  auto first = ads->Preload("inter", AdType::Interstitial);
  auto view = system->GetAdInstance("inter", AdType::Interstitial);
  ASSERT_EQ(view, first);
  system->ShowAd(view, this);
  EXPECT_EQ(first->shown, 1);
  // Marked as loaded again, so that only the interval can hold back the next showing.
  first->loaded = true;
  // 599 seconds after the first showing is one second short of the default 600.
  now += 599;
  EXPECT_FALSE(system->CanShowAd(AdType::Interstitial, std::string("inter")));
  system->ShowAd(view, this);
  EXPECT_EQ(first->shown, 1) << "within 600 s nothing shows";
  // The view is marked loaded, yet the message is about readiness: the interval is checked before
  // the test for an already loaded view.
  system->LoadAd(view, this);
  EXPECT_EQ(listener.loaded.back().message, "Ad System not ready to show ad") << "the interval blocks loading too";
  EXPECT_TRUE(system->CanShowAd(AdType::Banner, std::string("banner")));
  EXPECT_TRUE(system->CanShowAd(AdType::Rewarded, std::string("rewarded")));
  // 599 + 1 = 600, so the limit itself is allowed. The refused attempt in between did not restart
  // the count.
  now += 1;
  EXPECT_TRUE(system->CanShowAd(AdType::Interstitial, std::string("inter"))) << "exactly 600 s later";
  system->ShowAd(view, this);
  EXPECT_EQ(first->shown, 2);

  // The interval stays with the system, while the age of 16 and the consent are handed on to the
  // ads service.
  system->ApplySettings(AdsSystemSettings(30, 16, true));
  EXPECT_EQ(system->InterstitialIntervalSeconds(), 30);
  ASSERT_EQ(ads->privacy.size(), 1u);
  EXPECT_EQ(ads->privacy[0], (std::pair<int, bool>{16, true}));
  // Counted from the second showing: 30 seconds have passed and the new interval is 30.
  now += 30;
  EXPECT_TRUE(system->CanShowAd(AdType::Interstitial, std::string("inter")));
}

TEST_F(AdsSystemTest, SettingsDefaults) {
  // A default-made object and Default() must agree, so both are checked against the same three
  // values.
  const AdsSystemSettings made;
  EXPECT_EQ(made.MinInterstitialDisplayIntervalInSeconds, 600);
  EXPECT_EQ(made.UserAge, 13);
  EXPECT_FALSE(made.HasUserGivenConsent);
  EXPECT_EQ(AdsSystemSettings::Default().MinInterstitialDisplayIntervalInSeconds, 600);
  EXPECT_EQ(AdsSystemSettings::Default().UserAge, 13);
  EXPECT_FALSE(AdsSystemSettings::Default().HasUserGivenConsent);
}

TEST_F(AdsSystemTest, ShowingAViewThatIsNotLoadedLoadsItFirst) {
  Start();
  auto view = system->GetAdInstance("rewarded", AdType::Rewarded);
  auto* fake = static_cast<FakeAdView*>(view.get());
  // This call only starts a load. The finished load does not show the ad by itself, so the caller
  // has to ask again, as happens further down.
  system->ShowAd(view, this);
  EXPECT_EQ(fake->shown, 0);
  ASSERT_EQ(ads->loads.size(), 1u);
  ads->loads[0]->Succeed();
  Settle(ads->loads[0]);
  Step();
  ASSERT_EQ(listener.loaded.size(), 1u);
  EXPECT_EQ(listener.loaded[0].error, AdsOperationResultError::None);
  system->ShowAd(view, this);
  EXPECT_EQ(fake->shown, 1);
  // Still one load: the second request found the view loaded and showed it.
  EXPECT_EQ(ads->loads.size(), 1u);
}

TEST_F(AdsSystemTest, ClosingAViewCancelsItsLoadAndHidesIt) {
  Start();
  auto view = system->GetAdInstance("banner", AdType::Banner);
  system->LoadAd(view, this);
  // Closing reports, hides the view and takes it off the list within the call; the cancelled load
  // ends later, in the frames below.
  system->CloseAd(view->InstanceId(), this);
  EXPECT_EQ(listener.closed, (std::vector<std::string>{view->InstanceId()})) << "at once";
  EXPECT_EQ(static_cast<FakeAdView*>(view.get())->hidden, 1);
  EXPECT_TRUE(system->AdInstances().empty());
  EXPECT_TRUE(listener.loaded.empty());
  Settle(ads->loads[0]);
  Step();
  // Unlike the switch and the shutdown, which cancel pending loads silently, closing a view leaves
  // its load to be reported as an error.
  ASSERT_EQ(listener.loaded.size(), 1u) << "the cancelled load still reports";
  EXPECT_EQ(listener.loaded[0].error, AdsOperationResultError::Error);

  system->CloseAd("nobody", this);
  EXPECT_EQ(listener.closed.size(), 1u) << "an id no handed-out view has dispatches nothing";
}

TEST_F(AdsSystemTest, ClicksOpenOnlyWebLinksAndAreReportedEitherWay) {
  Start();
  auto view = system->GetAdInstance("inter", AdType::Interstitial);
  // The list of opened links belongs to the application and not to the fixture, so the count
  // starts from what is already there.
  const std::size_t openedBefore = Platform::Application::openedUrls().size();
  // Only http and https links open, and the scheme is matched without regard to case, as the HTTP
  // row shows.
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"https://ads.example/offer?id=1", true}, {"HTTP://ads.example/", true}, {"", false},
               {"javascript:alert(1)", false},          {"intent://scan#Intent;end", false}, {"file:///data/app", false},
               {"aerorig://hub", false}};
  std::size_t expectedOpened = openedBefore;
  for (const Case& c : cases) {
    const std::size_t clicks = listener.clicked.size();
    system->ClickAd(view->InstanceId(), view.get(), c.link);
    // The click is reported for each row, whether or not its link opens.
    EXPECT_EQ(listener.clicked.size(), clicks + 1) << c.link;
    if (c.opens) ++expectedOpened;
    ASSERT_EQ(Platform::Application::openedUrls().size(), expectedOpened) << c.link;
    if (c.opens) {
      EXPECT_EQ(Platform::Application::openedUrls().back(), c.link);
    }
  }
  // The link alone would open, so it is the unknown id that stops both the report and the opening.
  system->ClickAd("nobody", this, "https://ads.example/");
  EXPECT_EQ(listener.clicked.size(), std::size(cases)) << "a click on a view not handed out is not reported";
  EXPECT_EQ(Platform::Application::openedUrls().size(), expectedOpened);
}

TEST_F(AdsSystemTest, AViewEventReachesTheSystemThroughTheViewsListener) {
  Start();
  // Preloaded first, so that both requests below return this one view instead of making new ones.
  auto preloaded = ads->Preload("rewarded", AdType::Rewarded);
  auto first = system->GetAdInstance("rewarded", AdType::Rewarded);
  auto again = system->GetAdInstance("rewarded", AdType::Rewarded);
  EXPECT_EQ(first, again);
  EXPECT_EQ(system->AdInstances().size(), 1u) << "a preloaded view is listed once";
  // Views report through this listener, and the calls below take the path a real view event would.
  auto events = first->EventListener();
  ASSERT_NE(events, nullptr);
  events->AdShown(first->InstanceId(), first.get(), false, "no fill");
  events->AdShown(first->InstanceId(), first.get(), true, "");
  events->RewardAd(first->InstanceId(), first.get(), AdReward{"Gems", 5});
  EXPECT_EQ(listener.shown, (std::vector<std::string>{first->InstanceId() + " failed", first->InstanceId() + " ok"}));
  EXPECT_EQ(listener.rewarded, (std::vector<std::string>{first->InstanceId() + " Gems 5"}));

  auto banner = system->GetAdInstance("banner", AdType::Banner);
  // The reward names a banner, so the system must check the kind of the view behind the id and not
  // just that the id is known.
  events->RewardAd(banner->InstanceId(), banner.get(), AdReward{"Gems", 5});
  events->RewardAd("nobody", nullptr, AdReward{"Gems", 5});
  EXPECT_EQ(listener.rewarded.size(), 1u) << "only a handed-out rewarded view earns a reward";
}

TEST_F(AdsSystemTest, ShutdownDropsTheConfigurationAndCancelsLoadsSilently) {
  Start();
  auto view = system->GetAdInstance("banner", AdType::Banner);
  system->LoadAd(view, this);
  // The load is still pending here, so the shutdown has to cancel it.
  system->Shutdown();
  EXPECT_EQ(system->Config(), nullptr);
  EXPECT_EQ(system->PendingLoadCount(), 0u);
  // Gives the cancelled load a frame in which a report could still turn up.
  Frame();
  EXPECT_TRUE(listener.loaded.empty());
  // Shutdown neither closes nor forgets views, so the one handed out is still listed.
  EXPECT_EQ(system->AdInstances().size(), 1u) << "the views are left as they are";
}

}  // namespace
