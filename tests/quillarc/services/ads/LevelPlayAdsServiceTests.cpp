/*
 * Runs the LevelPlay service against a simulated ad network, from initialising through preloading
 * to showing, closing and reloading. Three kinds of time are kept apart: Pass advances the
 * network's timers and then the engine's frames, while the load timeout reads now, which a test
 * moves itself. Make must come before any use of the service, and StartLoaded goes on until the
 * preloading pass is over. Views report to a ViewEvents, and the network keeps the metadata and
 * requests it was sent.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "quillarc/services/ads/FakeAdsService.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsService.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayPrivacy.hpp"

using namespace Quillarc::Framework::Services::Ads;
using Quillarc::Framework::NetworkConnectivityStatus;
using Quillarc::Framework::Services::ServiceStatus;
using Quillarc::Framework::Systems::Ads::AdsOperationResultError;
using Quillarc::Framework::Systems::Ads::AdType;

namespace {

// Hears a view's events as the ads system would.
class ViewEvents : public Quillarc::Framework::Systems::Ads::IAdEventListener {
 public:
  void AdShown(const std::string&, const void*, bool success, const std::string& error) override {
    events.push_back(success ? "shown" : "show failed: " + error);
  }
  void ClickAd(const std::string&, const void*, const std::string& link) override { events.push_back("clicked '" + link + "'"); }
  void CloseAd(const std::string&, const void*) override { events.push_back("closed"); }
  void RewardAd(const std::string&, const void*, const Quillarc::Framework::Systems::Ads::AdReward& reward) override {
    events.push_back("rewarded " + reward.Name + " " + std::to_string(reward.Amount));
  }
  std::vector<std::string> events;
};

class LevelPlayTest : public ::testing::Test {
 protected:
  LevelPlayTest() : m_timers(timers) {
    Platform::Console::SetEcho(false);
    engine->Boot();
    config->AppKeyIdAndroid = "app-key";
    // Four Android units in total, which is why the tests wait four turns for a preloading pass;
    // the iOS unit below is there to show that it is not read.
    config->PreLoadAdsConfig.AndroidInterstitialAdUnitIds = {"inter-1", "inter-2"};
    config->PreLoadAdsConfig.AndroidRewardedAdUnitIds = {"rewarded-1"};
    config->PreLoadAdsConfig.AndroidBannerAdUnitIds = {"banner-1"};
    config->PreLoadAdsConfig.IOSBannerAdUnitIds = {"ios-banner"};
  }
  // The service goes first, as at quit; what it left waiting ends inside the engine's frames.
  ~LevelPlayTest() override {
    // Pass skips the service once it is reset, so this last stretch runs timers and frames alone,
    // while the engine and the timers still exist.
    if (service) service->Shutdown();
    service.reset();
    Pass(20'000, 10);
  }

  // The closures read the fixture's fields at each call, so a test may change network, region or
  // now after the service is made.
  void Make(bool withConfig = true) {
    service = std::make_shared<LevelPlayAdsService>(
        nullptr, withConfig ? config : nullptr, [this] { return network; }, sdk, [this] { return region; },
        [this] { return now; });
  }
  // Time passes: the network's timers fire, then a few frames drain what they posted.
  void Pass(int milliseconds, int frames = 6) {
    // Zero milliseconds runs frames without giving the network time to answer. In each frame the
    // service updates before the engine ticks, and now stays where it was.
    timers.Advance(std::chrono::milliseconds(milliseconds));
    for (int i = 0; i < frames; ++i) {
      if (service) service->Update();
      engine->Tick(1.0f / 60.0f);
    }
  }
  void StartLoaded() {
    Make();
    // A failed ASSERT leaves this helper but not the test that called it, so the first failure
    // reported is the one to read.
    ASSERT_TRUE(service->Initialise());
    Pass(200);   // initialised
    for (int i = 0; i < 4; ++i) Pass(300);  // each unit waits a frame, then its load
    ASSERT_FALSE(service->IsPreloading());
  }

  // The order matters: the scope is built from timers, and both, declared first, are destroyed
  // after the engine and the fixture's hold on the network and the service.
  Quillarc::Framework::ManualTimerService timers;
  Quillarc::Framework::TimerServiceScope m_timers;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::shared_ptr<Platform::Ads::SimulatedAdNetwork> ads = std::make_shared<Platform::Ads::SimulatedAdNetwork>("app-key");
  std::shared_ptr<Platform::Ads::AdMediationSdk> sdk = std::make_shared<Platform::Ads::AdMediationSdk>(ads);
  std::shared_ptr<Quillarc::LevelPlayAdsConfig> config = std::make_shared<Quillarc::LevelPlayAdsConfig>();
  NetworkConnectivityStatus network = NetworkConnectivityStatus::Online;
  std::string region = "US";
  std::int64_t now = 1'700'000'000;
  std::shared_ptr<LevelPlayAdsService> service;
};

TEST(LevelPlayPrivacy, ChildrenAndConsentByRegionAndPlatform) {
  struct Case {
    const char* what;
    // The fourth input is true in the iOS cases. Ages 12 and 13 lie on either side of the child
    // limit, and the platform matters too: at 13 in the US, AppLovin_AgeRestrictedUser is false on
    // Android but true on iOS.
    PrivacyInputs inputs;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {"a child in the US on Android",
       {"US", 1, false, false},
       {{"do_not_sell", "true"}, {"is_child_directed", "true"}, {"AdMob_TFCD", "true"}, {"AdMob_TFUA", "false"},
        {"AppLovin_AgeRestrictedUser", "true"}, {"UnityAds_coppa", "true"}, {"BidMachine_COPPA", "true"},
        {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"}}},
      {"a child in a consent region",
       {"DE", 12, true, false},
       {{"do_not_sell", "false"}, {"AdMob_TFUA", "true"}, {"AdMob_TFCD", "true"}, {"UnityAds_coppa", "false"}}},
      {"a child whose region is unknown",
       {"", 5, false, false},
       {{"AdMob_TFUA", "false"}, {"UnityAds_coppa", "false"}, {"is_deviceid_optout", "true"}}},
      {"a child on iOS outside the US", {"FR", 5, false, true}, {{"AdMob_TFCD", "false"}, {"Mintegral_COPPA", "true"}}},
      {"a teenager on Android",
       {"US", 13, false, false},
       {{"is_child_directed", "false"}, {"Google_Family_Self_Certified_SDKS", "false"}, {"AdMob_TFCD", "false"},
        {"AppLovin_AgeRestrictedUser", "false"}, {"Meta_Mixed_Audience", "false"}, {"HyprMX_ageRestricted", "false"}}},
      {"a teenager on iOS", {"US", 13, false, true}, {{"AppLovin_AgeRestrictedUser", "true"}}},
  };
  for (const Case& c : cases) {
    const auto values = PrivacyMetaData(c.inputs);
    ASSERT_EQ(values.size(), 13u) << c.what;
    EXPECT_EQ(values.front().first, "do_not_sell") << "in the order the networks expect";
    EXPECT_EQ(values.back().first, "BidMachine_COPPA");
    std::map<std::string, std::string> byKey(values.begin(), values.end());
    // A key that is missing reads as an empty text here and so fails the comparison under its own
    // name.
    for (const auto& [key, value] : c.expected) EXPECT_EQ(byKey[key], value) << c.what << ": " << key;
  }
}

TEST_F(LevelPlayTest, WithoutAConfigurationItInitialisesButIsNeverAvailable) {
  Make(false);
  EXPECT_TRUE(service->Initialise());
  Pass(1000);
  EXPECT_EQ(service->Status(), ServiceStatus::Unavailable);
  // With a configuration this call would start the mediation again, as a later test shows; without
  // one it must go no further than sending the settings.
  service->SetPrivacyInfo(20, true);
  Pass(1000);
  EXPECT_EQ(service->UserAge(), 20);
  EXPECT_EQ(ads->MetaData("do_not_sell"), "false") << "the privacy settings are still sent";
  EXPECT_FALSE(sdk->IsInitialised()) << "nothing initialises the mediation";
  EXPECT_EQ(service->Status(), ServiceStatus::Unavailable);
}

TEST_F(LevelPlayTest, InitialisesWithTheApplicationKeyAndPreloadsTheConfiguredUnits) {
  ads->Unit("inter-2").fills = false;
  Make();
  ASSERT_TRUE(service->Initialise());
  EXPECT_EQ(ads->MetaData("do_not_sell"), "true") << "sent with consent false at initialise";
  EXPECT_EQ(ads->MetaData("is_child_directed"), "true") << "the user age starts at 1";
  EXPECT_EQ(service->Status(), ServiceStatus::Unavailable) << "until the mediation reports success";
  Pass(200);
  EXPECT_EQ(service->Status(), ServiceStatus::Available);
  EXPECT_TRUE(service->IsPreloading());
  for (int i = 0; i < 4; ++i) Pass(300);
  EXPECT_FALSE(service->IsPreloading());
  const LoadedAds& loaded = service->Preloaded();
  ASSERT_EQ(loaded.Interstitials.size(), 1u) << "the unit without fill is in no list";
  EXPECT_EQ(loaded.Interstitials[0]->AdId(), "inter-1");
  ASSERT_EQ(loaded.Rewarded.size(), 1u);
  ASSERT_EQ(loaded.Banners.size(), 1u);
  EXPECT_EQ(loaded.Banners[0]->AdId(), "banner-1") << "the iOS units are not read";
  EXPECT_TRUE(loaded.Interstitials[0]->IsPreloaded());

  // A preloaded id is answered by its view, so banner-1 is ready even offline. Without an id, or
  // with one in no list, the network decides: inter-2 got no ad yet is ready online, unknown is
  // not ready offline, and Degraded counts as connected.
  struct Case {
    std::optional<std::string> id;
    NetworkConnectivityStatus status;
    bool ready;
  } cases[] = {{std::nullopt, NetworkConnectivityStatus::Online, true}, {std::string(), NetworkConnectivityStatus::Degraded, true},
               {std::string(), NetworkConnectivityStatus::Offline, false}, {std::string("banner-1"), NetworkConnectivityStatus::Offline, true},
               {std::string("inter-1"), NetworkConnectivityStatus::Online, true}, {std::string("inter-2"), NetworkConnectivityStatus::Online, true},
               {std::string("unknown"), NetworkConnectivityStatus::Offline, false}};
  for (const Case& c : cases) {
    network = c.status;
    EXPECT_EQ(service->IsAdReady(c.id), c.ready) << c.id.value_or("<none>") << " " << Platform::EnumName(c.status);
  }
  network = NetworkConnectivityStatus::Online;
  EXPECT_EQ(service->GetAd("inter-1", AdType::Interstitial), loaded.Interstitials[0]) << "the preloaded view";
  auto fresh = service->GetAd("inter-9", AdType::Interstitial);
  EXPECT_FALSE(fresh->IsPreloaded());
}

TEST_F(LevelPlayTest, AnUnknownKeyFailsToInitialiseUntilPrivacySettingsInitialiseAgain) {
  config->AppKeyIdAndroid = "someone-else";
  Make();
  ASSERT_TRUE(service->Initialise());
  Pass(200);
  EXPECT_EQ(service->Status(), ServiceStatus::Unavailable);
  // The service shares this configuration object and reads the key again when it initialises, so
  // the changed key takes effect without a new service.
  config->AppKeyIdAndroid = "app-key";
  service->SetPrivacyInfo(30, true);
  EXPECT_EQ(ads->MetaData("is_child_directed"), "false");
  Pass(200);
  EXPECT_EQ(service->Status(), ServiceStatus::Available);
}

TEST_F(LevelPlayTest, ALoadThatNeverAnswersTimesOutAfterTenToElevenSeconds) {
  StartLoaded();
  // Ten minutes, far past the timers this test advances, so the network does not answer and the
  // clock alone can end the load.
  ads->Unit("slow").loadMilliseconds = 600'000;
  auto view = service->GetAd("slow", AdType::Interstitial);
  view->Initialise();
  auto load = service->LoadAdAsync(view);
  load->Start();
  now += 10;
  Pass(0);
  EXPECT_EQ(load->Status(), Quillarc::Framework::AsyncOperationStatus::InProgress) << "10 s is not more than 10";
  // One more second crosses the limit, as the clock counts whole seconds; the frames of Pass(0)
  // let the load look at it again.
  now += 1;
  Pass(0);
  ASSERT_EQ(load->Status(), Quillarc::Framework::AsyncOperationStatus::Failure);
  EXPECT_EQ(load->Result()->Error(), AdsOperationResultError::Error);
  EXPECT_EQ(load->Result()->ErrorMessage().value_or(""), "LevelPlayInterstitialAd Load Ad request timed out");

  ads->Unit("empty").fills = false;
  auto empty = service->GetAd("empty", AdType::Rewarded);
  empty->Initialise();
  auto noFill = service->LoadAdAsync(empty);
  noFill->Start();
  Pass(300);
  ASSERT_EQ(noFill->Status(), Quillarc::Framework::AsyncOperationStatus::Failure);
  EXPECT_EQ(noFill->Result()->ErrorMessage().value_or(""), "Failed to load LevelPlayRewardedAd. 509: No fill");

  auto stranger = std::make_shared<AdsTests::FakeAdView>("x", AdType::Banner, false);
  auto wrong = service->LoadAdAsync(stranger);
  wrong->Start();
  Pass(0);
  ASSERT_EQ(wrong->Status(), Quillarc::Framework::AsyncOperationStatus::Failure);
  EXPECT_EQ(wrong->Result()->ErrorMessage().value_or(""), "Provided IAdView object is not a BannerAdView");
}

TEST_F(LevelPlayTest, AClosedPreloadedInterstitialIsLoadedAgainByTheNextPass) {
  StartLoaded();
  auto events = std::make_shared<ViewEvents>();
  auto view = service->Preloaded().Interstitials[0];
  view->SetEventListener(events);
  ASSERT_TRUE(view->IsLoaded());
  view->Show();
  Pass(0);
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown"}));
  EXPECT_TRUE(view->AdInstance()->Click());
  // Five seconds of timers cover the play; a single frame then lets the service notice the closed
  // view and start a pass, which is caught before it finishes.
  Pass(5000, 1);  // the play ends and the viewer closes it
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown", "clicked ''", "closed"}));
  EXPECT_FALSE(view->IsLoaded());
  EXPECT_TRUE(service->IsPreloading()) << "the next frame starts a pass";
  for (int i = 0; i < 4; ++i) Pass(300);
  EXPECT_TRUE(view->IsLoaded()) << "the same view is loaded again";
  // Both units have an ad in this test, so 2 means inter-1 and inter-2; a reloaded view added
  // afresh would make it 3.
  EXPECT_EQ(service->Preloaded().Interstitials.size(), 2u) << "and listed once";
}

TEST_F(LevelPlayTest, ARewardFollowsOnlyTheNetworksCompletion) {
  StartLoaded();
  auto events = std::make_shared<ViewEvents>();
  auto view = service->Preloaded().Rewarded[0];
  view->SetEventListener(events);
  // The viewer stays open after the play, so each close below comes from the test and can be
  // placed before or after the completion.
  ads->Unit("rewarded-1").closesAtEnd = false;
  view->Show();
  Pass(1000);
  EXPECT_TRUE(view->AdInstance()->Close()) << "closed before the end";
  // More than the rest of the play goes by, and still no reward comes for the ad closed after one
  // second.
  Pass(5000);
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown", "closed"}));

  for (int i = 0; i < 4; ++i) Pass(300);
  ASSERT_TRUE(view->IsLoaded());
  events->events.clear();
  // Changed after the load and before the show, so the test also shows that the reward is not
  // fixed when the ad is loaded.
  ads->Unit("rewarded-1").reward = {"Coins", 50};
  view->Show();
  Pass(5000);
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown", "rewarded Coins 50"}));
  view->AdInstance()->Close();
  EXPECT_EQ(events->events.back(), "closed");

  ads->Unit("banner-1").failsToDisplay = true;
  auto banner = service->Preloaded().Banners[0];
  banner->SetEventListener(events);
  banner->Show();
  Pass(0);
  EXPECT_EQ(events->events.back(), "show failed: 511: The ad failed to display");
}

TEST_F(LevelPlayTest, ABannerThePlayerLeavesThroughClosesLikeAnInterstitial) {
  StartLoaded();
  auto events = std::make_shared<ViewEvents>();
  auto banner = service->Preloaded().Banners[0];
  banner->SetEventListener(events);
  banner->Show();
  Pass(0);
  EXPECT_TRUE(service->IsAdReady(std::string("banner-1"))) << "a banner on screen stays loaded";
  // No frame runs before the check, so leaving must report the close at once.
  ASSERT_TRUE(banner->AdInstance()->LeaveApplication());
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown", "closed"}));
  EXPECT_FALSE(banner->IsLoaded());
  // The network is online, yet the answer is no: for a preloaded id the state of its view counts,
  // not the connection.
  EXPECT_FALSE(service->IsAdReady(std::string("banner-1")));
  Pass(0, 1);
  EXPECT_TRUE(service->IsPreloading()) << "the banner is loaded again first";
  for (int i = 0; i < 4; ++i) Pass(300);
  EXPECT_TRUE(banner->IsLoaded());

  // This id is outside the configuration, so no preloading pass will load the view again and
  // hiding it destroys the ad; a preloaded view is kept and reloaded.
  auto stray = service->GetAd("stray", AdType::Banner);
  stray->Initialise();
  auto load = service->LoadAdAsync(stray);
  load->Start();
  Pass(300);
  ASSERT_TRUE(stray->IsLoaded());
  stray->Hide();
  EXPECT_EQ(ads->requests.back(), "destroy stray") << "a view that is not preloaded is disposed when hidden";
}

}  // namespace
