// The back-end provider's meta-game systems follow the player: a new session of the same user
// keeps them, another user's replaces them, a sign-out ends them; a build that fails leaves
// none. Also the deployment tables and the meta-game client's log lines.

#include <gtest/gtest.h>

#include <thread>

#include "ConnectionTestSupport.hpp"
#include "platform/backend/Session.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "quillarc/connection/provider/HeroicLabsLogAdapter.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"

namespace Quillarc::Tests {
namespace {

using namespace Providers::HeroicLabs;

// Reports itself ready from the start, so whether the provider hands it out depends on the
// container's build and not on the system. Its name turns up in the log line that a too early
// request leaves.
class FakeSystem final : public IHeroicLabsSystem {
 public:
  std::string Name() const override { return "FakeSystem"; }
  bool IsInitialised() const override { return true; }
  Framework::Task<void> InitialiseAsync(Framework::CancellationToken) override {
    return Framework::Task<void>::CompletedTask();
  }
  Framework::Task<void> RefreshAsync(Framework::CancellationToken) override {
    return Framework::Task<void>::CompletedTask();
  }
};

// A container whose start the test may hold; it counts its shutdowns and keeps the session
// its base system holds, as the meta-game client's would.
class FakeContainer final : public IHeroicLabsSystemsContainer {
 public:
  explicit FakeContainer(bool hold) : m_hold(hold) {}

  // Without a hold the task is already complete, so a build can end within the queue drain of
  // SignIn. With a hold it stays open until Release, which lets a test sign out or destroy the
  // provider in the middle of a build.
  Framework::Task<void> InitializeAsync() override {
    if (!m_hold) return Framework::Task<void>::CompletedTask();
    return m_started.Task();
  }
  Framework::Task<void> ShutdownAsync() override {
    ++shutdowns;
    return Framework::Task<void>::CompletedTask();
  }
  Framework::Task<void> PauseAsync() override { return Framework::Task<void>::CompletedTask(); }
  Framework::Task<void> ResumeAsync() override { return Framework::Task<void>::CompletedTask(); }
  const std::vector<std::shared_ptr<IHeroicLabsSystem>>& Systems() const override { return m_systems; }
  // The user id is read from the session on each call, so it is empty until SignIn has filled in
  // backendSession.
  std::string BackendAccountUserId() const override { return backendSession ? backendSession->UserId() : ""; }
  std::shared_ptr<Platform::Backend::ISession> BackendSession() const override { return backendSession; }
  std::shared_ptr<Platform::LiveOps::LiveOpsSession> LiveOpsSession() const override { return nullptr; }

  void Release() { m_started.TrySetResult(); }

  int shutdowns = 0;
  std::shared_ptr<Platform::Backend::ISession> backendSession;

 private:
  bool m_hold;
  Framework::TaskCompletionSource<void> m_started;
  std::vector<std::shared_ptr<IHeroicLabsSystem>> m_systems{std::make_shared<FakeSystem>()};
};

class ProviderLifecycleTest : public ConnectionTest {
 protected:
  ~ProviderLifecycleTest() override {
    // Shutdown comes first, while the queue and the timers can still run what it starts. The
    // provider is then destroyed before the monitor is disposed, because it was given the
    // monitor's address. A test that has already reset the provider skips the shutdown.
    if (m_provider) m_provider->Shutdown();
    // The teardown and the answers still in flight come back to the main thread.
    for (int i = 0; i < 200; ++i) {
      Queue().Drain();
      // 200 rounds of 100 milliseconds move the test's timers on by 20 seconds, while the real
      // wait is only some 400 milliseconds. The short sleep gives other threads time to post their
      // answers for the next drain.
      Timers().Advance(std::chrono::milliseconds(100));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_provider.reset();
    Monitor().Dispose();
  }

  // Builds the provider on the first call and returns the same one afterwards. Once a test has
  // reset m_provider, calling this again would build a new provider, so a test about destruction
  // must stay away from it.
  HeroicLabsServiceProvider& Provider() {
    if (!m_provider) {
      HeroicLabsProviderOptions options;
      options.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalMac;
      options.satoriEnvironment = SatoriEnvironmentConfig::Environment::Staging;
      options.transports = {m_transport, m_transport};
      options.storage = Storage();
      // Runs once for each build and reads m_holdBuilds at that moment, so a test can change the
      // flag between sign-ins. The fixture keeps its own reference to the container, which lets a
      // test look at its shutdown count after the provider has let it go.
      options.containerFactory = [this](const HeroicLabsContainerInputs&) {
        auto container = std::make_shared<FakeContainer>(m_holdBuilds);
        m_containers.push_back(container);
        return container;
      };
      m_provider = std::make_unique<HeroicLabsServiceProvider>(&Monitor(), nullptr, std::move(options));
      EXPECT_TRUE(m_provider->Initialise());
      // Both handlers write to one list, so a test can check the order of the two events and not
      // just how often each was raised.
      m_provider->HeroicLabsSystemsInitialised().Add([this] { m_events.push_back("initialised"); });
      m_provider->HeroicLabsSystemsShutdown().Add([this] { m_events.push_back("shutdown"); });
    }
    return *m_provider;
  }
  // A session of `user`, handed in as a sign-in would; the base system of the container that
  // exists then holds it.
  std::shared_ptr<Platform::Backend::ISession> SignIn(const std::string& user, std::int64_t expiresIn = 3600) {
    auto session = std::make_shared<Platform::Backend::Session>(SessionToken(user, expiresIn),
                                                                 SessionToken(user, 86400), false);
    // The drain runs the main-thread work that the new session caused, so a build that is not held
    // has ended, or failed, by the time SignIn returns.
    Provider().SetSession(session);
    Queue().Drain();
    // Only a container without a session is given one. On a second sign-in of the same player it
    // keeps the first object, and the test can then see whether the provider updated that object
    // in place.
    if (!m_containers.empty() && !m_containers.back()->backendSession) m_containers.back()->backendSession = session;
    return session;
  }

  std::shared_ptr<ScriptedServer> m_server = std::make_shared<ScriptedServer>();
  // Initialised from m_server, so it must stay declared after it; members are initialised in the
  // order of their declaration.
  std::shared_ptr<Net::InProcessTransport> m_transport = Net::InProcessTransport::Create(m_server);
  std::unique_ptr<HeroicLabsServiceProvider> m_provider;
  std::vector<std::shared_ptr<FakeContainer>> m_containers;
  std::vector<std::string> m_events;
  bool m_holdBuilds = false;
};

TEST_F(ProviderLifecycleTest, SystemsBelongToOnePlayer) {
  EXPECT_FALSE(Provider().IsHeroicLabsSystemsInitialised());
  auto first = SignIn("pilot-1");
  ASSERT_EQ(m_containers.size(), 1u);
  EXPECT_TRUE(Provider().IsHeroicLabsSystemsInitialised());
  EXPECT_NE(Provider().GetHeroicLabsSystem<FakeSystem>(), nullptr);
  EXPECT_EQ(m_events, std::vector<std::string>{"initialised"});

  // The same player again: the systems stay and take the new tokens in place.
  const std::string firstToken = first->AuthToken();
  // The lifetime of 7200 seconds instead of 3600 makes the new token differ from the first, which
  // the next line makes sure of. With equal tokens the later comparison of the two sessions would
  // pass without any update. The first token was copied out beforehand because the object it came
  // from is about to change.
  auto again = SignIn("pilot-1", 7200);
  ASSERT_NE(firstToken, again->AuthToken());
  EXPECT_EQ(m_containers.size(), 1u);
  EXPECT_EQ(m_containers[0]->shutdowns, 0);
  EXPECT_EQ(first->AuthToken(), again->AuthToken()) << "the held session object was updated";
  EXPECT_EQ(m_events, std::vector<std::string>{"initialised"});

  // Another player: the old systems go first, then new ones are built.
  SignIn("pilot-2");
  ASSERT_EQ(m_containers.size(), 2u);
  EXPECT_EQ(m_containers[0]->shutdowns, 1);
  // The shutdown stands between the two starts, which shows that the first player's systems were
  // ended before the second player's were announced.
  EXPECT_EQ(m_events, (std::vector<std::string>{"initialised", "shutdown", "initialised"}));

  // Signing out ends them and builds nothing.
  Provider().SetSession(nullptr);
  Queue().Drain();
  EXPECT_EQ(m_containers[1]->shutdowns, 1);
  EXPECT_EQ(m_containers.size(), 2u);
  EXPECT_FALSE(Provider().IsHeroicLabsSystemsInitialised());
  EXPECT_EQ(m_events.back(), "shutdown");
  // Searches for the copy taken before the update, since the session object itself no longer holds
  // that token.
  for (const auto& line : m_log->All()) EXPECT_EQ(line.find(firstToken), std::string::npos) << line;
}

TEST_F(ProviderLifecycleTest, SystemsAreNotHandedOutBeforeTheirBuildEnds) {
  // Must be set before the sign-in, because the container takes the flag when it is constructed.
  m_holdBuilds = true;
  SignIn("pilot-1");
  ASSERT_EQ(m_containers.size(), 1u);
  EXPECT_EQ(Provider().GetHeroicLabsSystem<FakeSystem>(), nullptr);
  EXPECT_TRUE(m_log->Contains("Retrieval of Hiro System FakeSystem was requested but the system is not initialised yet."));
  m_containers[0]->Release();
  ASSERT_TRUE(PumpUntil([&] { return Provider().IsHeroicLabsSystemsInitialised(); }));
  EXPECT_NE(Provider().GetHeroicLabsSystem<FakeSystem>(), nullptr);

  // A build overtaken by a sign-out does not bring its systems back when it ends.
  SignIn("pilot-2");
  // The hold is still set, so the second player's container is also waiting when the sign-out
  // arrives. Its start then succeeds with no player signed in, and the provider must not take that
  // late success as its current state.
  ASSERT_EQ(m_containers.size(), 2u);
  Provider().SetSession(nullptr);
  Queue().Drain();
  m_containers[1]->Release();
  Queue().Drain();
  EXPECT_FALSE(Provider().IsHeroicLabsSystemsInitialised());
}

TEST_F(ProviderLifecycleTest, AFailingInitialisedHandlerFailsTheBuild) {
  // The container's own start succeeds here; it is a listener of the event that throws. The
  // provider counts this as a failed build, logs it and reports no systems as initialised.
  Provider().HeroicLabsSystemsInitialised().Add([] { throw std::runtime_error("listener broke"); });
  SignIn("pilot-1");
  EXPECT_FALSE(Provider().IsHeroicLabsSystemsInitialised());
  EXPECT_TRUE(m_log->Contains("[Heroic] InitializeAsync failed due to exception: "));
  // Resuming without systems still renews and reconnects, and skips the systems.
  Provider().Resume();
  Queue().Drain();
  EXPECT_TRUE(m_log->Contains("Resuming"));
}

TEST_F(ProviderLifecycleTest, TheProviderDestroyedDuringABuildIsNotTouchedAfterwards) {
  m_holdBuilds = true;
  SignIn("pilot-1");
  // This reference keeps the container alive past the provider, so its pending start can still be
  // completed. Whatever was waiting for that start then runs with the provider gone.
  auto container = m_containers.at(0);
  m_provider->Shutdown();
  m_provider.reset();
  container->Release();
  Queue().Drain();
  // There is no value to compare: the test passes by getting here after the late completion has
  // been drained.
  SUCCEED();
}

class EnvironmentTables : public ConnectionTest {};

TEST_F(EnvironmentTables, RowsAndClientsNeverShowTheKeys) {
  using Nakama = NakamaEnvironmentConfig;
  const auto& mac = Nakama::GetConfig(Nakama::Environment::LocalMac);
  EXPECT_EQ(mac.Scheme(), "http");
  EXPECT_EQ(mac.Host(), "127.0.0.1");
  EXPECT_EQ(mac.Port(), 7360);
  EXPECT_EQ(mac.DebugName(), "L_");
  EXPECT_EQ(mac.Env(), Nakama::Environment::LocalMac);
  EXPECT_EQ(Nakama::GetConfig(Nakama::Environment::Prod).DebugName(), "");
  EXPECT_EQ(Nakama::GetConfig(Nakama::Environment::Staging).Scheme(), "https");
  // Numbers cast to the enum from outside its table are refused with an exception, so no
  // neighbouring row can be returned for them.
  EXPECT_THROW(Nakama::GetConfig(static_cast<Nakama::Environment>(5)), Framework::ArgumentOutOfRangeException);
  EXPECT_THROW(SatoriEnvironmentConfig::GetConfig(static_cast<SatoriEnvironmentConfig::Environment>(-1)),
               Framework::ArgumentOutOfRangeException);

  auto lines = std::make_shared<LogLines>();
  // Handlers and threshold are shared by the whole process, hence the reset both here and at the
  // end. The threshold is lowered to Debug so that the search for keys covers the most detailed
  // lines too.
  Framework::Log::ResetForTests();
  Framework::Log::SetThreshold(Framework::LogLevel::Debug);
  Framework::Log::AddHandler(lines);
  // These rows carry distinctive keys and hosts that can be searched for in the log once the
  // clients have been created.
  Nakama::Configure(Nakama::Environment::Staging, {"https", "staging.example", 443, "K3yOfStaging2026"});
  SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Staging,
                                     {"https", "liveops.example", 443, "0f8e3a52-1c44-4b0e-9d7a-5c2b1e6f4a90"});
  auto transport = Net::InProcessTransport::Create(std::make_shared<ScriptedServer>());
  EXPECT_NE(Nakama::CreateClient(Nakama::Environment::Staging, {transport, transport}), nullptr);
  EXPECT_NE(SatoriEnvironmentConfig::CreateClient(SatoriEnvironmentConfig::Environment::Staging,
                                                  {transport, transport}, {}),
            nullptr);
  EXPECT_TRUE(lines->Contains("Creating client using Staging environment"));

  // A release build talks plain HTTP to the loopback address only.
  {
    // The block limits the engine and its scope to the release-build checks; both are destroyed,
    // the scope first, before the log is examined.
    Platform::Engine engine;
    Platform::EngineScope scope(engine);
    Platform::Application::SetIsDebugBuild(false);
    Nakama::Configure(Nakama::Environment::Dev, {"http", "backend.example", 80, "K3yOfStaging2026"});
    EXPECT_THROW(Nakama::CreateClient(Nakama::Environment::Dev, {transport, transport}),
                 Framework::InvalidOperationException);
    EXPECT_NE(Nakama::CreateClient(Nakama::Environment::LocalMac, {transport, transport}), nullptr);
    // The table is static and outlives this test, so the plain HTTP row is replaced before later
    // tests can meet it.
    Nakama::Configure(Nakama::Environment::Dev, {"https", "", 443, ""});
  }
  // Finding the host proves that the row's details did reach the log; without this, the search for
  // keys could pass simply because nothing was written.
  EXPECT_TRUE(lines->Contains("staging.example"));
  for (const auto& line : lines->All()) {
    EXPECT_EQ(line.find("K3yOfStaging2026"), std::string::npos) << line;
    // Looking for just the first group of the key also catches a line that shows it cut short.
    EXPECT_EQ(line.find("0f8e3a52"), std::string::npos) << line;
  }
  Framework::Log::ResetForTests();
}

TEST(HeroicLabsLogAdapter, FormatsAndKeepsTheLevel) {
  class Levels final : public Framework::ILogHandler {
   public:
    // The line arrives as a view, so it is copied into a string that can still be read after the
    // call.
    void Handle(Framework::LogLevel level, std::string_view line) override { lines.emplace_back(level, line); }
    std::vector<std::pair<Framework::LogLevel, std::string>> lines;
  };
  auto sink = std::make_shared<Levels>();
  Framework::Log::ResetForTests();
  Framework::Log::SetThreshold(Framework::LogLevel::Debug);
  Framework::Log::AddHandler(sink);
  HeroicLabsLogAdapter adapter;
  const std::string what = "socket";
  const Framework::FormatArg one[] = {Framework::MakeFormatArg(what)};
  adapter.WarnFormat("{0} closed", one);
  adapter.ErrorFormat("{0} failed", one);
  ASSERT_EQ(sink->lines.size(), 2u);
  // The placeholder {0} takes the first argument, so "{0} closed" becomes "socket closed" behind
  // the adapter's prefix. The whole line is compared once; for the error the level is enough.
  EXPECT_EQ(sink->lines[0], std::make_pair(Framework::LogLevel::Warning, std::string("[QLA][HeroicLabsInternal]: socket closed")));
  EXPECT_EQ(sink->lines[1].first, Framework::LogLevel::Error);
  Framework::Log::ResetForTests();
}

}  // namespace
}  // namespace Quillarc::Tests
