/*
 * Puts a root component into a simulated engine and checks how it takes up its options asset, the
 * identity service and the device's vendor id. Assets, the device and the identity back end are
 * arranged before the root is created, because creating it is what reads them or queries them.
 * Tick then advances frames, since several answers are only picked up on a later drain. Outcomes
 * are read from the root's getters, from what the platform fakes recorded and from counts of
 * console lines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/device/CrashReporter.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/vendors/Clipboard.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "RootTestSupport.hpp"

using namespace Quillarc;
using namespace Quillarc::Framework;

namespace {

class OptionsTest : public RootTests::RootTest {
 protected:
  // With the default empty catalogue no provider or system factory is supplied, so a test sees
  // only what the root does by itself. The reference must not be used once the engine is reset.
  QuillarcSdk& CreateRoot(ServiceCatalogue catalogue = {}) {
    return Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>(std::move(catalogue));
  }
};

// Keeps each vendor id it is handed, in order, so a test can check both the value and the number
// of deliveries.
class CollectingAnalytics : public Systems::Analytics::IAnalyticsSystem {
 public:
  std::string Name() const override { return "AnalyticsSystem"; }
  Systems::SystemType Type() const override { return Systems::SystemType::Analytics; }
  Systems::SystemStatus Status() const override { return Systems::SystemStatus::Available; }
  // Set starts before the root is created, because the root initialises its systems while it is
  // being added.
  bool Initialise(Services::ServiceProviderRegistry&, Systems::SystemRegistry&) override { return starts; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  bool Emit(const Systems::Analytics::AnalyticsEvent&) override { return true; }
  void SetVendorId(const std::string& id) override { vendorIds.push_back(id); }
  std::vector<std::string> vendorIds;
  bool starts = true;
};

}  // namespace

TEST_F(OptionsTest, OptionBackedPropertiesReadTheAssetWhenEverythingLoaded) {
  QuillarcSdk& root = CreateRoot();
  EXPECT_TRUE(QuillarcSystemOptions::Instance().Loaded());
  EXPECT_EQ(root.GameName(), "aerorigracer");
  EXPECT_EQ(root.SupportLink(), "https://support.example/aerorig");
  EXPECT_EQ(root.NakamaEnvironment(), NakamaEnvironmentConfig::Environment::Dev);
  EXPECT_EQ(root.SatoriEnvironment(), SatoriEnvironmentConfig::Environment::Staging);
  EXPECT_EQ(root.FirebaseEnvironment(), FirebaseEnvironmentConfig::Environment::Debug);
  EXPECT_FALSE(root.IsRegistrationApp());
  // A zero count shows that none of the reads above went through the fallback path, even where a
  // fallback could give the same value.
  EXPECT_EQ(Logged("was not loaded"), 0u);
}

TEST_F(OptionsTest, AMissingIdentityOptionSetLeavesTheAssetUnloadedAndThePropertiesOnTheirFallBacks) {
  // The default options select the Debug environment, yet losing the Release set alone is enough
  // to leave the whole asset unloaded.
  RemoveAsset("FirebaseAppOptionsRelease");
  QuillarcSdk& root = CreateRoot();
  EXPECT_FALSE(QuillarcSystemOptions::Instance().Loaded());
  EXPECT_EQ(Logged("[QLA][QuillarcSystemOptions]: Failed to load firebase app options from FirebaseAppOptionsRelease"), 1u);
  // Drops what start-up logged, so the counts below cover only the property reads made in this
  // test.
  console.clear();
  EXPECT_EQ(root.GameName(), "");
  EXPECT_EQ(Logged("The QuillarcSystemOptions scriptable object was not loaded, please migrate it; using the original "
                   "component field: gameName"),
            1u);
  EXPECT_EQ(root.NakamaEnvironment(), NakamaEnvironmentConfig::Environment::Prod);
  EXPECT_EQ(root.FirebaseEnvironment(), FirebaseEnvironmentConfig::Environment::Release);
  EXPECT_FALSE(root.IsRegistrationApp());
  // The four reads since the clear are GameName, NakamaEnvironment, FirebaseEnvironment and
  // IsRegistrationApp, one warning for each.
  EXPECT_EQ(Logged("The QuillarcSystemOptions scriptable object was not loaded, please migrate it"), 4u)
      << "every read warns again";
}

TEST_F(OptionsTest, AMissingOptionsAssetGivesAnEmptyOneAndAnErrorLine) {
  RemoveAsset("QuillarcSystemOptions");
  // No root is created here to add the console handler, so the test adds one itself; the error
  // line has to reach the console to be counted.
  Log::AddHandler(std::make_shared<EngineConsoleLogHandler>());
  std::shared_ptr<QuillarcSystemOptions> options = QuillarcSystemOptions::Load();
  EXPECT_FALSE(options->Loaded());
  EXPECT_EQ(options->_nakamaEnvironmentRelease, NakamaEnvironmentConfig::Environment::Prod);
  EXPECT_FALSE(options->_splashScreenSetup.has_value());
  EXPECT_EQ(Logged("[QLA][QuillarcSystemOptions]: Failed to initialise. Failed to load options from QuillarcSystemOptions"), 1u);
}

TEST_F(OptionsTest, TheRegistrationAppIsTheOneNamedQlarc) {
  nlohmann::json options = RootTests::DefaultOptions();
  options["m_gameName"] = "qlarc";
  options["_splashScreenSetup"] = {{"_showFadeAfterSplash", true}};
  // Has to be written before CreateRoot, which loads the asset.
  WriteAsset("QuillarcSystemOptions", options);
  QuillarcSdk& root = CreateRoot();
  EXPECT_TRUE(root.IsRegistrationApp());
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(QuillarcSystemOptions::Instance().SplashScreenSetupAsset().has_value());
  EXPECT_TRUE(QuillarcSystemOptions::Instance().SplashScreenSetupAsset()->ShowFadeAfterSplash());
}

TEST(FirebaseAppOptions, KeysAndIdsFallBackToTheirAndroidValues) {
  struct Case {
    std::string key, keyAndroid, expected;
  };
  // An empty main value gives way to the Android one, a main value wins when both are set, and an
  // empty Android value does not blank out the main one. The same pair feeds the key and the id,
  // so one table covers both getters.
  for (const Case& c : {Case{"", "android", "android"}, Case{"main", "android", "main"}, Case{"main", "", "main"}}) {
    FirebaseAppOptions options;
    options.apiKey = c.key;
    options.apiKeyAndroid = c.keyAndroid;
    options.appId = c.key;
    options.appIdAndroid = c.keyAndroid;
    EXPECT_EQ(options.ApiKey(), c.expected);
    EXPECT_EQ(options.AppId(), c.expected);
  }
}

TEST_F(OptionsTest, TheIdentityServiceComesUpOnTheEnvironmentsOptionSet) {
  QuillarcSdk& root = CreateRoot();
  ASSERT_NE(root.FirebaseServiceManager(), nullptr);
  // Until the dependency check has answered, the service manager exists but is not ready, and a
  // function address comes back as empty text rather than one without a project.
  EXPECT_FALSE(root.FirebaseServiceManager()->IsInit()) << "the check answers on a later drain";
  EXPECT_FALSE(root.IsServiceManagerReady());
  EXPECT_EQ(root.GetFunctionUrl("issueCustomToken"), "");
  Tick();
  EXPECT_TRUE(root.IsServiceManagerReady());
  Platform::IdentityApp* app = identity->FindApp("Secondary");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->options.projectId, "aerorig-debug") << "the environment of the options is Debug";
  EXPECT_EQ(app->options.apiKey, "key-aerorig-debug");
  // The project id checked above becomes the first path segment, so the address depends on the
  // chosen environment.
  EXPECT_EQ(root.GetFunctionUrl("issueCustomToken"),
            QuillarcSdk::FunctionHost() + "/aerorig-debug/us-central1/issueCustomToken");
  EXPECT_TRUE(Platform::CrashReporter::reportUncaughtExceptionsAsFatal());
  EXPECT_EQ(Logged("[Firebase] Project Id aerorig-debug"), 1u);
}

TEST_F(OptionsTest, AFailedDependencyCheckLeavesTheServiceCheckedButNotCompleted) {
  // Set before the root exists, so the check it starts cannot meet the default status.
  identity->SetDependencyStatus(Platform::IdentityDependencyStatus::UnavailableUpdateRequired);
  QuillarcSdk& root = CreateRoot();
  Tick(3);
  // IsInit only says that the check has answered; IsInitCompleted says that it succeeded, and the
  // root's readiness follows the second.
  EXPECT_TRUE(root.FirebaseServiceManager()->IsInit());
  EXPECT_FALSE(root.FirebaseServiceManager()->IsInitCompleted());
  EXPECT_FALSE(root.IsServiceManagerReady());
  EXPECT_FALSE(root.IsInit()) << "the vendor id query never started";
  EXPECT_EQ(Logged("Could not resolve all Firebase dependencies: UnavailableUpdateRequired"), 1u);
  // The referral check is independent of the identity service and may have run; a vendor id query
  // in the list would fail both alternatives.
  EXPECT_TRUE(Platform::FirebaseUtils::CurrentDevice().calls.empty() ||
              Platform::FirebaseUtils::CurrentDevice().calls == std::vector<std::string>{"CheckReferral"});
}

TEST_F(OptionsTest, TheUserAndTokenComeFromTheSecondaryAppsAuthentication) {
  CreateRoot();
  Tick();
  TessarineFirebaseManager* manager = TessarineFirebaseManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetUserUUID(), "") << "empty text before any sign-in, not none";
  // Read without a Tick: with nobody signed in the task is already complete.
  EXPECT_EQ(manager->GetFirebaseUserToken().Result(), "");
  // Signs in on the app's own authentication object, so the manager can only learn of the user
  // through that app.
  identity->FindApp("Secondary")->auth->SignIn({"user-7", "token-7"});
  EXPECT_EQ(manager->GetUserUUID(), "user-7");
  ASSERT_TRUE(manager->FirebaseUser().has_value());
  // With a user signed in the token arrives asynchronously, so a frame has to pass before Result
  // is read.
  Task<std::string> token = manager->GetFirebaseUserToken();
  Tick();
  EXPECT_EQ(token.Result(), "token-7");
  identity->FindApp("Secondary")->auth->SignOut();
  EXPECT_FALSE(manager->FirebaseUser().has_value());
  EXPECT_EQ(Logged("Signed out"), 1u);
  EXPECT_EQ(Logged("user-7"), 0u) << "the user's id stays out of the log";
}

TEST_F(OptionsTest, AnUnknownEnvironmentIsAnArgumentError) {
  // Built outside the EXPECT_THROW: the constructor has to accept the value, and the error belongs
  // to the lookup in AppOptions.
  TessarineFirebaseManager manager(static_cast<FirebaseEnvironmentConfig::Environment>(7));
  EXPECT_THROW(manager.AppOptions(), std::out_of_range);
}

TEST_F(OptionsTest, CustomClaimsSendOnlyTheValuesSetAndReportTheOutcome) {
  QuillarcSdk& root = CreateRoot();
  Tick();
  Platform::IdentityFunctions& functions = *identity->FindApp("Secondary")->functions;
  // No handler is registered yet and no claim is set, so this call covers both the failure path
  // and the empty payload.
  Task<bool> unanswered = root.SetCustomClaims({});
  Tick(2);
  ASSERT_TRUE(unanswered.IsCompleted());
  EXPECT_FALSE(unanswered.Result()) << "no such function on the server: a failure, not a success";
  ASSERT_EQ(functions.calls().size(), 1u);
  EXPECT_EQ(functions.calls()[0].first, "setCustomClaims");
  EXPECT_EQ(functions.calls()[0].second, nlohmann::json::object());
  // The fake keeps the earlier failed call in its list, so the next one is found at index 1.
  functions.SetHandler("setCustomClaims", [](const nlohmann::json&) { return Platform::IdentityFunctionResult{true, {}, ""}; });
  // False is a value that was set, so it must be sent; only an unset claim is left out.
  Task<bool> answered = root.SetCustomClaims({false});
  Tick(2);
  EXPECT_TRUE(answered.Result());
  EXPECT_EQ(functions.calls()[1].second, (nlohmann::json{{"allow_spam", false}}));
  EXPECT_EQ(Logged("Called setCustomClaims"), 2u);
}

// --- vendor id ----------------------------------------------------------------------------

TEST_F(OptionsTest, TheRootIsReadyOnceTheVendorIdArrivesWithAUsableScope) {
  struct Case {
    std::optional<std::string> id;
    int scope;
    bool ready;
  };
  // Readiness needs a non-empty id and a scope other than 0: "vendor-1" with 1 passes, an empty id
  // fails despite scope 3, and "vendor-0" fails on scope 0. The case without an id takes the error
  // path.
  for (const Case& c : {Case{"vendor-1", 1, true}, Case{"", 3, false}, Case{"vendor-0", 0, false},
                        Case{std::nullopt, 2, false}}) {
    // The old engine and its root must be gone before the next are built; a plain assignment would
    // construct the new engine while the old one still lives.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    Platform::FirebaseUtils::Device& device = Platform::FirebaseUtils::CurrentDevice();
    device.vendorId = c.id;
    device.vendorIdScope = c.scope;
    int completions = 0;
    // The event is static, so it can be subscribed to before there is a root. The handler refers
    // to a local of this iteration and must be removed before the iteration ends.
    auto handle = QuillarcSdk::OnServiceInitializeCompleted().Add([&] { ++completions; });
    QuillarcSdk& root = CreateRoot();
    Tick(3);
    QuillarcSdk::OnServiceInitializeCompleted().Remove(handle);
    // Completion is announced once in every case, including the failed ones, so a listener still
    // has to ask IsInit.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root.IsInit(), c.ready) << c.id.value_or("<error>") << " scope " << c.scope;
    EXPECT_EQ(root.GetVendorIdScope(), c.scope);
    EXPECT_EQ(root.GetVendorId(), c.id);
    if (c.id && !c.id->empty()) {
      EXPECT_EQ(Platform::CrashReporter::userId(), *c.id);
      EXPECT_EQ(Logged(*c.id), 0u) << "the vendor id never reaches the log";
    }
  }
  // Counted after the loop: of the four cases only the one without an id reports an error.
  EXPECT_EQ(Logged("ENTER callback onError: vendor id unavailable"), 1u);
}

TEST_F(OptionsTest, TheVendorIdGoesToTheAnalyticsSystemEvenWhenItDidNotStart) {
  auto analytics = std::make_shared<CollectingAnalytics>();
  analytics->starts = false;
  ServiceCatalogue catalogue;
  // The factory captures the local by reference, which holds because the root calls it while this
  // test is still running.
  catalogue.systems["AnalyticsSystem"] = [&](QuillarcSdk&) { return analytics; };
  QuillarcSdk& root = CreateRoot(std::move(catalogue));
  Tick(3);
  // One entry means one delivery, although Initialise returned false and the system was refused.
  EXPECT_EQ(analytics->vendorIds, (std::vector<std::string>{"0f6c2a9e-vendor-local"}));
  EXPECT_TRUE(root.IsInit());
}

TEST_F(OptionsTest, SetVendorIdOnItsOwnNeedsScopeTwo) {
  QuillarcSdk& root = CreateRoot();
  Tick(3);
  ASSERT_TRUE(root.IsInit());
  ASSERT_EQ(root.GetVendorIdScope(), 1);
  // SetVendorId takes an id but no scope, so it judges by the scope stored at start-up. Here that
  // is 1, which was enough for the device's own answer but not for a direct call.
  root.SetVendorId("another");
  EXPECT_FALSE(root.IsInit()) << "with scope 1 stored, a direct call clears readiness";
}

TEST_F(OptionsTest, AnAnswerFromAPlatformThreadIsPickedUpByTheMainThread) {
  Platform::FirebaseUtils::Device& device = Platform::FirebaseUtils::CurrentDevice();
  // Holds the device's answer back until Answer is called, so the three frames below must pass
  // without making the root ready.
  device.answerAtOnce = false;
  QuillarcSdk& root = CreateRoot();
  Tick(3);
  EXPECT_FALSE(root.IsInit());
  // Joining first guarantees that the answer has been given before the main thread drains, so a
  // single Tick is enough.
  std::thread([&] { Platform::FirebaseUtils::Answer(device); }).join();
  Tick();
  EXPECT_TRUE(root.IsInit());
}

TEST_F(OptionsTest, ACopyGoesToTheClipboardAsPlainText) {
  QuillarcSdk& root = CreateRoot();
  root.CopyToClipboardAndroid("ABC-123");
  EXPECT_EQ(Platform::Clipboard::GetText(), "ABC-123");
  EXPECT_EQ(Platform::Clipboard::GetLabel(), "text");
}
