/*
 * Feeds version and package records through a scripted service into the real remote configuration
 * system, and checks what the version checker and the installed games system make of them. The
 * remote configuration has to be initialised and registered first, because the other two are given
 * the registry to find it in. Step updates the remote configuration alone, so the checker moves on
 * by what it hears from there. Both systems report to recorders, which keep the events in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/remoteconfig/ScriptedRemoteConfigService.hpp"
#include "quillarc/services/versioncheck/GameVersionCheckerSystem.hpp"
#include "quillarc/services/versioncheck/InstalledGamesSystem.hpp"
#include "quillarc/services/versioncheck/VersionCompare.hpp"

using namespace Quillarc::Framework::Systems::GameVersion;
using Quillarc::Framework::Systems::InstalledGames::IInstalledGamesListener;
using Quillarc::Framework::Systems::InstalledGames::InstalledGamesSystem;
using Quillarc::Framework::Systems::RemoteConfig::RemoteConfigSystem;
using ServicesTests::ScriptedRemoteConfigService;

namespace {

// The field names mix their letter case on purpose of the tests: "games" here is "Games" in other
// records, and both have to be understood. The versions are pasted in without escaping, so they
// must not contain quotes or backslashes.
std::string Record(const std::string& force, const std::string& recommended) {
  return R"({"games":{"Aerorig":{"forceupdateversion":")" + force + R"(","RecommendedUpdateVersion":")" + recommended +
         R"(","StoreUrl":"https://store.example/aerorig"}}})";
}

struct Completion {
  GameVersionCheckError error;
  std::string message;
  GameVersionState state;
  const void* context;
};

// The two lists differ in cause: checked grows whenever a state has been worked out, even if
// nobody asked, while completions holds the answers to calls of CheckVersion with their contexts.
class Recorder : public IGameVersionCheckerListener {
 public:
  void OnGameVersionChecked(GameVersionState state) override { checked.push_back(state); }
  void OnGameVersionCheckCompleted(GameVersionCheckError error, const std::string& message, GameVersionState state,
                                   const void* context) override {
    completions.push_back({error, message, state, context});
  }
  std::vector<GameVersionState> checked;
  std::vector<Completion> completions;
};

class GameVersionCheckerTest : public ::testing::Test, public ServicesTests::ServicesFixture {
 protected:
  void Start(std::string appVersion = "1.4.0") {
    // The checker reads this member through its lambda each time it asks for the version, so it
    // has to be set before the checker is initialised.
    m_version = std::move(appVersion);
    AddProvider({host});
    ASSERT_TRUE(remoteConfig->Initialise(providers, systems));
    // The checker receives this registry in its own Initialise, so the remote configuration must
    // be in it by then.
    systems.RegisterSystem(remoteConfig);
    ASSERT_TRUE(checker->Initialise(providers, systems));
    systems.RegisterSystem(checker);
    checker->AddListener(&listener);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      remoteConfig->Update();
      Frame();
    }
  }

  std::shared_ptr<ScriptedRemoteConfigService> host = std::make_shared<ScriptedRemoteConfigService>("Host");
  std::shared_ptr<RemoteConfigSystem> remoteConfig = std::make_shared<RemoteConfigSystem>();
  std::string m_version;
  std::shared_ptr<GameVersionCheckerSystem> checker =
      std::make_shared<GameVersionCheckerSystem>([] { return std::string("Aerorig"); }, [this] { return m_version; });
  Recorder listener;
};

TEST(VersionCompare, ComponentsCompareAsNumbers) {
  // As text "1.9" would come after "1.10", but as numbers 9 is less than 10, so the app is
  // outdated. A missing component counts as 0, which makes "1.2" equal to "1.2.0". A suffix such
  // as "-beta" is left out of the comparison, and an empty requirement asks for nothing.
  struct Case {
    const char* app;
    const char* required;
    bool outdated;
  } cases[] = {{"1.9", "1.10", true},    {"1.10", "1.9", false}, {"2.0.1-beta", "2.0.1", false},
               {"1.2", "1.2.0", false},  {"1.2.0", "1.2.1", true}, {"1.4.0", "", false},
               {"1.x", "1.0", false} /* a bad component counts as 0 */, {"3", "2.99", false}};
  for (const Case& c : cases) EXPECT_EQ(IsOutdated(c.app, c.required), c.outdated) << c.app << " vs " << c.required;
}

TEST_F(GameVersionCheckerTest, TheRecordDecidesTheState) {
  // The app is 1.4.0. A forced version of "1.4" equals it and so demands nothing, which leaves the
  // recommended 1.5 to decide. With "1.4.1" both versions are higher than the app's, and the
  // forced one wins.
  struct Case {
    const char* force;
    const char* recommended;
    GameVersionState state;
  } cases[] = {{"1.4", "1.5", GameVersionState::RecommendedUpdate},
               {"1.4.1", "1.5", GameVersionState::ForceUpdateRequired},
               {"", "", GameVersionState::UpToDate}};
  for (const Case& c : cases) {
    // Each case needs a new checker, because one that already knows its state answers from it
    // without reading the next record.
    GameVersionCheckerSystem one([] { return std::string("Aerorig"); }, [] { return std::string("1.4.0"); });
    auto service = std::make_shared<ScriptedRemoteConfigService>("One");
    service->Set(GameVersionCheckerSystem::kRequiredAppVersionKey, Record(c.force, c.recommended));
    ServicesTests::ServicesFixture local;
    local.AddProvider({service});
    auto config = std::make_shared<RemoteConfigSystem>();
    ASSERT_TRUE(config->Initialise(local.providers, local.systems));
    local.systems.RegisterSystem(config);
    ASSERT_TRUE(one.Initialise(local.providers, local.systems));
    Recorder seen;
    one.AddListener(&seen);
    const int context = 0;
    EXPECT_EQ(one.StoreUrl(), "");
    // The remote configuration has not had its first frame yet. The call is accepted all the same,
    // and its answer comes during the frames below.
    ASSERT_TRUE(one.CheckVersion(&context));
    for (int i = 0; i < 4; ++i) {
      config->Update();
      local.Frame();
    }
    ASSERT_EQ(seen.completions.size(), 1u) << c.force;
    EXPECT_EQ(seen.completions[0].error, GameVersionCheckError::None);
    EXPECT_EQ(seen.completions[0].state, c.state) << c.force << " " << c.recommended;
    EXPECT_EQ(one.VersionState(), c.state);
    EXPECT_EQ(one.StoreUrl(), "https://store.example/aerorig");
    // This checker was declared first and is destroyed last, after the listener and the remote
    // configuration it uses. Shutting it down here ends its work while those still exist.
    one.Shutdown();
  }
}

TEST_F(GameVersionCheckerTest, TwoChecksShareOneReadAndAKnownStateAnswersAtOnce) {
  host->Set(GameVersionCheckerSystem::kRequiredAppVersionKey, Record("1.4.1", ""));
  Start();
  const int first = 1, second = 2, third = 3;
  // Asked before the remote configuration is available: both wait for its first read.
  ASSERT_TRUE(checker->CheckVersion(&first));
  ASSERT_TRUE(checker->CheckVersion(&second));
  // Nothing may be read while the remote configuration is unavailable; the two checks are merely
  // remembered.
  EXPECT_EQ(host->reads, 0);
  Step(6);
  EXPECT_EQ(host->reads, 1) << "one read serves both checks";
  ASSERT_EQ(listener.completions.size(), 2u);
  // The contexts come back in the order in which the checks were made, although one read answered
  // both.
  EXPECT_EQ(listener.completions[0].context, &first);
  EXPECT_EQ(listener.completions[1].context, &second);
  EXPECT_EQ(listener.completions[1].state, GameVersionState::ForceUpdateRequired);

  // No step follows, so the known state has to be reported inside the call, and the read count
  // stays at 1.
  checker->CheckVersion(&third);
  ASSERT_EQ(listener.completions.size(), 3u) << "answered within the call";
  EXPECT_EQ(listener.completions[2].context, &third);
  EXPECT_EQ(host->reads, 1);
}

TEST_F(GameVersionCheckerTest, AMissingGameFailsAndTheNextCheckTriesAgain) {
  host->Set(GameVersionCheckerSystem::kRequiredAppVersionKey, R"({"Games":{"OtherGame":{}}})");
  Start();
  Step(3);
  const int context = 0;
  checker->CheckVersion(&context);
  Step(6);
  ASSERT_EQ(listener.completions.size(), 1u);
  EXPECT_EQ(listener.completions[0].error, GameVersionCheckError::Failed);
  EXPECT_EQ(listener.completions[0].state, GameVersionState::Unchecked);
  EXPECT_EQ(checker->VersionState(), GameVersionState::Unchecked);

  // Set appends, so without clearing the table the old record would still be sent along with the
  // new one.
  host->entries.clear();
  host->Set(GameVersionCheckerSystem::kRequiredAppVersionKey, Record("", "1.5"));
  // The earlier failure is not kept as an answer. The cache was filled from the old record, so the
  // corrected one can arrive only by a new read.
  checker->CheckVersion(&context);
  Step(6);
  ASSERT_EQ(listener.completions.size(), 2u);
  EXPECT_EQ(listener.completions[1].state, GameVersionState::RecommendedUpdate);
}

TEST_F(GameVersionCheckerTest, ARemoteConfigurationChangeBeforeTheCheckIsWhatItReads) {
  Start();
  // No test code calls CheckVersion here. The record is in place before the first frame, so the
  // start-up refresh brings it in, and 9.0 is above the app's 1.4.0.
  host->Set(GameVersionCheckerSystem::kRequiredAppVersionKey, Record("9.0", ""));
  Step(6);
  EXPECT_EQ(listener.checked, std::vector<GameVersionState>{GameVersionState::ForceUpdateRequired})
      << "the refresh alone evaluates the record";
}

class InstalledRecorder : public IInstalledGamesListener {
 public:
  void OnGamesListUpdated(const std::set<std::string>& games) override { updates.push_back(games); }
  std::vector<std::set<std::string>> updates;
};

TEST_F(GameVersionCheckerTest, InstalledGamesFollowThePackageManager) {
  std::set<std::string> installedPackages{"com.maker.puzzle"};
  // The lambda holds a reference to the set, so a package inserted later counts as installed at
  // the next look.
  InstalledGamesSystem games([&](const std::string& name) { return installedPackages.count(name) > 0; });
  host->Set(InstalledGamesSystem::kInstalledGamesKey,
            R"({"Games":{"puzzle":{"androidid":"com.maker.puzzle","IOSId":"puzzle://"},)"
            R"("cards":{"AndroidId":"com.maker.cards"},"broken":{"AndroidId":""}}})");
  // Start registers the remote configuration, so it has to run before the games system is
  // initialised with the same registry.
  Start();
  ASSERT_TRUE(games.Initialise(providers, systems));
  InstalledRecorder seen;
  games.AddListener(&seen);
  Step(6);
  ASSERT_EQ(seen.updates.size(), 1u);
  EXPECT_EQ(games.Games(), std::set<std::string>{"puzzle"}) << "an empty package name is not installed";

  // Resume looks at the packages again without any step or new record, which catches a game
  // installed while the app was in the background. Listeners hear of it only if the resulting set
  // differs from the last one.
  games.Resume();
  EXPECT_EQ(seen.updates.size(), 1u) << "the same set again is no update";
  installedPackages.insert("com.maker.cards");
  games.Resume();
  ASSERT_EQ(seen.updates.size(), 2u);
  EXPECT_EQ(games.Games(), (std::set<std::string>{"cards", "puzzle"}));
  // The recorder is destroyed before the games system, so the system is shut down while its
  // listener still exists.
  games.Shutdown();
}

}  // namespace
