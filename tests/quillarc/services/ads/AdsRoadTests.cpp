// The ads as the services root runs them: the mediation provider sixth among the providers,
// the ads system last among the systems, remote configuration switching them, and the
// services screens' ad placement showing ads of the simulated network.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/widgets/AdPlacement.hpp"
#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/ads/AdsSystem.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsServiceProvider.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/remoteconfig/ScriptedRemoteConfigService.hpp"

using namespace Quillarc;
using Framework::Systems::Ads::AdType;
using Framework::Systems::Ads::IAdsSystem;

namespace {

// Runs the root with the ads system and the mediation provider over a simulated network, while the
// authentication and the remote configuration's source are test objects. Two clocks are kept
// apart: the manual timers drive waits, and a plain count of seconds feeds the ads system.
class AdsRoad : public RootTests::RootTest {
 protected:
  AdsRoad() : m_timers(timers) {
    // Written before StartRoot, because the provider factory there loads this asset.
    WriteAsset("LevelPlayAdsConfig", {{"AppKeyIdAndroid", "aerorig-android-mediation"},
                                      {"PreLoadAdsConfig",
                                       {{"AndroidInterstitialAdUnitIds", {"Interstitial_Android"}},
                                        {"AndroidRewardedAdUnitIds", {"Rewarded_Android"}},
                                        {"AndroidBannerAdUnitIds", {"Banner_Android"}}}}});
    host->Set("Ad_Config", R"({"isAdsEnabled":true})");
  }
  // The root goes first, as at quit; the loads it left running end inside the engine's frames.
  ~AdsRoad() override {
    // Reads still held back are released first, so that they can end in the frames ticked below.
    for (auto& read : host->made) read->Release();
    if (root) Platform::Object::Destroy(&root->gameObject());
    Tick();
    Pass(10'000, 12);
    // The engine is destroyed inside this body, while the timers, network and mediation objects
    // are still alive; members go only after the body has ended.
    engine.reset();
  }

  // Builds the root from a catalogue that holds just the factories these tests need, then runs it
  // until the mediation has loaded its units. The asset and the configuration entry must be set
  // before this call.
  void StartRoot() {
    ServiceCatalogue catalogue;
    catalogue.systems["AuthenticationSystem"] = [](QuillarcSdk&) {
      return std::make_shared<RootTests::StandInAuthenticationSystem>();
    };
    catalogue.providers["FirebaseServiceProvider"] = [this](QuillarcSdk&) {
      auto provider = std::make_shared<ServicesTests::TestProvider>("Firebase");
      provider->Add(host);
      return provider;
    };
    catalogue.providers["LevelPlayAdsServiceProvider"] = [this](QuillarcSdk& root) {
      // A configuration that does not load becomes a null pointer, and that is what the provider
      // is given. Otherwise the root and the provider share one read-only copy.
      auto config = LevelPlayAdsConfig::Load();
      root._levelPlayAdsConfig = config ? std::make_shared<const LevelPlayAdsConfig>(*config) : nullptr;
      mediation = std::make_shared<Providers::Ads::LevelPlayAdsServiceProvider>(
          root._levelPlayAdsConfig, root.SharedNetworkConnectivityMonitor(), sdk, [] { return std::string("US"); },
          [this] { return now; });
      return mediation;
    };
    catalogue.systems["RemoteConfigSystem"] = [](QuillarcSdk&) {
      return std::make_shared<Framework::Systems::RemoteConfig::RemoteConfigSystem>();
    };
    catalogue.systems["AdsSystem"] = [this](QuillarcSdk&) {
      // The clock is read through the fixture at each call, so a test that adds to the seconds is
      // seen by the running system.
      return std::make_shared<Framework::Systems::Ads::AdsSystem>([this] { return now; });
    };
    root = &Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(std::move(catalogue));
    Pass(200);                               // the mediation initialises
    // Four steps of 300 ms rather than one of 1200 ms let frames run in between, so a wait begun
    // in one step can end in a later one.
    for (int i = 0; i < 4; ++i) Pass(300);  // and preloads its units
  }
  // Time moves first and the frames follow, so work released by a timer gets frames to run in.
  // Zero milliseconds runs frames alone. The ads system's seconds do not move here.
  void Pass(int milliseconds, int frames = 8) {
    timers.Advance(std::chrono::milliseconds(milliseconds));
    Tick(frames);
  }
  AdPlacement& MakePlacement(const std::string& id, AdType type) {
    auto& placement = Platform::GameObject::Create("Ad " + id).AddComponent<AdPlacement>();
    placement._placementIdGoogle = id;
    placement._type = type;
    // All five events feed one list as "name:id", so a test can compare the order across events as
    // well as the events themselves.
    const std::pair<Platform::Event<const std::string&>*, const char*> events[] = {
        {&placement.OnPlacementShown, "shown"},   {&placement.OnPlacementShownFailed, "failed"},
        {&placement.OnPlacementClosed, "closed"}, {&placement.OnPlacementClicked, "clicked"},
        {&placement.OnPlacementRewarded, "rewarded"}};
    for (const auto& [event, name] : events)
      event->Add([this, name = std::string(name)](const std::string& placementId) { raised.push_back(name + ":" + placementId); });
    // The id, the type and the handlers are in place before this first frame runs.
    Tick();
    return placement;
  }

  // Declared before the scope that takes it, so the timers are constructed first and destroyed
  // after the scope.
  Framework::ManualTimerService timers;
  Framework::TimerServiceScope m_timers;
  // The ads system's clock in seconds. Tests add to it to let the interstitial interval pass.
  std::int64_t now = 1'700'000'000;
  std::shared_ptr<ServicesTests::ScriptedRemoteConfigService> host =
      std::make_shared<ServicesTests::ScriptedRemoteConfigService>("Flags");
  std::shared_ptr<Platform::Ads::SimulatedAdNetwork> network =
      std::make_shared<Platform::Ads::SimulatedAdNetwork>("aerorig-android-mediation");
  std::shared_ptr<Platform::Ads::AdMediationSdk> sdk = std::make_shared<Platform::Ads::AdMediationSdk>(network);
  std::shared_ptr<Providers::Ads::LevelPlayAdsServiceProvider> mediation;
  // Not owned by the fixture; the destructor ends it by destroying its game object.
  QuillarcSdk* root = nullptr;
  std::vector<std::string> raised;
};

TEST_F(AdsRoad, TheRootStartsTheMediationAndTheAdsSystemLast) {
  StartRoot();
  const auto& providers = root->ProviderRegistry().GetAllProviders();
  ASSERT_FALSE(providers.empty());
  EXPECT_EQ(providers.back()->Name(), "LevelPlayAds");
  const auto& systems = root->SystemRegistry().GetAllSystems();
  ASSERT_FALSE(systems.empty());
  EXPECT_EQ(systems.back()->Name(), "AdSystem");
  auto ads = QuillarcSdk::FindSystem<IAdsSystem>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->Status(), Framework::Systems::SystemStatus::Available);
  EXPECT_EQ(network->MetaData("AdMob_TFCD"), "true") << "the privacy settings reached the networks";
  // One rewarded unit id was configured, so one rewarded view is expected.
  EXPECT_EQ(mediation->Service()->Preloaded().Rewarded.size(), 1u);
  EXPECT_EQ(Logged("Not built yet: "), 1u);
  EXPECT_EQ(Logged("LevelPlayAdsServiceProvider"), 0u) << "the mediation is no longer reported missing";
  EXPECT_EQ(Logged(", AdsSystem"), 0u);
}

TEST_F(AdsRoad, ARewardedPlacementIsRewardedOnlyWhenTheAdIsWatchedToItsEnd) {
  StartRoot();
  AdPlacement& placement = MakePlacement("Rewarded_Android", AdType::Rewarded);
  // Keeps the ad open after its end, so that the reward is seen apart from the closing.
  network->Unit("Rewarded_Android").closesAtEnd = false;
  placement.ShowAd();
  Pass(0);
  // Two seconds stop short of the ad's end, so closing now earns nothing; the five seconds used
  // below reach it.
  Pass(2000);
  ASSERT_TRUE(mediation->Service()->Preloaded().Rewarded[0]->AdInstance()->Close()) << "the player leaves early";
  Tick();
  EXPECT_EQ(raised, (std::vector<std::string>{"shown:Rewarded_Android", "closed:Rewarded_Android"}));

  // A shown ad is used up, so the second showing needs a fresh load first.
  for (int i = 0; i < 4; ++i) Pass(300);  // the mediation loads it again
  raised.clear();
  placement.ShowAd();
  Pass(0);
  Pass(5000);
  EXPECT_EQ(raised, (std::vector<std::string>{"shown:Rewarded_Android", "rewarded:Rewarded_Android"}));
  mediation->Service()->Preloaded().Rewarded[0]->AdInstance()->Close();
  Tick();
  EXPECT_EQ(raised.back(), "closed:Rewarded_Android");
}

TEST_F(AdsRoad, InterstitialsWaitTheirIntervalAndTheSwitchTurnsAdsOff) {
  StartRoot();
  AdPlacement& placement = MakePlacement("Interstitial_Android", AdType::Interstitial);
  placement.ShowAd();
  // This unit keeps its own closing behaviour, so five seconds are enough for it to be shown and
  // to close by itself.
  Pass(5000);
  EXPECT_EQ(raised, (std::vector<std::string>{"shown:Interstitial_Android", "closed:Interstitial_Android"}));
  // The unit gets time to load again, so that the refusal below is due to the interval.
  for (int i = 0; i < 4; ++i) Pass(300);
  raised.clear();
  now += 60;
  placement.ShowAd();
  // No frame runs between the call and this check: a refusal is raised within ShowAd.
  EXPECT_EQ(raised, (std::vector<std::string>{"failed:Interstitial_Android"})) << "a minute after the last one";
  // 60 + 540 = 600 seconds since the first showing, which is exactly the default interval and
  // already enough.
  now += 540;
  raised.clear();
  placement.ShowAd();
  Pass(0);
  EXPECT_EQ(raised, (std::vector<std::string>{"shown:Interstitial_Android"}));

  // The old entry is removed so that the refresh finds the switched-off text alone.
  host->entries.clear();
  host->Set("Ad_Config", R"({"isAdsEnabled":false})");
  root->SystemRegistry().GetSystemWithInterface<Framework::Systems::RemoteConfig::IRemoteConfigSystem>()->RefreshAsync();
  // No time passes, but extra frames are given, since the refresh has to end before the ads system
  // can fetch the new entry.
  Pass(0, 12);
  EXPECT_EQ(QuillarcSdk::FindSystem<IAdsSystem>()->Status(), Framework::Systems::SystemStatus::Unavailable);
  // Another kind of ad is used here, as a banner has no interval and its failure therefore shows
  // the switch at work.
  MakePlacement("Banner_Android", AdType::Banner).ShowAd();
  EXPECT_EQ(raised.back(), "failed:Banner_Android");
}

}  // namespace
