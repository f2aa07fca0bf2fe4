// The whole road of an automatic sign-in against the embedded back-end: the real device
// storage, identity, back-end and live-operations providers under the authentication system.
// What reaches the back-end and what the listeners hear go into one timeline.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "quillarc/auth/AuthenticationEvents.hpp"
#include "quillarc/connection/ConnectionTestSupport.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitorView.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "server/TestBackend.hpp"

namespace QuillarcTests {
namespace {

using namespace Quillarc;
using Quillarc::Providers::HeroicLabs::NakamaEnvironmentConfig;
using Quillarc::Providers::HeroicLabs::SatoriEnvironmentConfig;
namespace Net = Platform::Net;

// Passes everything on to the back-end and notes what it was asked, in order.
class RecordingTransport final : public Net::IHttpTransport, public Net::IWebSocketTransport {
 public:
  // The inner transport is shared because the back-end owner replaces its transport between
  // rounds, while requests already handed to it may still be running. The note callback runs
  // before a request is passed on, so it sees requests the back-end has not received yet.
  RecordingTransport(std::shared_ptr<Net::InProcessTransport> inner, std::function<void(std::string)> note)
      : m_inner(std::move(inner)), m_note(std::move(note)) {}
  Quillarc::Framework::Task<Net::HttpResponse> SendAsync(Net::HttpRequest request,
                                                         Quillarc::Framework::CancellationToken token) override {
    m_note("http " + request.url.substr(0, request.url.find('?')) + (request.body.empty() ? "" : " " + request.body));
    // Counted before the send, so a request answered at once cannot take the counter below zero.
    ++*m_inFlight;
    auto answer = m_inner->SendAsync(std::move(request), token);
    // The callback holds its own reference to the counter rather than to this object, so an answer
    // that lands after the transport is gone still has a counter to lower.
    answer.StateHandle()->OnCompleted([inFlight = m_inFlight] { --*inFlight; });
    return answer;
  }
  // Requests whose answers have not come back yet.
  int InFlight() const { return *m_inFlight; }
  Quillarc::Framework::Task<std::shared_ptr<Net::IWebSocket>> ConnectAsync(
      Net::HttpRequest upgrade, std::shared_ptr<Net::IWebSocketListener> listener,
      Quillarc::Framework::CancellationToken token) override {
    m_note("socket " + upgrade.url.substr(0, upgrade.url.find('?')));
    // Sockets are noted but not counted in flight; Stop settles them separately.
    return m_inner->ConnectAsync(std::move(upgrade), std::move(listener), token);
  }

 private:
  std::shared_ptr<Net::InProcessTransport> m_inner;
  std::function<void(std::string)> m_note;
  std::shared_ptr<std::atomic<int>> m_inFlight = std::make_shared<std::atomic<int>>(0);
};

// One ordered list of two sources: the transport's notes of what was asked and the authentication
// system's callbacks. A test compares positions in the list to prove that one step came before
// another.
class Timeline final : public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  void Note(std::string line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }
  // The place of the first line that holds the text; -1 when none does.
  int First(const std::string& text) {
    // Works on a copy, so the lock is not held during the search and lines added meanwhile are not
    // seen.
    auto lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) override {
    // The id follows the state's name, so "state Authenticated " plus an id finds the moment that
    // one account reached the state. A change without an account ends in "-".
    Note("state " + Platform::EnumName(state) + " " + (account ? account->Id() : "-"));
  }
  void OnSignInCompleted(const AuthenticationResult& result, OperationContext) override {
    Note("signin " + Platform::EnumName(result.Error()) + " " + (result.Account() ? result.Account()->Id() : "-"));
    // Stored after the line is noted: a wait that sees the result can rely on its "signin" line
    // being in the timeline.
    results.push_back(result);
  }
  std::vector<AuthenticationResult> results;

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

// Owns one device folder and one embedded back-end, and can start and stop the client services on
// them repeatedly. Start builds a fresh set of providers and a fresh system over the same data,
// which is how a test plays a restart of the game.
class SignInRoadTest : public Quillarc::Tests::ConnectionTest {
 protected:
  SignInRoadTest() {
    // A child run of the kill checks works in the folder its parent gave it.
    const char* shared = std::getenv("AERORIG_ROAD_DIR");
    m_root = shared ? std::filesystem::path(shared) : Folder();
    // A child keeps its back-end data under the shared folder so that the parent can open the same
    // data after the child has died. An ordinary test gets a fresh folder.
    auto options = Server::Testing::TestOptions(shared ? m_root / "backend" : Server::Testing::FreshDataDir());
    options.tokenLifetime = std::chrono::minutes(20);
    m_backend = std::make_unique<Server::Testing::TestBackend>(options);
    m_options = options;
    NakamaEnvironmentConfig::Configure(NakamaEnvironmentConfig::Environment::LocalWin,
                                       {"http", "127.0.0.1", 7350, options.serverKey});
    SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Dev,
                                       {"http", "127.0.0.1", 7350, options.liveOpsApiKey});
    m_transport = std::make_shared<RecordingTransport>(m_backend->transport, [this](std::string line) {
      // The check comes before the note and before the send, so the fatal request never reaches
      // the back-end: with killAt 3, requests 0, 1 and 2 go out and the process ends at the
      // fourth. _Exit runs no destructors, so nothing is shut down in order and the disk stays as
      // it was at that moment. While killAt is -1 the count does not move.
      if (killAt >= 0 && requests++ == killAt) std::_Exit(kKilled);
      timeline.Note(std::move(line));
    });
  }
  // Runs before the members are destroyed, and does nothing if the test has already stopped the
  // services or never started them.
  ~SignInRoadTest() override { Stop(); }

  // A start of the services on this device: providers, then the authentication system.
  void Start() {
    m_view = std::make_shared<Framework::NetworkConnectivityMonitorView>(Monitor());
    // The device's storage lives under m_root, so a later Start with the same m_root finds the
    // accounts an earlier one stored.
    m_storageProvider = std::make_shared<Providers::Tessarine::TessarineServiceProvider>(m_root / "device");
    ASSERT_TRUE(m_storageProvider->Initialise());
    auto storage = m_storageProvider->GetService<Framework::Services::Storage::IStorageService>();

    Providers::Firebase::FirebaseProviderOptions identity;
    auto client = Server::Testing::IdentityHelper{m_transport, m_options}.NewIdentity();
    // The client is made once per Start and captured by value; every call gets that same client.
    identity.identity.client = [client] { return client; };
    identity.identity.storage = storage;
    identity.identity.gameName = [] { return std::string("aerorig"); };
    m_identityProvider = std::make_shared<Providers::Firebase::FirebaseServiceProvider>(&Monitor(), identity);
    ASSERT_TRUE(m_identityProvider->Initialise());

    Providers::HeroicLabs::HeroicLabsProviderOptions backend;
    backend.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
    backend.satoriEnvironment = SatoriEnvironmentConfig::Environment::Dev;
    // One recorder serves as both the HTTP and the socket transport, so both kinds of traffic
    // share one order in the timeline.
    backend.transports = {m_transport, m_transport};
    backend.storage = storage;
    backend.signIn.gameName = [] { return std::string("aerorig"); };
    backend.signIn.vendorId = [] { return std::string("vendor-this-phone"); };
    backend.signIn.identityProjectId = [this] { return m_options.identityProject; };
    m_backendProvider =
        std::make_shared<Providers::HeroicLabs::HeroicLabsServiceProvider>(&Monitor(), nullptr, std::move(backend));
    ASSERT_TRUE(m_backendProvider->Initialise());
    m_backendProvider->NakamaClient()->SetGlobalRetryConfiguration({std::chrono::milliseconds(1), 0, {}});

    // Emptied first, so a second Start does not find the providers of the one before.
    m_providers = {};
    m_providers.RegisterProvider(m_storageProvider);
    m_providers.RegisterProvider(m_identityProvider);
    m_providers.RegisterProvider(m_backendProvider);
    system = std::make_shared<AuthenticationSystem>(m_view);
    ASSERT_TRUE(system->Initialise(m_providers, m_systems));
    // Listens before any sign-in is asked for, so the first state change of StartOrResume is in
    // the timeline.
    system->AddListener(&timeline);
  }
  // Takes the services down in stages: shut down, let timers and late answers finish, then
  // release. The back-end and m_root stay, so Start can follow.
  void Stop() {
    if (!system) return;
    // The listener is still attached here, so whatever the shutdown reports goes into the
    // timeline; tests therefore clear the results after Stop, not before.
    system->Shutdown();
    system->RemoveListener(&timeline);
    m_backendProvider->Shutdown();
    PumpFor(std::chrono::seconds(25));
    // A request still on the wire holds the operation that sent it until its answer lands here.
    for (int wait = 0; wait < 2000 && m_transport->InFlight() > 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      PumpFor(std::chrono::milliseconds(50));
    }
    PumpFor(std::chrono::seconds(25));
    m_backend->SettleSockets([this] { PumpFor(std::chrono::milliseconds(50)); });
    // Released in the reverse of the order Start made them, users before what they use. The empty
    // system pointer is also what makes a repeated Stop return at once.
    system.reset();
    m_backendProvider.reset();
    m_identityProvider.reset();
    m_storageProvider.reset();
    m_view.reset();
  }
  // Moves the timers on in 50 ms steps without sleeping, draining the queue before each step and
  // once after the last, so work queued by the final step runs too. A span is rounded up to whole
  // steps: 120 ms advances 150 ms, and zero only drains.
  void PumpFor(std::chrono::milliseconds span) {
    for (auto left = span; left > std::chrono::milliseconds::zero(); left -= std::chrono::milliseconds(50)) {
      Queue().Drain();
      Timers().Advance(std::chrono::milliseconds(50));
    }
    Queue().Drain();
  }
  // Counts all results since the list was last cleared, not new ones. Without a clear before a
  // second sign-in, the old result would end the wait at once.
  bool WaitForSignIn(std::size_t count = 1) {
    return PumpUntil([&] {
      if (timeline.results.size() >= count) return true;
      Timers().Advance(std::chrono::milliseconds(50));
      return false;
    });
  }

  // Differs from the 0 and 1 a test program normally exits with, so the parent can tell a planned
  // death from a pass or a failed check.
  static constexpr int kKilled = 42;
  // The request at which the process dies (counted from 0), or -1.
  int killAt = -1;
  int requests = 0;
  std::filesystem::path m_root;
  // Declared before the system and the transport, which both write to it, so it is destroyed after
  // them.
  Timeline timeline;
  std::shared_ptr<AuthenticationSystem> system;
  // Start reads the identity settings from here, so this must be replaced together with m_backend.
  Server::ServerOptions m_options;
  std::unique_ptr<Server::Testing::TestBackend> m_backend;
  std::shared_ptr<RecordingTransport> m_transport;
  std::shared_ptr<Framework::NetworkConnectivityMonitorView> m_view;
  std::shared_ptr<Providers::Tessarine::TessarineServiceProvider> m_storageProvider;
  std::shared_ptr<Providers::Firebase::FirebaseServiceProvider> m_identityProvider;
  std::shared_ptr<Providers::HeroicLabs::HeroicLabsServiceProvider> m_backendProvider;
  Framework::Services::ServiceProviderRegistry m_providers;
  Framework::Systems::SystemRegistry m_systems;
};

TEST_F(SignInRoadTest, AGuestSignsInThroughEveryLayerInOrderAndTheNextStartResumesIt) {
  Start();
  int context = 0;
  ASSERT_TRUE(system->StartOrResume(&context));
  ASSERT_TRUE(WaitForSignIn());
  ASSERT_EQ(timeline.results.back().Error(), AuthenticationError::None) << *timeline.results.back().ErrorMessage();
  const std::string id = system->CurrentActiveAccount()->Id();

  // A guest: the device account is made, the identity platform issues its token, the
  // back-end session follows, then the socket, the live-operations session and the device.
  const int signingOut = timeline.First("state SigningOut"), provisional = timeline.First("state Authenticating " + id);
  const int token = timeline.First("issueCustomToken"), idToken = timeline.First("signInWithCustomToken");
  const int session = timeline.First("/v2/account/authenticate/custom"), socket = timeline.First("socket ");
  const int liveOps = timeline.First("/v1/authenticate"), device = timeline.First("RPC_ID_ADD_DEVICE_TO_ACCOUNT");
  const int authenticated = timeline.First("state Authenticated " + id), completed = timeline.First("signin None");
  EXPECT_LT(signingOut, provisional);
  EXPECT_LT(provisional, token);
  EXPECT_LT(token, idToken);
  EXPECT_LT(idToken, session);
  // These three must fall between the back-end session and the final state, but their order among
  // themselves is left open: with the session at 12 and the final state at 16, places 14, 13 and
  // 15 pass. A step that never happened is -1 and fails against the session.
  for (int step : {socket, liveOps, device}) {
    EXPECT_LT(session, step);
    EXPECT_LT(step, authenticated);
  }
  // Directly adjacent: no request and no other state change may come between reaching the state
  // and reporting the result.
  EXPECT_EQ(completed, authenticated + 1);
  EXPECT_EQ(timeline.results.size(), 1u);
  EXPECT_EQ(system->GetStoredActiveAccount()->Id, id);

  Stop();
  timeline.results.clear();
  Start();
  ASSERT_TRUE(system->StartOrResume(&context));
  ASSERT_TRUE(WaitForSignIn());
  ASSERT_EQ(timeline.results.back().Error(), AuthenticationError::None);
  EXPECT_EQ(system->CurrentActiveAccount()->Id(), id) << "the same account comes back";
  // Still one account, so the second start resumed the stored guest instead of adding another.
  EXPECT_EQ(system->GetStoredAccounts()->size(), 1u);
}

}  // namespace
}  // namespace QuillarcTests

namespace QuillarcTests {
namespace {

TEST_F(SignInRoadTest, AnAccountTheBackEndNoLongerKnowsMakesWayForANewGuestWithTheSameCaller) {
  Start();
  auto storage = m_storageProvider->GetService<Framework::Services::Authentication::ICrossAppAccountStorageService>();
  // Written through the same storage service the system uses, before StartOrResume, so the system
  // finds this account as if an earlier run had left it.
  Framework::Systems::Authentication::AccountStore store("account_store", storage);
  const std::string gone = "5f0c1d2e-0000-4000-8000-00000000dead";
  ASSERT_TRUE(store.UpsertKnownAccount("LocalWin", AccountRecord{gone, std::nullopt, true}).IsSuccess());
  ASSERT_TRUE(store.SetActiveAccountId("LocalWin", gone).IsSuccess());

  int context = 0;
  ASSERT_TRUE(system->StartOrResume(&context));
  // One StartOrResume yields two results: the refusal of the stored account, then the sign-in of
  // the guest that the system goes on to create by itself.
  ASSERT_TRUE(WaitForSignIn(2));
  ASSERT_EQ(timeline.results.size(), 2u);
  EXPECT_EQ(timeline.results[0].Error(), AuthenticationError::NotFound);
  ASSERT_EQ(timeline.results[1].Error(), AuthenticationError::None) << *timeline.results[1].ErrorMessage();
  const std::string guest = system->CurrentActiveAccount()->Id();
  EXPECT_NE(guest, gone);
  // The refused account went to the graveyard; the device holds only the new guest.
  Framework::Systems::Authentication::AccountStore graveyard("account_graveyard_store", storage);
  auto buried = graveyard.GetKnownAccounts("LocalWin");
  ASSERT_TRUE(buried.IsSuccess());
  ASSERT_EQ(buried.Value().size(), 1u);
  EXPECT_EQ(buried.Value()[0].Id, gone);
  ASSERT_EQ(system->GetStoredAccounts()->size(), 1u);
  EXPECT_EQ(system->GetStoredActiveAccount()->Id, guest);
}

}  // namespace
}  // namespace QuillarcTests

namespace QuillarcTests {
namespace {

extern "C" char** environ;

// Runs this test program's child role in `dir`: it signs in (and, for "delete", deletes the
// account) and dies at request `killAt`. Its exit code: 42 when it died, 0 when it finished.
int RunChild(const std::filesystem::path& dir, const std::string& mode, int killAt) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
  env.push_back("AERORIG_ROAD_DIR=" + dir.string());
  env.push_back("AERORIG_ROAD_MODE=" + mode);
  env.push_back("AERORIG_ROAD_KILL_AT=" + std::to_string(killAt));
  // Filled only after env is complete, since these are pointers into its strings and a further
  // push_back could move them. The closing null marks the end of the list.
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SignInRoadTest.DISABLED_ChildSignsInUntilItIsKilled";
  // The DISABLED_ prefix keeps the child role out of ordinary runs, so the filter alone would not
  // start it.
  std::string disabled = "--gtest_also_run_disabled_tests";
  std::vector<char*> argv{self.data(), filter.data(), disabled.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  // A child that died left its own folder behind.
  std::error_code ignored;
  // The error_code overload keeps a folder that is already gone, as after a child that finished
  // normally, from throwing.
  std::filesystem::remove_all(Quillarc::Tests::ConnectionTest::ProcessFolder(child), ignored);
  // A child ended by a signal gives -1, which the caller does not accept, so a real crash is not
  // mistaken for the planned death.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SignInRoadTest, DISABLED_ChildSignsInUntilItIsKilled) {
  const std::string mode = std::getenv("AERORIG_ROAD_MODE");
  const int kill = std::atoi(std::getenv("AERORIG_ROAD_KILL_AT"));
  // Set before Start for a sign-in, so requests made while starting count too. For a deletion it
  // stays -1 until the sign-in is complete.
  if (mode == "signin") killAt = kill;
  Start();
  int context = 0;
  ASSERT_TRUE(system->StartOrResume(&context));
  ASSERT_TRUE(WaitForSignIn());
  if (mode == "delete") {
    requests = 0;
    killAt = kill;
    ASSERT_TRUE(system->Delete(false, &context));
    ASSERT_TRUE(PumpUntil([&] {
      Timers().Advance(std::chrono::milliseconds(50));
      return system->CurrentState() == AuthenticationState::UnAuthenticated;
    }));
  }
  // Switched off before the fixture's teardown, whose requests could otherwise reach the count and
  // turn a finished child's exit code 0 into 42.
  killAt = -1;
}

// The process dies at each request of a sign-in, then at each request of a deletion; the next
// start on the same device and back-end signs in, to the account the device already named
// when it had one, and the device holds exactly one account.
TEST_F(SignInRoadTest, AStartAfterAKilledSignInOrDeletionSignsInToOneConsistentAccount) {
  for (const std::string mode : {"signin", "delete"}) {
    // Sixteen is only a ceiling. If a mode made 7 requests, kills 0 to 6 would die, kill 7 would
    // finish with 0, be checked like the others and end the loop.
    for (int kill = 0; kill < 16; ++kill) {
      SCOPED_TRACE(mode + " killed at request " + std::to_string(kill));
      const auto dir = Folder() / (mode + std::to_string(kill));
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      const int exit = RunChild(dir, mode, kill);
      ASSERT_TRUE(exit == kKilled || exit == 0) << exit;

      // Ends the previous round's services before their folder and back-end are swapped; in the
      // first round nothing has been started and it returns at once.
      Stop();
      m_root = dir;
      // The same "backend" folder the child used; together with m_root this reopens exactly the
      // state the child left.
      auto options = Server::Testing::TestOptions(dir / "backend");
      options.tokenLifetime = std::chrono::minutes(20);
      m_backend = std::make_unique<Server::Testing::TestBackend>(options);
      m_options = options;
      // This recorder drops its notes, so the parent's own requests are neither counted nor kept.
      m_transport = std::make_shared<RecordingTransport>(m_backend->transport, [](std::string) {});
      timeline.results.clear();
      Start();
      // Read before the sign-in begins, so it shows what the child left on the device. It is empty
      // when the child died before recording an account.
      auto before = system->GetStoredAccounts().value_or(std::vector<AccountRecord>{});
      EXPECT_LE(before.size(), 1u);
      int context = 0;
      ASSERT_TRUE(system->StartOrResume(&context));
      // As the splash does: an account the back-end no longer knows is followed by the next.
      ASSERT_TRUE(PumpUntil([&] {
        Timers().Advance(std::chrono::milliseconds(50));
        // Looks at the latest result only: NotFound keeps the wait going, and NotFound followed by
        // None ends it at the second.
        return !timeline.results.empty() && timeline.results.back().Error() != AuthenticationError::NotFound;
      }));
      ASSERT_EQ(timeline.results.back().Error(), AuthenticationError::None) << *timeline.results.back().ErrorMessage();
      const auto stored = system->GetStoredAccounts().value_or(std::vector<AccountRecord>{});
      ASSERT_EQ(stored.size(), 1u);
      EXPECT_EQ(stored[0].Id, system->CurrentActiveAccount()->Id());
      EXPECT_EQ(system->GetStoredActiveAccount()->Id, stored[0].Id);
      // A sign-in cut short resumes the account the device had already recorded.
      if (mode == "signin" && !before.empty()) {
        EXPECT_EQ(stored[0].Id, before[0].Id);
      }
      if (exit == 0) break;  // the child finished before reaching this request
    }
  }
}

}  // namespace
}  // namespace QuillarcTests
