/*
 * Plays the whole boot from splash to hub with scripted sign-in, version check and vendor id. The
 * sign-in waits for the root to become ready, and the hub's load waits for sign-in, version check
 * and logo video. A step that uses up its retries opens a popup that can start it again, while a
 * forced update holds the boot on a popup leading to the store. Faults and answers are mostly
 * scripted before Boot or StartSplash, then time is advanced with Run and the number of hub loads
 * shows whether the hand-over took place. The last two tests cover the version labels and the wait
 * for the landing screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/root/splash/SplashScreen.hpp"
#include "quillarc/root/splash/VersionAndEnvironmentText.hpp"
#include "quillarc/root/splash/waitForLandingScreen.hpp"
#include "quillarc/root/splash/SplashTestSupport.hpp"
#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/remoteconfig/ScriptedRemoteConfigService.hpp"
#include "quillarc/services/versioncheck/GameVersionCheckerSystem.hpp"

using namespace Quillarc;
using RootTests::Answer;
using RootTests::AuthenticationError;
using Framework::Systems::GameVersion::GameVersionState;

namespace {

class SplashRoad : public RootTests::SplashWorld {
 protected:
  SplashRoad() {
    // Both scenes are empty: the tests only need the names to be loadable, and a hub load is
    // noticed through the event below.
    Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
    Platform::SceneManager::RegisterScene("Hub", [](Platform::Scene&) {});
    hubLoaded = Platform::SceneManager::sceneLoaded().Add([this](Platform::Scene& scene, Platform::LoadSceneMode) {
      if (scene.name() == "Hub") ++hubLoads;
    });
  }
  // The subscription captures this, so it must be removed before the fixture goes.
  ~SplashRoad() override { Platform::SceneManager::sceneLoaded().Remove(hubLoaded); }

  // The splash with a two-second logo video and its fade image.
  SplashScreen& StartSplash() {
    Platform::GameObject& object = Platform::GameObject::Create("Splash");
    // Kept inactive until the player, fade and clip are assigned, so that the splash does not wake
    // up with null fields.
    object.SetActive(false);
    video = &object.AddComponent<Platform::VideoPlayer>();
    fadeObject = &Platform::GameObject::Create("Fade", object.transform());
    auto& fade = fadeObject->AddComponent<Platform::UI::Image>();
    fade.SetColor({0, 0, 0, 0});
    fadeObject->SetActive(false);
    splash = &object.AddComponent<SplashScreen>();
    splash->_videoPlayer = video;
    splash->_fade = &fade;
    // 60 frames at 30 per second give the two seconds.
    splash->_splashLogoVideo = std::make_shared<Platform::VideoClip>(Platform::VideoClip{"logo", 60, 30.0});
    object.SetActive(true);
    return *splash;
  }

  // These are plain pointers set by StartSplash. The hub's load destroys the objects behind them,
  // so do not read them once hubLoads has risen.
  SplashScreen* splash = nullptr;
  Platform::VideoPlayer* video = nullptr;
  Platform::GameObject* fadeObject = nullptr;
  int hubLoads = 0;
  Platform::EventHandle hubLoaded;
};

}  // namespace

TEST_F(SplashRoad, SignsInChecksTheVersionAndHandsOverToTheHub) {
  Boot();
  // Unlike the splash field, a Ref turns null when its object is destroyed, which allows the check
  // after the hub has loaded.
  Platform::Ref<SplashScreen> splashRef = &StartSplash();
  // Halfway through the two-second logo: both steps are done, yet the hand-over must not have
  // happened.
  Run(1.0f);
  EXPECT_EQ(splash->SignInState(), SplashStepStatus::Succeeded) << "the sign-in runs while the video plays";
  EXPECT_FALSE(wheel->activeSelf()) << "no busy indicator before the video ends";
  EXPECT_EQ(splash->VersionCheckState(), SplashStepStatus::Succeeded);
  EXPECT_EQ(hubLoads, 0) << "the hand-over waits for the logo";
  Run(3.0f);
  EXPECT_EQ(hubLoads, 1);
  EXPECT_EQ(splashRef.Get(), nullptr) << "the boot scene went with the hub's load";
  EXPECT_FALSE(screens->IsAnyScreenActive());
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  EXPECT_EQ(versions->checks, 1);
}

TEST_F(SplashRoad, NothingStartsWhileTheRootIsNotReady) {
  Platform::FirebaseUtils::CurrentDevice().answerAtOnce = false;  // the vendor id is late
  Boot();
  StartSplash();
  Run(10.0f);
  EXPECT_FALSE(root->IsInit());
  EXPECT_EQ(auth->startOrResumeCalls, 0);
  EXPECT_EQ(splash->SignInState(), SplashStepStatus::Invalid);
  // Delivers the reply held back since Boot. One second is then enough for sign-in, version check
  // and hub load, since the video is long over.
  Platform::FirebaseUtils::Answer(Platform::FirebaseUtils::CurrentDevice());
  Run(1.0f);
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  EXPECT_EQ(hubLoads, 1) << "the logo had long ended: straight on to the hub";
}

TEST_F(SplashRoad, ARootThatNeverBecomesReadyEndsInTheRetryPopupInsteadOfWaitingForever) {
  Platform::FirebaseUtils::CurrentDevice().vendorId = std::nullopt;  // the vendor id query fails
  Boot();
  StartSplash();
  // The splash still holds the sign-in back at 29 s. By 37 s it has stopped waiting, and the step
  // ends as Failed.
  Run(29.0f);
  EXPECT_EQ(splash->SignInState(), SplashStepStatus::Invalid);
  Run(8.0f);
  EXPECT_EQ(splash->SignInState(), SplashStepStatus::Failed);
  ASSERT_NE(TopPopup(), nullptr);
  EXPECT_EQ(Logged("Auto sign-in retry sequence failed: Quillarc is not initialised."), 1u);
}

// The vendor id helper fails at first and answers later: the query is asked again, the root
// becomes ready and the sign-in goes on to the hub without the retry popup.
TEST_F(SplashRoad, AFailedVendorIdQueryIsAskedAgainUntilTheRootIsReady) {
  // A reference to the device's live state, so that a change made after Boot affects the next
  // query.
  Platform::FirebaseUtils::Device& device = Platform::FirebaseUtils::CurrentDevice();
  device.vendorId = std::nullopt;
  Boot();
  StartSplash();
  Run(2.0f);
  EXPECT_FALSE(root->IsInit());
  // A lower bound, because the test does not fix the interval between queries, only that they are
  // repeated.
  EXPECT_GE(std::count(device.calls.begin(), device.calls.end(), "getQLID"), 2) << "asked again";
  device.vendorId = std::string("0f6c2a9e-vendor-local");
  Run(6.0f);
  EXPECT_TRUE(root->IsInit());
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_EQ(hubLoads, 1);
}

TEST_F(SplashRoad, AVendorIdQueryThatCannotStartIsAskedAgainUntilTheRootIsReady) {
  Platform::FirebaseUtils::Device& device = Platform::FirebaseUtils::CurrentDevice();
  // Here the query itself throws, whereas in the test above it ran and brought back no id. Both
  // must lead to another try.
  device.failCalls = true;
  Boot();
  StartSplash();
  Run(2.0f);
  EXPECT_FALSE(root->IsInit());
  device.failCalls = false;
  Run(6.0f);
  EXPECT_TRUE(root->IsInit()) << "the first query threw; a later one answered";
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  EXPECT_EQ(hubLoads, 1);
}

TEST_F(SplashRoad, TheBackEndDownGivesTheRetryPopupAndItsReturnTheHandOver) {
  Boot();
  // Five failures fill exactly one retry sequence. The sixth call, made after the popup, finds the
  // script used up and succeeds.
  for (int i = 0; i < 5; ++i) auth->signIns.push_back({{AuthenticationError::Network, "connection refused"}});
  StartSplash();
  // Five attempts have four one-second waits between them, so the sequence is over well within 8
  // s.
  Run(8.0f);
  EXPECT_EQ(splash->SignInState(), SplashStepStatus::Failed);
  InfoPopupScreen* popup = TopPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(auth->startOrResumeCalls, 5);
  EXPECT_FALSE(wheel->activeSelf()) << "the popup is on screen, not the busy indicator";
  EXPECT_EQ(hubLoads, 0);
  // The back-end is back: the refresh press signs in.
  popup->OkAction();
  Run(4.0f);
  EXPECT_EQ(auth->startOrResumeCalls, 6);
  EXPECT_EQ(hubLoads, 1) << "handed over to the hub";
  EXPECT_EQ(hubLoads, 1);
}

TEST_F(SplashRoad, AFailedVersionCheckIsOfferedAgain) {
  // One Unchecked for each of the five attempts; the check made after the popup is then free to
  // succeed.
  versions->answers = {GameVersionState::Unchecked, GameVersionState::Unchecked, GameVersionState::Unchecked,
                       GameVersionState::Unchecked, GameVersionState::Unchecked};
  Boot();
  StartSplash();
  Run(8.0f);
  EXPECT_EQ(splash->VersionCheckState(), SplashStepStatus::Failed);
  ASSERT_NE(TopPopup(), nullptr);
  TopPopup()->CancelAction();  // confirm and cancel both retry
  Run(4.0f);
  EXPECT_EQ(hubLoads, 1) << "handed over to the hub";
  // The popup restarts the failed step alone, and a sign-in that has already succeeded is kept.
  EXPECT_EQ(auth->startOrResumeCalls, 1) << "the sign-in is not repeated";
}

TEST_F(SplashRoad, ARecommendedUpdateGoesOnLikeAnUpToDateGame) {
  versions->answers = {GameVersionState::RecommendedUpdate};
  Boot();
  StartSplash();
  Run(4.0f);
  EXPECT_EQ(hubLoads, 1) << "handed over to the hub";
  EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(SplashRoad, AForcedUpdateStopsTheBootOnAPopupThatKeepsOpeningTheStore) {
  versions->answers = {GameVersionState::ForceUpdateRequired};
  Boot();
  StartSplash();
  Run(4.0f);
  EXPECT_FALSE(splash->HandedOver());
  InfoPopupScreen* popup = TopPopup();
  ASSERT_NE(popup, nullptr);
  popup->OkAction();
  // The popup must neither close nor stop taking input after a press, as the player may come back
  // from the store without updating.
  EXPECT_TRUE(popup->ReceivesInput()) << "a second press must still reach the store";
  popup->OkAction();
  EXPECT_EQ(Platform::Application::openedUrls(),
            (std::vector<std::string>{versions->storeUrl, versions->storeUrl}));
  // Extra time to show that no later timer hands over behind the popup.
  Run(5.0f);
  EXPECT_FALSE(splash->HandedOver());
  EXPECT_EQ(hubLoads, 0);
}

TEST_F(SplashRoad, ARequiredUpdateInTheRemoteConfigurationShowsTheForceUpdatePopup) {
  // The real version checker over the real remote configuration system, whose host says this
  // build (1.0) is below the forced minimum.
  auto host = std::make_shared<ServicesTests::ScriptedRemoteConfigService>("LiveOps");
  host->Set("Required-App-Version",
            R"({"Games":{"aerorig":{"ForceUpdateVersion":"1.1","RecommendedUpdateVersion":"","StoreUrl":"https://store.example/update"}}})");
  // This and extendCatalogue must be set before Boot, which builds the systems. Leaving out the
  // scripted checker lets the real one take its place.
  withVersionChecker = false;
  // The host is captured by value at both levels, so the shared pointer keeps it alive for as long
  // as the factories exist.
  extendCatalogue = [host](Quillarc::ServiceCatalogue& catalogue) {
    catalogue.providers["HeroicLabsServiceProvider"] = [host](Quillarc::QuillarcSdk&) {
      auto provider = std::make_shared<ServicesTests::TestProvider>("HeroicLabs");
      provider->Add(host);
      return provider;
    };
    catalogue.systems["RemoteConfigSystem"] = [](Quillarc::QuillarcSdk&) {
      return std::make_shared<Quillarc::Framework::Systems::RemoteConfig::RemoteConfigSystem>();
    };
    catalogue.systems["GameVersionCheckerSystem"] = [](Quillarc::QuillarcSdk&) {
      // The first function gives the key looked up under "Games", the second the running version.
      // 1.0 is below the configured 1.1, so the update is forced.
      return std::make_shared<Quillarc::Framework::Systems::GameVersion::GameVersionCheckerSystem>(
          [] { return std::string("aerorig"); }, [] { return Platform::Application::version(); });
    };
  };
  Boot();
  StartSplash();
  Run(4.0f);
  EXPECT_FALSE(splash->HandedOver());
  InfoPopupScreen* popup = TopPopup();
  ASSERT_NE(popup, nullptr) << "the force-update popup";
  popup->OkAction();
  // The address comes from the configuration's StoreUrl, which shows that the value travelled
  // through both real systems to the popup.
  EXPECT_EQ(Platform::Application::openedUrls(), std::vector<std::string>{"https://store.example/update"});
  EXPECT_EQ(hubLoads, 0);
}

TEST_F(SplashRoad, AVideoErrorEndsTheLogoAtOnce) {
  Boot();
  StartSplash();
  // Fails the video before any time has passed. With a two-second clip, being finished at 0.2 s
  // can only come from the error.
  video->FailWith("decoder missing");
  Run(0.2f);
  EXPECT_TRUE(splash->IsVideoFinished());
  EXPECT_EQ(Logged("[SplashScreen] Video Error: decoder missing"), 1u);
  Run(3.0f);
  EXPECT_EQ(hubLoads, 1) << "the boot went on";
}

TEST_F(SplashRoad, TheHandOverWaitsAtMostHalfAMinuteForAnAccount) {
  Boot();
  StartSplash();
  // The sign-in reports success but leaves no active account behind.
  auth->signIns = {{{AuthenticationError::None, "", true}}};
  // Long enough for the splash to make its sign-in call, which records the context needed on the
  // next line. The script above must be in place before this first run.
  Run(0.05f);
  // Answers with the context of the latest call, since the controller ignores an answer carrying
  // any other.
  auth->CompleteSignInFor(auth->contexts.empty() ? nullptr : auth->contexts.back());
  // At about 20 s the splash is still waiting for an account; by about 35 s it has gone on without
  // one.
  Run(20.0f);
  EXPECT_FALSE(splash->HandedOver());
  Run(15.0f);
  EXPECT_EQ(hubLoads, 1) << "handed over to the hub";
  EXPECT_EQ(auth->CurrentActiveAccount(), nullptr);
}

TEST_F(SplashRoad, TheVersionLabelsNameTheEnvironmentsAndBothVersions) {
  Boot();
  Platform::GameObject& object = Platform::GameObject::Create("Labels");
  // Inactive until both text fields are assigned, so the component does not start without them.
  object.SetActive(false);
  auto& labels = object.AddComponent<VersionAndEnvironmentText>();
  labels._serverEnvironmentsText = &Platform::GameObject::Create("Env", object.transform()).AddComponent<Platform::UI::Text>();
  labels._versionNumberText = &Platform::GameObject::Create("Version", object.transform()).AddComponent<Platform::UI::Text>();
  object.SetActive(true);
  Run(0.05f);
  EXPECT_EQ(labels._serverEnvironmentsText->text(), "F:Debug  N:Dev  S:Staging");
  // The application's own version comes first, followed by a second version in brackets.
  EXPECT_EQ(labels._versionNumberText->text(), Platform::Application::version() + " [2.0.4]");
}

TEST_F(SplashRoad, TheLandingWaitOpensTheAccountScreenOnce) {
  Boot();
  SDKScreenConfiguration selection;
  selection._screenType = ScreenType::AccountSelectionScreen;
  selection._portrait = selection._landscape =
      Platform::Template("Accounts", [](Platform::GameObject& root) { root.AddComponent<SDKScreen>(); });
  // Replaces the fixture's screens, leaving the account screen as the one that can open. A bare
  // SDKScreen is enough, as only its type is checked.
  screens->SetScreenConfigurations({selection});
  Platform::GameObject& waiting = Platform::GameObject::Create("Landing");
  waiting.AddComponent<waitForLandingScreen>();
  // Gives the component a few frames in which it could open the screen too early, before the
  // landing screen is reported ready.
  Run(0.1f);
  EXPECT_FALSE(screens->IsAnyScreenActive());
  screens->SetLandingScreenReady(true);
  Run(0.1f);
  EXPECT_TRUE(screens->IsScreenActive(ScreenType::AccountSelectionScreen)) << "nobody is signed in";
  // The waiting object switches itself off after opening the screen, which keeps it from opening a
  // second one.
  EXPECT_FALSE(waiting.activeSelf());
}
