// What ends with a session or an account: its open sockets, its live-operations identity; and
// what an account may be made with.

#include "TestBackend.hpp"

#include <thread>

#include "platform/backend/ISocket.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// The recorder lives on the heap, so its address stays the same when the struct is moved. Members
// are destroyed in reverse order, so this handle on the socket is released before the recorder.
struct OpenSocket {
  std::unique_ptr<SocketRecorder> events;
  std::shared_ptr<Platform::Backend::ISocket> socket;
};

// The recorder is built before the connect starts, so nothing the socket reports from then on is
// missed. Result() waits for the connect to finish, so callers can use the socket at once.
OpenSocket Open(TestBackend& backend, const std::shared_ptr<Platform::Backend::ISession>& session) {
  OpenSocket open;
  open.socket = backend.client->NewSocket(false);
  open.events = std::make_unique<SocketRecorder>(*open.socket);
  open.socket->ConnectAsync(session, true, 5, "en").Result();
  return open;
}

}  // namespace

// Both sessions belong to one guest and so share a user id. Closing sockets by user instead of by
// session would fail the checks on the second one.
TEST(SessionSockets, LogoutAndDeletionCloseTheSocketsOfThatSessionOnly) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto first = backend.SignIn(guest);
  auto second = backend.SignIn(guest);
  OpenSocket ofFirst = Open(backend, first);
  OpenSocket ofSecond = Open(backend, second);

  backend.client->SessionLogoutAsync(first).Result();
  // The close reaches the client asynchronously, so it is waited for. The assertion stops the test
  // here, because the later checks mean little if the first socket never closed.
  ASSERT_TRUE(ofFirst.events->WaitFor(ofFirst.events->closed, 1)) << "a logged-out session's socket stays open";
  EXPECT_TRUE(ofSecond.socket->IsConnected()) << "the user's other session goes on";
  // A client-side flag alone could lag behind the server, so a call that gets an answer shows the
  // connection still works at both ends.
  EXPECT_NO_THROW(ofSecond.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result());

  backend.client->DeleteAccountAsync(second).Result();
  EXPECT_TRUE(ofSecond.events->WaitFor(ofSecond.events->closed, 1));
  backend.SettleSockets([] {});
}

TEST(SessionSockets, ASocketWhoseTokenRanOutIsClosedAtItsNextFrame) {
  auto options = TestOptions(FreshDataDir());
  // Token times are whole seconds, so a token lives between four and five: long enough for a
  // loaded machine to sign in and open the socket before it runs out.
  options.tokenLifetime = std::chrono::seconds(5);
  TestBackend backend(options);
  auto session = backend.SignIn(backend.SignInIdentity());
  OpenSocket open = Open(backend, session);
  // The socket must work before the token runs out, otherwise the failure expected later could
  // have another cause.
  EXPECT_NO_THROW(open.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result());
  while (NowSeconds() < session->ExpireTime()) std::this_thread::sleep_for(std::chrono::milliseconds(50));

  // The wait ends as soon as the clock equals the expiry time: with an expiry of 1005 this call
  // may go out at second 1005, not 1006. The token must therefore already be refused in that very
  // second.
  EXPECT_ANY_THROW(open.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result());
  EXPECT_TRUE(open.events->WaitFor(open.events->closed, 1));
  // The client can hear the close before the server has let go of the connection.
  auto socketsLeft = [&] { return backend.server->Context().Realtime().SocketsOf(session->UserId()).size(); };
  // The wait is bounded: 2000 rounds of 5 ms give the server at least ten seconds, and a
  // connection that is still held then fails the next check instead of hanging the test.
  for (int i = 0; i < 2000 && socketsLeft() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(socketsLeft(), 0u);
  backend.SettleSockets([] {});
}

TEST(SessionSockets, PushesDoNotReachASocketOfARevokedSession) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  OpenSocket open = Open(backend, session);
  // Revoked without a logout call (another server's revocation, read back at start).
  backend.server->Context().Sessions().RevokeUser(session->UserId());
  // The client has not closed its end, so the 0 must come from the server looking at the session
  // and not from an absent user.
  EXPECT_EQ(backend.server->Context().Realtime().PushToUser(session->UserId(), json{{"notifications", json::object()}}), 0);
  EXPECT_TRUE(open.events->WaitFor(open.events->closed, 1));
  backend.SettleSockets([] {});
}

TEST(AccountDeletion, TakesTheLiveOperationsIdentityItsPropertiesMessagesAndTokens) {
  TestBackend backend;
  auto player = backend.SignIn(backend.SignInIdentity());
  Platform::LiveOps::LiveOpsClientOptions liveOps;
  liveOps.apiKey = backend.server->Context().Options().liveOpsApiKey;
  liveOps.port = 7350;
  // The lambda holds the session by shared pointer, which keeps it alive as long as the client may
  // ask, and reads the token anew at each call.
  liveOps.backendToken = [player] { return player->AuthToken(); };
  auto client = Platform::LiveOps::CreateLiveOpsClient(liveOps, backend.transport);
  auto session = client->AuthenticateAsync(player->UserId()).Result();
  client->UpdatePropertiesAsync(session, std::nullopt, {{"User_Storefront", "US"}}).Result();
  Database& db = backend.server->Context().Db();
  // The row is written directly so that the deletion has a message to remove; without it the count
  // below would be 0 either way.
  db.Execute("INSERT INTO lo_messages (id, identity, send_time, create_time, update_time) VALUES ('m1', ?, 1, 1, 1)",
             {player->UserId()});

  backend.client->DeleteAccountAsync(player).Result();
  // The live-operations session was issued before the deletion and is still held by the client.
  // Neither using it nor refreshing it may work any more.
  EXPECT_EQ(StatusOf([&] { client->ListPropertiesAsync(session).Result(); }), 401);
  EXPECT_EQ(StatusOf([&] { client->SessionRefreshAsync(session).Result(); }), 401);
  // Each entry carries its own WHERE clause because the key column differs: id in lo_identities,
  // identity in the other two. The user id fills the one placeholder in each.
  for (const char* table : {"lo_identities WHERE id = ?", "lo_messages WHERE identity = ?", "lo_sessions WHERE identity = ?"})
    EXPECT_EQ(db.QueryInt(std::string("SELECT COUNT(*) FROM ") + table, {player->UserId()}), 0) << table;
}

TEST(Usernames, AnAccountIsMadeOnlyWithANameItCanSignInWith) {
  TestBackend backend;
  struct Case {
    const char* what;
    std::string name;
    int status;
  } cases[] = {
      {"an overlong encoding of '/'", "pilot\xC0\xAF", 400},
      {"a lone continuation byte", "pilot\x80", 400},
      {"an encoded surrogate", "pilot\xED\xA0\x80", 400},
      {"a right-to-left override", "pilot\xE2\x80\xAEtxt", 400},
      {"a left-to-right mark", "\xE2\x80\x8Epilot", 400},
      {"a control character", std::string("pil\x01ot"), 400},
      {"a space", "pi lot", 400},
      {"129 characters", std::string(129, 'a'), 400},
      {"128 characters of two bytes each", [] {
         // This makes 128 characters in 256 bytes, while the case above is refused at 129 bytes.
         // Together they show that the limit counts characters and not bytes.
         std::string name;
         for (int i = 0; i < 128; ++i) name += "\xC3\xA9";
         return name;
       }(), 200},
      {"letters of any script", "Pilot_\xC3\x9C\xE6\x97\xA5", 200},
  };
  for (const auto& c : cases) {
    // Each case takes a new guest, because the name is given while the account is being made and
    // an earlier account would get in the way.
    Guest guest = backend.SignInIdentity();
    int status = StatusOf([&] {
      backend.client->AuthenticateCustomAsync(guest.accountId, c.name, true, {{"firebase_token", guest.idToken}}).Result();
    });
    // StatusOf gives 0 when the call did not throw, which the table writes as 200.
    EXPECT_EQ(status == 0 ? 200 : status, c.status) << c.what;
    if (c.status != 200) continue;
    // An accepted name must also survive a second sign-in, and the comparison is byte for byte, so
    // a name stored in an altered form would fail.
    auto again = backend.SignIn(guest, false);
    EXPECT_EQ(again->Username(), c.name) << c.what;
  }
}

}  // namespace Server::Testing
