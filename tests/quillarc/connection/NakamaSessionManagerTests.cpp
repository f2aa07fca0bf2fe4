// The game back-end session manager against a scripted server: restoring at start, storing,
// renewing within 30 seconds of expiry, sorting renewal failures, and a sign-out that a
// renewal still in flight cannot undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "ConnectionTestSupport.hpp"
#include "platform/backend/Client.hpp"
#include "platform/backend/Session.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "quillarc/connection/sessions/NakamaSessionManager.hpp"
#include "quillarc/connection/signin/TempNakamaSessionAuthenticator.hpp"

namespace Quillarc::Tests {
namespace {

using Providers::HeroicLabs::NakamaSessionManager;
using Providers::HeroicLabs::SessionTokenStore;

class CountingAuthenticator final : public Providers::HeroicLabs::INakamaSessionAuthenticator {
 public:
  void AuthenticateOnSessionExpiry() override { ++calls; }
  int calls = 0;
};

class NakamaSessionTest : public ConnectionTest {
 protected:
  NakamaSessionTest() {
    m_transport = Net::InProcessTransport::Create(m_server);
    m_client = Platform::Backend::CreateClient({}, m_transport, m_transport);
    Platform::Backend::RetryConfiguration noRetry;
    noRetry.maxRetries = 0;
    m_client->SetGlobalRetryConfiguration(noRetry);
  }

  std::shared_ptr<NakamaSessionManager> Make() {
    return NakamaSessionManager::Create(m_client, &m_authenticator, Monitor(), Storage());
  }
  std::string Stored(const std::string& key) {
    auto read = Storage()->TryGet(SessionTokenStore::StorageNamespace, key);
    return read.IsSuccess() ? std::string(read.Value().begin(), read.Value().end()) : "";
  }
  std::shared_ptr<Platform::Backend::ISession> SessionOf(const std::string& user, std::int64_t expiresIn) {
    return std::make_shared<Platform::Backend::Session>(SessionToken(user, expiresIn),
                                                        SessionToken(user, 86400), false);
  }
  void ScriptRefresh(int status, std::string body, bool hold = false) {
    m_server->Script("/v2/account/session/refresh", {status, std::move(body), hold});
  }

  std::shared_ptr<ScriptedServer> m_server = std::make_shared<ScriptedServer>();
  std::shared_ptr<Net::InProcessTransport> m_transport;
  std::shared_ptr<Platform::Backend::IClient> m_client;
  CountingAuthenticator m_authenticator;
};

TEST_F(NakamaSessionTest, AFirstStartFindsNothingAndAsksForASignIn) {
  auto manager = Make();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_EQ(m_authenticator.calls, 1);
  EXPECT_TRUE(
      m_log->Contains("Corrupt or invalid session token/refresh key at boot. Re-auth is required: Failed to "
                      "restore session."));
}

TEST_F(NakamaSessionTest, AStoredSessionIsBackBeforeCreateReturns) {
  {
    auto first = Make();
    first->SetSession(SessionOf("u1", 3600));
    Queue().Drain();
  }
  auto manager = Make();
  ASSERT_NE(manager->Session().Value(), nullptr);
  EXPECT_EQ(manager->Session().Value()->UserId(), "u1");
  EXPECT_EQ(m_authenticator.calls, 1);  // only the first start asked
  EXPECT_FALSE(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY).empty());
  for (const auto& line : m_log->All())
    EXPECT_EQ(line.find(manager->Session().Value()->AuthToken()), std::string::npos);
}

TEST_F(NakamaSessionTest, AnExpiredStoredSessionIsNotRenewed) {
  {
    auto first = Make();
    first->SetSession(SessionOf("u1", -5));
    Queue().Drain();
  }
  m_authenticator.calls = 0;
  auto manager = Make();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_EQ(m_authenticator.calls, 1);
  EXPECT_TRUE(m_log->Contains("Restored session is expired."));
  EXPECT_EQ(m_server->Count("/v2/account/session/refresh"), 0);
}

TEST_F(NakamaSessionTest, AStoredTokenDamagedByHandIsRemovedAndSignInGoesOn) {
  {
    auto first = Make();
    first->SetSession(SessionOf("u1", 3600));
    Queue().Drain();
  }
  namespace S = Providers::Tessarine::Services::Storage;
  auto file = S::StorageServiceUtils::GetDataPath(Folder() / "data", SessionTokenStore::StorageNamespace,
                                                  NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY);
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    std::fstream record(file, std::ios::in | std::ios::out | std::ios::binary);
    record.seekp(40);
    record.put('\x7f');  // one flipped byte of the ciphertext
  }
  m_authenticator.calls = 0;
  auto manager = Make();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_EQ(m_authenticator.calls, 1);  // a sign-in is asked for
  EXPECT_FALSE(std::filesystem::exists(file));
  manager->SetSession(SessionOf("u2", 3600));
  Queue().Drain();
  EXPECT_EQ(Make()->Session().Value()->UserId(), "u2");
}

TEST_F(NakamaSessionTest, TokensOfEarlierVersionsMoveIntoTheEncryptedStore) {
  std::string auth = SessionToken("u1", 3600), refresh = SessionToken("u1", 86400);
  Platform::Preferences::SetString("nakama.session", auth);
  Platform::Preferences::SetString("qlpsdk.nakama.refresh_key", refresh);
  auto manager = Make();
  ASSERT_NE(manager->Session().Value(), nullptr);
  EXPECT_EQ(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY), auth);
  EXPECT_EQ(Stored(NakamaSessionManager::REFRESH_TOKEN_STORAGE_KEY), refresh);
  EXPECT_FALSE(Platform::Preferences::HasKey("nakama.session"));
  EXPECT_FALSE(Platform::Preferences::HasKey("qlpsdk.nakama.refresh_key"));
}

TEST_F(NakamaSessionTest, RenewalIsDueAtThirtySecondsLeftAndShared) {
  auto manager = Make();
  manager->SetSession(SessionOf("u1", 40));
  Queue().Drain();
  EXPECT_TRUE(RunToCompletion(manager->TryRefreshSessionAsync()));
  EXPECT_EQ(m_server->Count("/v2/account/session/refresh"), 0);

  manager->SetSession(SessionOf("u1", 30));
  Queue().Drain();
  ScriptRefresh(200, SessionAnswer("u1", 3600), true);
  auto first = manager->TryRefreshSessionAsync();
  auto second = manager->TryRefreshSessionAsync();
  ASSERT_TRUE(PumpUntil([&] { return m_server->Count("/v2/account/session/refresh") == 1; }));
  int refreshedEvents = 0;
  manager->SessionRefreshed().Add([&](const auto&) { ++refreshedEvents; });
  m_server->ReleaseHeld();
  EXPECT_TRUE(RunToCompletion(first));
  EXPECT_TRUE(RunToCompletion(second));
  Queue().Drain();
  EXPECT_EQ(m_server->Count("/v2/account/session/refresh"), 1);
  EXPECT_EQ(refreshedEvents, 1);
  EXPECT_GT(manager->Session().Value()->ExpireTime(), NowSeconds() + 3000);
  EXPECT_EQ(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY), manager->Session().Value()->AuthToken());
}

TEST_F(NakamaSessionTest, RenewalFailuresDropTheSessionOnlyWhenRejected) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool dropped;
  };
  const std::vector<Case> cases = {
      {"401", 401, R"({"message":"Auth token invalid","code":16})", true},
      {"400 about the refresh token", 400, R"({"message":"REFRESH TOKEN has expired","code":3})", true},
      {"400 about something else", 400, R"({"message":"bad input","code":3})", false},
      {"403, a rejection only for live operations", 403, R"({"message":"forbidden","code":7})", false},
      {"503", 503, R"({"message":"unavailable","code":14})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_server->Reset("/v2/account/session/refresh");
    ScriptRefresh(c.status, c.body);
    auto manager = Make();
    m_authenticator.calls = 0;
    manager->SetSession(SessionOf("u1", 10));
    Queue().Drain();
    bool valid = RunToCompletion(manager->TryRefreshSessionAsync());
    Queue().Drain();
    EXPECT_EQ(valid, !c.dropped);
    EXPECT_EQ(manager->Session().Value() == nullptr, c.dropped);
    EXPECT_EQ(m_authenticator.calls, c.dropped ? 1 : 0);
    EXPECT_EQ(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY).empty(), c.dropped);
  }
}

// The root's hook: a refused renewal starts the automatic sign-in on the main thread, with the
// hook as the caller's context; only a sign-in that would not start is worth a warning.
TEST_F(NakamaSessionTest, ARefusedRenewalRestartsTheAutomaticSignIn) {
  const std::optional<bool> answers[] = {std::nullopt, true, false};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer ? (*answer ? "started" : "refused") : "no root yet");
    m_server->Reset("/v2/account/session/refresh");
    ScriptRefresh(401, R"({"message":"Auth token invalid","code":16})");
    std::vector<std::pair<const void*, std::thread::id>> calls;
    Providers::HeroicLabs::TempNakamaSessionAuthenticator hook([&](const void* context) {
      calls.emplace_back(context, std::this_thread::get_id());
      return answer;
    });
    auto manager = NakamaSessionManager::Create(m_client, &hook, Monitor(), Storage());
    calls.clear();  // the empty store at start asked once already
    auto warnings = [&] {
      auto lines = m_log->All();
      return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Failed to reestablish session.") != std::string::npos;
      });
    };
    auto before = warnings();
    manager->SetSession(SessionOf("u1", 10));
    Queue().Drain();
    EXPECT_FALSE(RunToCompletion(manager->TryRefreshSessionAsync()));
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &hook);
    EXPECT_EQ(calls[0].second, std::this_thread::get_id());
    EXPECT_EQ(warnings() - before, answer == false ? 1 : 0);
  }
}

TEST_F(NakamaSessionTest, NothingIsRenewedOffline) {
  auto manager = Make();
  manager->SetSession(SessionOf("u1", 10));
  SetNetwork(false);
  EXPECT_FALSE(RunToCompletion(manager->TryRefreshSessionAsync()));
  EXPECT_EQ(m_server->Count("/v2/account/session/refresh"), 0);
  EXPECT_NE(manager->Session().Value(), nullptr);
  Monitor().Dispose();
}

TEST_F(NakamaSessionTest, ARenewalFinishingAfterSignOutDoesNotBringTheSessionBack) {
  auto manager = Make();
  manager->SetSession(SessionOf("u1", 10));
  Queue().Drain();
  ScriptRefresh(200, SessionAnswer("u1", 3600), true);
  auto renewal = manager->TryRefreshSessionAsync();
  ASSERT_TRUE(PumpUntil([&] { return m_server->Count("/v2/account/session/refresh") == 1; }));
  manager->SetSession(nullptr);  // the player signs out meanwhile
  Queue().Drain();
  m_server->ReleaseHeld();
  EXPECT_FALSE(RunToCompletion(renewal));
  Queue().Drain();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_TRUE(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY).empty());
  EXPECT_EQ(Make()->Session().Value(), nullptr);  // and nothing comes back at the next start
}

// A sign-in off the main thread hands its session in and fails before the main thread has
// taken it: the clear that follows must win, or the failed session would arrive afterwards.
TEST_F(NakamaSessionTest, AClearRightAfterASessionOnItsWayWins) {
  auto manager = Make();
  auto failed = SessionOf("u1", 3600);
  std::thread([&] { manager->SetSession(failed); }).join();
  EXPECT_EQ(manager->Session().Value(), nullptr) << "not on the main thread yet";
  EXPECT_EQ(manager->RequestedSession(), failed);
  std::thread([&] {
    if (manager->RequestedSession() == failed) manager->SetSession(nullptr);
  }).join();
  Queue().Drain();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_EQ(manager->RequestedSession(), nullptr);
  EXPECT_TRUE(Stored(NakamaSessionManager::AUTH_TOKEN_STORAGE_KEY).empty());
}

TEST_F(NakamaSessionTest, SettingTheHeldSessionAgainDoesNothing) {
  auto manager = Make();
  auto session = SessionOf("u1", 3600);
  manager->SetSession(session);
  Queue().Drain();
  int changes = 0;
  manager->Session().ValueChanged().Add([&](const auto&, const auto&) { ++changes; });
  auto lines = m_log->All().size();
  manager->SetSession(session);
  Queue().Drain();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(m_log->All().size(), lines);
}

TEST_F(NakamaSessionTest, TheAuthoriserWaitsForTheNextSession) {
  auto manager = Make();
  auto authoriser = manager->GetAuthoriser();
  auto waiting = authoriser(*m_client);
  EXPECT_FALSE(waiting.IsCompleted());
  manager->SetSession(nullptr);
  Queue().Drain();
  EXPECT_FALSE(waiting.IsCompleted());
  auto session = SessionOf("u2", 3600);
  manager->SetSession(session);
  EXPECT_EQ(RunToCompletion(waiting), session);
  EXPECT_EQ(RunToCompletion(authoriser(*m_client)), session);
}

}  // namespace
}  // namespace Quillarc::Tests
