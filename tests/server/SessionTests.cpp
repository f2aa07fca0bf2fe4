/*
 * Checks the life of an account and its sessions, from the device secret and identity token
 * through sign-in, refresh and logout to expiry, restart and deletion. A guest first gets an
 * identity, whose token then has to accompany the account id when a session is opened. The tests
 * go through the client and read refusals as status numbers by way of StatusOf. Expiry is tested
 * by waiting on the real clock, and the restart by building a second back-end on the same options.
 */
#include "TestBackend.hpp"

#include "platform/net/Jwt.hpp"

namespace Server::Testing {

using Platform::Backend::ApiResponseException;

TEST(GuestSignIn, TheIdentityChainOpensASessionWhoseClaimsTheClientReads) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto session = backend.SignIn(guest);
  EXPECT_TRUE(session->Created());
  EXPECT_FALSE(session->UserId().empty());
  EXPECT_EQ(session->Username().size(), 10u);
  EXPECT_EQ(session->Vars().at("firebase_token"), guest.idToken);
  // The access token must have more than an hour left and the refresh token more than 29 days,
  // counted in seconds.
  EXPECT_GT(session->ExpireTime(), NowSeconds() + 3600);
  EXPECT_GT(session->RefreshExpireTime(), NowSeconds() + 29 * 86400);

  // Passing false forbids creating an account, so this succeeds only because the first sign-in
  // made one.
  auto again = backend.SignIn(guest, false);
  EXPECT_FALSE(again->Created());
  EXPECT_EQ(again->UserId(), session->UserId());
  EXPECT_EQ(backend.client->GetAccountAsync(again).Result().custom_id, guest.accountId);
}

TEST(GuestSignIn, ABareAccountIdOpensNothing) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  Guest other = backend.SignInIdentity();
  // One sign-in attempt and the status it must end in. The order matters: the rows before the
  // "without create" one must fail without leaving an account behind, or that row would find it
  // and not answer 404. A valid token for another account gives 403, while a missing or unsigned
  // one gives 401.
  struct Case {
    const char* what;
    std::string id;
    Platform::Backend::Vars vars;
    bool create;
    int status;
  } cases[] = {
      {"no identity token", guest.accountId, {}, true, 401},
      {"a forged token", guest.accountId, {{"firebase_token", Platform::Net::JwtUnsigned({{"user_id", guest.accountId}})}}, true, 401},
      {"another account's token", guest.accountId, {{"firebase_token", other.idToken}}, true, 403},
      {"unknown account without create", guest.accountId, {{"firebase_token", guest.idToken}}, false, 404},
      {"an id too short", "abc", {{"firebase_token", guest.idToken}}, true, 400},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusOf([&] { backend.client->AuthenticateCustomAsync(c.id, std::nullopt, c.create, c.vars).Result(); }),
              c.status)
        << c.what;
  // The server key is checked too.
  auto wrongKey = Platform::Backend::CreateClient({.serverKey = "nope"}, backend.transport, backend.transport);
  // The id and token are a matching pair with creation allowed, so the 401 can only be due to the
  // key.
  EXPECT_EQ(StatusOf([&] {
              wrongKey->AuthenticateCustomAsync(guest.accountId, std::nullopt, true, {{"firebase_token", guest.idToken}})
                  .Result();
            }),
            401);
}

TEST(GuestSignIn, TheDeviceSecretMadeWithTheAccountIsItsProof) {
  TestBackend backend;
  std::string account = NewUuid();
  // The first call ties the secret to the account and the second proves it with the same one. From
  // then on any other secret for this id is turned away.
  EXPECT_EQ(backend.IssueCustomToken(account, "first-device-secret").status, 200);
  EXPECT_EQ(backend.IssueCustomToken(account, "first-device-secret").status, 200);
  auto stolen = backend.IssueCustomToken(account, "someone-elses-secret");
  EXPECT_EQ(stolen.status, 400);
  EXPECT_EQ(stolen.body, "bad_device_secret");
  EXPECT_EQ(backend.IssueCustomToken(account, "short").status, 400);
  EXPECT_EQ(backend.IssueCustomToken("bad id!", "first-device-secret").body, "bad_subscription_uuid");
  std::string nonce = RandomHex(16);
  EXPECT_EQ(backend.IssueCustomToken(account, "first-device-secret", nonce).status, 200);
  // The secret is right this time, and the request is still refused because its nonce was used a
  // moment ago.
  auto replay = backend.IssueCustomToken(account, "first-device-secret", nonce);
  EXPECT_EQ(replay.status, 409);
  EXPECT_EQ(replay.body, "replay");
  // A replayed request binds nothing: the id stays free for the device that makes it.
  std::string fresh = NewUuid();
  EXPECT_EQ(backend.IssueCustomToken(fresh, "replayed-device-secret", nonce).status, 409);
  // A different secret is used here on purpose. Had the refused request above tied its own secret
  // to the id, this one would be answered with 400.
  EXPECT_EQ(backend.IssueCustomToken(fresh, "making-device-secret").status, 200);
}

TEST(Sessions, RefreshGivesANewPairAndLogoutRevokesBoth) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  auto refreshed = backend.client->SessionRefreshAsync(session).Result();
  EXPECT_EQ(refreshed->UserId(), session->UserId());
  // The older token stays good until it runs out: sockets and calls in flight use it.
  EXPECT_NO_THROW(backend.client->GetAccountAsync(session).Result());

  // Only the refreshed session is logged out, yet the one it came from has to end with it. The
  // loop tries both the access token and the refresh token of each.
  backend.client->SessionLogoutAsync(refreshed).Result();
  for (const auto& s : {session, refreshed}) {
    EXPECT_EQ(StatusOf([&] { backend.client->GetAccountAsync(s).Result(); }), 401);
    EXPECT_EQ(StatusOf([&] { backend.client->SessionRefreshAsync(s).Result(); }), 401);
  }
}

TEST(Sessions, ATokenInUseIsRefusedOnceItRunsOut) {
  auto options = TestOptions(FreshDataDir());
  // Token times are whole seconds: a token lives between four and five, long enough for a
  // loaded machine to sign in and call.
  options.tokenLifetime = std::chrono::seconds(5);
  TestBackend backend(options);
  auto session = backend.SignIn(backend.SignInIdentity());
  // Called more than once, as a session does, so the server has seen the token before.
  for (int i = 0; i < 2; ++i) EXPECT_NO_THROW(backend.client->GetAccountAsync(session).Result());
  while (NowSeconds() < session->ExpireTime()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The wait ends as soon as the clock equals the expiry time, so that very second must already
  // count as expired.
  EXPECT_EQ(StatusOf([&] { backend.client->GetAccountAsync(session).Result(); }), 401);
}

TEST(Sessions, ARestartedServerKeepsItsSecretAndItsRevocations) {
  auto options = TestOptions(FreshDataDir());
  // Declared outside the block so that the sessions outlive the first server, which is gone before
  // the second one opens the same data directory.
  std::shared_ptr<Platform::Backend::ISession> kept, revoked;
  {
    TestBackend backend(options);
    Guest guest = backend.SignInIdentity();
    kept = backend.SignIn(guest);
    revoked = backend.SignIn(guest);
    backend.client->SessionLogoutAsync(revoked).Result();
  }
  // The mask keeps just the read, write and execute bits, and of these only the owner's read and
  // write may be set.
  EXPECT_EQ(std::filesystem::status(options.dataDir / "install.secret").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The kept token is accepted only if the secret was read back from the data directory, and the
  // other is refused only if its revocation was stored there too.
  TestBackend restarted(options);
  EXPECT_EQ(restarted.client->GetAccountAsync(kept).Result().user.id, kept->UserId());
  EXPECT_EQ(StatusOf([&] { restarted.client->GetAccountAsync(revoked).Result(); }), 401);
}

TEST(Accounts, DeletionEndsTheSessionAndTheAccount) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  auto session = backend.SignIn(guest);
  backend.client->DeleteAccountAsync(session).Result();
  EXPECT_EQ(StatusOf([&] { backend.client->GetAccountAsync(session).Result(); }), 401);
  // Creation is switched off, since otherwise the sign-in could make a new account and hide
  // whether the old one is gone.
  EXPECT_EQ(StatusOf([&] { backend.SignIn(guest, false); }), 404);
}

}  // namespace Server::Testing
