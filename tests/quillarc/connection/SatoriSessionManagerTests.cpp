// The live-operations session manager following the back-end session: when it signs in,
// when it reuses the stored tokens, what a rejection and a sign-out clear, and the pause after
// a failed sign-in.

#include <gtest/gtest.h>

#include "ConnectionTestSupport.hpp"
#include "platform/backend/Client.hpp"
#include "platform/backend/Session.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "quillarc/connection/sessions/SatoriSessionManager.hpp"

namespace Quillarc::Tests {
namespace {

using Providers::HeroicLabs::NakamaSessionManager;
using Providers::HeroicLabs::SatoriSessionManager;
using Providers::HeroicLabs::SessionTokenStore;

// Builds the body of a successful sign-in, with both tokens issued for the same identity.
// Lifetimes are in seconds, and the refresh token lasts a day unless told otherwise.
std::string LiveOpsAnswer(const std::string& identity, std::int64_t expiresIn,
                          std::int64_t refreshIn = 86400) {
  return nlohmann::json{{"token", LiveOpsToken(identity, expiresIn)},
                        {"refresh_token", LiveOpsToken(identity, refreshIn)}}
      .dump();
}

class SatoriSessionTest : public ConnectionTest {
 protected:
  // Both clients talk to the same scripted server, so its request list shows calls to the back-end
  // and to the live-operations service alike.
  SatoriSessionTest() {
    m_transport = Net::InProcessTransport::Create(m_server);
    m_backend = Platform::Backend::CreateClient({}, m_transport, m_transport);
    m_liveOps = Platform::LiveOps::CreateLiveOpsClient({}, m_transport);
  }

  std::shared_ptr<NakamaSessionManager> Nakama() {
    if (!m_nakama) m_nakama = NakamaSessionManager::Create(m_backend, nullptr, Monitor(), Storage());
    return m_nakama;
  }
  // Makes a new manager on each call, unlike Nakama(), which keeps one. The drain lets the
  // manager's start-up work on the main thread run, so what it took from the store can be checked
  // straight away.
  std::shared_ptr<SatoriSessionManager> Make() {
    auto manager = SatoriSessionManager::Create(m_liveOps, Nakama(), Monitor(), Storage());
    Queue().Drain();
    return manager;
  }
  void SignInBackend(const std::string& user) {
    Nakama()->SetSession(std::make_shared<Platform::Backend::Session>(SessionToken(user, 3600),
                                                                      SessionToken(user, 86400), false));
    Queue().Drain();
  }
  // Writes what an earlier run would have left, so call it before Make(). The tokens go into the
  // token store and the user id into the preferences, two places that a sign-out must both clear.
  // A negative lifetime such as -10 gives a token that has already expired.
  void StoreLiveOps(const std::string& forUser, std::int64_t expiresIn, std::int64_t refreshIn = 86400) {
    auto put = [&](const char* key, const std::string& value) {
      Storage()->Put(SessionTokenStore::StorageNamespace, key,
                     std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
    };
    put(SatoriSessionManager::AUTH_TOKEN_STORAGE_KEY, LiveOpsToken(forUser, expiresIn));
    put(SatoriSessionManager::REFRESH_TOKEN_STORAGE_KEY, LiveOpsToken(forUser, refreshIn));
    Platform::Preferences::SetString(SatoriSessionManager::USER_ID_STORAGE_KEY, forUser);
  }
  // The ids the live-operations service was asked to sign in, in order.
  std::vector<std::string> SignIns() {
    std::vector<std::string> ids;
    // The address is compared whole, so renewals sent to /v1/authenticate/refresh are not counted
    // as sign-ins.
    for (const auto& request : m_server->Requests())
      if (request.url == "/v1/authenticate") ids.push_back(nlohmann::json::parse(request.body)["id"]);
    return ids;
  }
  bool HasStored(const char* key) {
    return Storage()->TryGet(SessionTokenStore::StorageNamespace, key).IsSuccess();
  }

  std::shared_ptr<ScriptedServer> m_server = std::make_shared<ScriptedServer>();
  std::shared_ptr<Net::InProcessTransport> m_transport;
  std::shared_ptr<Platform::Backend::IClient> m_backend;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> m_liveOps;
  std::shared_ptr<NakamaSessionManager> m_nakama;
};

TEST_F(SatoriSessionTest, StoredTokensOfTheSameUserAreReusedWithoutACall) {
  SignInBackend("u1");
  StoreLiveOps("u1", 3600);
  auto manager = Make();
  ASSERT_NE(manager->Session().Value(), nullptr);
  EXPECT_EQ(manager->Session().Value()->IdentityId(), "u1");
  // Since the server is shared, an empty list means that neither service was called.
  EXPECT_TRUE(m_server->Requests().empty());
}

TEST_F(SatoriSessionTest, ExpiredOrForeignTokensLeadToASignInWithTheBackendUserId) {
  struct Case {
    const char* what;
    std::string storedFor;
    // Seconds left when the tokens are stored. The row with 3600 and 20 shows that a refresh token
    // about to expire forces a sign-in even though the auth token is still good for an hour.
    std::int64_t authLeft, refreshLeft;
    bool backendSignedInAtStart;  // else the back-end signs in after the manager is made
  };
  const std::vector<Case> cases = {
      {"expired auth token at start", "u1", -10, 86400, true},
      // Tokens another player left behind are not taken for this player's, whatever the
      // stored user id says.
      {"another user's tokens at start", "someone-else", 3600, 86400, true},
      {"another user's tokens", "someone-else", 3600, 86400, false},
      {"a refresh token expiring in 20 seconds", "u1", 3600, 20, false},
      {"no stored user", "", 3600, 86400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_server->Reset("/v1/authenticate");
    m_server->Script("/v1/authenticate", {200, LiveOpsAnswer("u1", 3600)});
    // Lets go of the previous row's back-end manager, so the next call of Nakama() creates another
    // for this row.
    m_nakama.reset();
    if (c.backendSignedInAtStart) SignInBackend("u1");
    StoreLiveOps(c.storedFor, c.authLeft, c.refreshLeft);
    // StoreLiveOps has just written an empty user id; deleting the key makes it absent, which is
    // the state this row is about.
    if (c.storedFor.empty()) Platform::Preferences::DeleteKey(SatoriSessionManager::USER_ID_STORAGE_KEY);
    // Counted just before the manager is made, so the wait below looks for exactly one sign-in
    // from this row, whatever earlier rows have sent.
    std::size_t before = SignIns().size();
    auto manager = Make();
    if (!c.backendSignedInAtStart) SignInBackend("u1");
    ASSERT_TRUE(PumpUntil([&] { return manager->Session().Value() && SignIns().size() == before + 1; }));
    EXPECT_EQ(SignIns().back(), "u1");
    EXPECT_EQ(manager->Session().Value()->IdentityId(), "u1");
    Queue().Drain();
    // The stored id now belongs to the signed-in player, also in the rows that began with
    // someone-else or with no id.
    EXPECT_EQ(Platform::Preferences::GetString(SatoriSessionManager::USER_ID_STORAGE_KEY), "u1");
    // Ends this manager before the next row rewrites the same stored keys.
    manager->Shutdown();
  }
}

TEST_F(SatoriSessionTest, ABackendSignOutClearsEverythingStored) {
  SignInBackend("u1");
  StoreLiveOps("u1", 3600);
  auto manager = Make();
  // Without a session at this point the null check after the sign-out would prove nothing.
  ASSERT_NE(manager->Session().Value(), nullptr);
  Nakama()->SetSession(nullptr);
  Queue().Drain();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_FALSE(HasStored(SatoriSessionManager::AUTH_TOKEN_STORAGE_KEY));
  EXPECT_FALSE(HasStored(SatoriSessionManager::REFRESH_TOKEN_STORAGE_KEY));
  EXPECT_FALSE(Platform::Preferences::HasKey(SatoriSessionManager::USER_ID_STORAGE_KEY));
}

TEST_F(SatoriSessionTest, ForbiddenOnARenewalIsARejection) {
  SignInBackend("u1");
  // With 10 seconds left the token is close enough to its end for TryRefreshSessionAsync to ask
  // for a renewal, which is the call answered with 403 below.
  StoreLiveOps("u1", 10);
  auto manager = Make();
  m_server->Script("/v1/authenticate/refresh", {403, R"({"message":"forbidden","code":7})"});
  EXPECT_FALSE(RunToCompletion(manager->TryRefreshSessionAsync()));
  Queue().Drain();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_FALSE(HasStored(SatoriSessionManager::AUTH_TOKEN_STORAGE_KEY));
}

TEST_F(SatoriSessionTest, AFailedSignInWaitsFiveSecondsBeforeTheNext) {
  SignInBackend("u1");
  m_server->Script("/v1/authenticate", {503, R"({"message":"down","code":14})"});
  auto manager = Make();  // its own try fails
  ASSERT_TRUE(PumpUntil([&] { return m_log->Contains("Transient Satori auth failure"); }));
  Queue().Drain();
  EXPECT_EQ(manager->Session().Value(), nullptr);
  // The failure during Make() does not hold this call back, so it sends the second request. Its
  // own failure is what starts the pause.
  EXPECT_FALSE(RunToCompletion(manager->TryRefreshSessionAsync()));  // the check's try, failing too
  std::size_t tries = SignIns().size();
  EXPECT_EQ(tries, 2u);
  // These calls follow at once, with no timer moved on, so each returns false and the count stays
  // at 2.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(RunToCompletion(manager->TryRefreshSessionAsync()));
  EXPECT_EQ(SignIns().size(), tries);  // within five seconds: no new try
}

TEST_F(SatoriSessionTest, ASignInStillRunningAtSignOutIsDropped) {
  // The last value makes the server hold its answer until ReleaseHeld, which keeps the sign-in
  // running for as long as the test needs.
  m_server->Script("/v1/authenticate", {200, LiveOpsAnswer("u1", 3600), true});
  auto manager = Make();
  SignInBackend("u1");
  // The request must have reached the server before the sign-out, or there would be no running
  // sign-in to drop.
  ASSERT_TRUE(PumpUntil([&] { return SignIns().size() == 1; }));
  EXPECT_TRUE(RunToCompletion(manager->TryRefreshSessionAsync()));  // answers true while signing in
  Nakama()->SetSession(nullptr);
  Queue().Drain();
  // The released answer is a valid one for u1, so a manager that accepted it without looking at
  // the current state would bring back both the session and the stored tokens.
  m_server->ReleaseHeld();
  // The condition is never met, so this pumps up to its limit and gives the late answer time to
  // arrive; the result is of no interest.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(manager->Session().Value(), nullptr);
  EXPECT_FALSE(HasStored(SatoriSessionManager::AUTH_TOKEN_STORAGE_KEY));
}

TEST_F(SatoriSessionTest, TokensUnderTheOldestKeysMoveIntoTheEncryptedStore) {
  SignInBackend("u1");
  // Written before Make(), because the manager moves the old tokens while it starts.
  Platform::Preferences::SetString("QLSDK_SatoriAuthToken", LiveOpsToken("u1", 3600));
  Platform::Preferences::SetString("QLSDK_SatoriRefreshToken", LiveOpsToken("u1", 86400));
  Platform::Preferences::SetString(SatoriSessionManager::USER_ID_STORAGE_KEY, "u1");
  auto manager = Make();
  EXPECT_NE(manager->Session().Value(), nullptr);
  EXPECT_TRUE(HasStored(SatoriSessionManager::AUTH_TOKEN_STORAGE_KEY));
  // The old entries must be gone once the tokens are in the store, so that no second copy stays
  // behind in the preferences.
  EXPECT_FALSE(Platform::Preferences::HasKey("QLSDK_SatoriAuthToken"));
  EXPECT_FALSE(Platform::Preferences::HasKey("QLSDK_SatoriRefreshToken"));
}

}  // namespace
}  // namespace Quillarc::Tests
