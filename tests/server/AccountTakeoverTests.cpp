// The two roads by which an e-mail account used to be taken over: claiming its unbound device
// secret, and guessing its mailed code. Each is driven as a hostile client would.

#include "TestBackend.hpp"

#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// What the emulator's path shows of the codes the server would have mailed.
std::string MailedCode(TestBackend& backend, const std::string& email) {
  json mailbox = json::parse(backend.Raw("GET", "/emulator/v1/projects/demo-aerorig/emailCodes", "").body);
  for (const auto& mailed : mailbox["codes"])
    if (mailed["email"] == email) return mailed["code"];
  return {};
}

json Call(const std::shared_ptr<Platform::Identity::IIdentityClient>& identity, const std::string& name, json data) {
  return identity->CallFunctionAsync(name, std::move(data)).Result();
}

// An HTTP status of a callable function, 200 when it answered.
int CallStatus(const std::shared_ptr<Platform::Identity::IIdentityClient>& identity, const std::string& name, json data) {
  try {
    identity->CallFunctionAsync(name, std::move(data)).Result();
    return 200;
  } catch (const Platform::Identity::FunctionsException& e) {
    return e.HttpStatus();
  }
}

struct EmailPlayer {
  std::string email;
  std::string accountId;
  std::shared_ptr<Platform::Backend::ISession> session;
};

// An account made from a verified address, as a new player signing up by e-mail makes it: it
// has a custom id and never had a device secret.
EmailPlayer SignUpByEmail(TestBackend& backend, const std::string& email) {
  auto identity = backend.NewIdentity();
  Call(identity, "sendLinkEmailClientNew", {{"email", email}, {"digit4Code", true}});
  json verified = Call(identity, "verifyEmailCode", {{"email", email}, {"code", MailedCode(backend, email)}});
  EXPECT_EQ(verified["error"], 0);
  auto user = identity->SignInWithEmailLinkAsync(email, verified["linkUrl"]).Result();
  std::string idToken = user->GetIdTokenAsync(false).Result();
  EmailPlayer player{email, NewUuid(), nullptr};
  player.session =
      backend.client->AuthenticateCustomAsync(player.accountId, std::nullopt, true, {{"firebase_token", idToken}}).Result();
  backend.client->LinkEmailAsync(player.session, email, "unused").Result();
  return player;
}

json QueryCustomId(TestBackend& backend, const std::shared_ptr<Platform::Backend::ISession>& caller,
                   const std::string& userId) {
  json query{{"user_id", caller->UserId()}, {"query_user_id", userId}, {"quillarc", false}};
  return json::parse(backend.client->RpcAsync(caller, "RPC_ID_QUERY_CUSTOM_ID", query.dump()).Result().payload);
}

}  // namespace

// Both roads end to end: the attacker is a signed-in guest who knows the victim's back-end id
// (friend lists, parties and challenges show it) and address.
TEST(AccountTakeover, NeitherAClaimedDeviceSecretNorGuessedCodesOpenAnEmailAccount) {
  TestBackend backend;
  EmailPlayer victim = SignUpByEmail(backend, "victim@example.org");
  backend.client
      ->WriteStorageObjectsAsync(victim.session, {{"private", "diary", R"({"secret":"mine"})", "", 0, 0}})
      .Result();
  Guest attacker = backend.SignInIdentity();
  auto attackerSession = backend.SignIn(attacker);

  // What the attacker reaches with a custom token for the victim's id: the victim's storage.
  auto readWith = [&](const std::string& customToken) -> std::optional<std::string> {
    auto identity = backend.NewIdentity();
    identity->SignInWithCustomTokenAsync(customToken).Result();
    std::string idToken = identity->CurrentUser()->GetIdTokenAsync(false).Result();
    auto stolen = backend.client
                      ->AuthenticateCustomAsync(victim.accountId, std::nullopt, false, {{"firebase_token", idToken}})
                      .Result();
    auto objects = backend.client->ReadStorageObjectsAsync(stolen, {{"private", "diary", stolen->UserId()}}).Result();
    return objects.empty() ? std::nullopt : std::optional<std::string>(objects[0].value);
  };

  // Road 1: learn the victim's account id, bind a secret of one's own to it, sign in with it.
  EXPECT_EQ(QueryCustomId(backend, attackerSession, victim.session->UserId()), json::object());
  auto claimed = backend.IssueCustomToken(victim.accountId, RandomHex(16));  // the id, had it leaked anyway
  EXPECT_EQ(claimed.status, 400);
  EXPECT_EQ(claimed.body, "bad_device_secret");
  if (claimed.status == 200) {
    EXPECT_FALSE(readWith(json::parse(claimed.body)["token"])) << "the victim's storage was read through road 1";
  }

  // Road 2: ask for codes and guess, asking again whenever a code is burnt.
  auto identity = backend.NewIdentity();
  const int attempts = ServerOptions{}.emailCodeAttempts;
  constexpr int kRounds = 20;
  int guesses = 0;
  bool opened = false;
  for (int round = 0; round < kRounds && !opened; ++round) {
    ASSERT_EQ(CallStatus(identity, "sendLinkEmailClientNew", {{"email", victim.email}, {"checkEmail", true}}), 200);
    const std::string real = MailedCode(backend, victim.email);
    EXPECT_EQ(real.size(), 6u) << "codes are longer than four digits";
    for (int attempt = 0; attempt < 10; ++attempt) {
      // A lucky hit proves nothing: what counts is how many guesses get an answer.
      std::string guess = std::to_string(100000 + guesses);
      if (guess == real) guess = "999999" == real ? "999998" : "999999";
      ++guesses;
      json answer = Call(identity, "verifyEmailCode", {{"email", victim.email}, {"code", guess}});
      opened = answer["error"] == 0;
      if (answer["error"] == 4) break;  // the code is burnt
    }
  }
  EXPECT_FALSE(opened);
  EXPECT_LE(guesses, attempts + kRounds - 1) << "once the address waits, a mailed code takes one guess";

  // However the attacker guessed, the owner asking for a new code signs in with it.
  auto owner = backend.NewIdentity();
  ASSERT_EQ(CallStatus(owner, "sendLinkEmailClientNew", {{"email", victim.email}, {"checkEmail", true}}), 200);
  json verified = Call(owner, "verifyEmailCode", {{"email", victim.email}, {"code", MailedCode(backend, victim.email)}});
  ASSERT_EQ(verified["error"], 0);
  EXPECT_EQ(owner->SignInWithEmailLinkAsync(victim.email, verified["linkUrl"]).Result()->Email(), victim.email);

  // The victim's storage was read by nobody but the victim.
  auto own = backend.client->ReadStorageObjectsAsync(victim.session, {{"private", "diary", victim.session->UserId()}})
                 .Result();
  ASSERT_EQ(own.size(), 1u);
  auto theirs =
      backend.client->ReadStorageObjectsAsync(attackerSession, {{"private", "diary", victim.session->UserId()}}).Result();
  EXPECT_TRUE(theirs.empty());
}

TEST(AccountTakeover, OnlyTheDeviceMakingAnAccountBindsItsSecret) {
  TestBackend backend;
  EmailPlayer byEmail = SignUpByEmail(backend, "mail@example.org");
  Guest deleted = backend.SignInIdentity();
  auto deletedSession = backend.SignIn(deleted);
  // The identity is deleted, the back-end account stays: its id has no secret any more.
  deleted.identity->CurrentUser()->DeleteAsync().Result();

  struct Case {
    const char* what;
    std::string id;
    int status;
  } cases[] = {
      {"an account made by e-mail", byEmail.accountId, 400},
      {"an account whose identity was deleted", deleted.accountId, 400},
      {"a new account", NewUuid(), 200},
  };
  for (const auto& c : cases) EXPECT_EQ(backend.IssueCustomToken(c.id, RandomHex(16)).status, c.status) << c.what;
  // The guest that made its account keeps signing in with its own secret.
  Guest guest = backend.SignInIdentity();
  backend.SignIn(guest);
  EXPECT_EQ(backend.IssueCustomToken(guest.accountId, guest.deviceSecret).status, 200);

  // A verified address does not make an account out of an id another identity holds.
  auto identity = backend.NewIdentity();
  Call(identity, "sendLinkEmailClientNew", {{"email", "squat@example.org"}});
  json verified = Call(identity, "verifyEmailCode", {{"email", "squat@example.org"},
                                                     {"code", MailedCode(backend, "squat@example.org")}});
  std::string idToken =
      identity->SignInWithEmailLinkAsync("squat@example.org", verified["linkUrl"]).Result()->GetIdTokenAsync(false).Result();
  Guest pending = backend.SignInIdentity();  // signed in to the identity service, no account yet
  EXPECT_EQ(StatusOf([&] {
              backend.client->AuthenticateCustomAsync(pending.accountId, std::nullopt, true, {{"firebase_token", idToken}})
                  .Result();
            }),
            403);
  // Nor does it take a guest's id through the custom token by e-mail.
  json body{{"email", "squat@example.org"}, {"subscription_uuid", pending.accountId}};
  auto issued = identity->PostFunctionAsync("issueCustomTokenWithEmail", body.dump(),
                                            {{"X-Request-Nonce", RandomHex(16)}, {"Authorization", "Bearer " + idToken}})
                    .Result();
  EXPECT_EQ(issued.status, 409);
}

TEST(AccountTakeover, AnotherPlayersAccountIdIsAnsweredOnlyToThoseOnTheirLists) {
  TestBackend backend;
  Guest me = backend.SignInIdentity();
  auto mine = backend.SignIn(me);
  Guest friendGuest = backend.SignInIdentity();
  auto myFriend = backend.SignIn(friendGuest);
  auto stranger = backend.SignIn(backend.SignInIdentity());
  backend.client->AddFriendsAsync(mine, {myFriend->UserId()}).Result();

  EXPECT_EQ(QueryCustomId(backend, mine, mine->UserId()), (json{{"custom_id", me.accountId}}));
  // Both sides of a request see each other, as their lists and notices need.
  EXPECT_EQ(QueryCustomId(backend, mine, myFriend->UserId()), (json{{"custom_id", friendGuest.accountId}}));
  EXPECT_EQ(QueryCustomId(backend, myFriend, mine->UserId()), (json{{"custom_id", me.accountId}}));
  EXPECT_EQ(QueryCustomId(backend, stranger, mine->UserId()), json::object());
}

// Each code takes its own tries, and the address's wait only leaves a new code fewer: wrong
// codes from anyone used to lock the address, the owner's new code and its right value too.
TEST(EmailCodes, AWaitNeverRefusesTheOwnersNewCode) {
  auto options = TestOptions(FreshDataDir());
  options.emailCodeAttempts = 3;
  TestBackend backend(options);
  Database& db = backend.server->Context().Db();
  auto identity = backend.NewIdentity();
  const std::string email = "slow@example.org";
  auto send = [&] { return CallStatus(identity, "sendLinkEmailClientNew", {{"email", email}}); };
  auto verify = [&](const std::string& code) { return Call(identity, "verifyEmailCode", {{"email", email}, {"code", code}})["error"]; };
  auto waitsFor = [&] {
    return db.QueryInt("SELECT locked_until FROM email_code_guard WHERE email = ?", {email}).value_or(0) - NowSeconds();
  };
  auto wrong = [&] { return MailedCode(backend, email) == "000000" ? "000001" : "000000"; };

  ASSERT_EQ(send(), 200);
  EXPECT_EQ(verify(wrong()), 5);
  EXPECT_EQ(verify(wrong()), 5);
  ASSERT_EQ(send(), 200);  // a new code: the address keeps counting
  const std::string burnt = MailedCode(backend, email);
  EXPECT_EQ(verify(wrong()), 4) << "the third wrong code burns the code it guessed at";
  EXPECT_NE(verify(burnt), 0) << "a burnt code signs nobody in";
  EXPECT_NEAR(waitsFor(), 60, 2);

  // While the address waits a new code is still sent, and its right value signs in.
  ASSERT_EQ(send(), 200);
  EXPECT_EQ(verify(MailedCode(backend, email)), 0);
  EXPECT_FALSE(db.QueryInt("SELECT 1 FROM email_code_guard WHERE email = ?", {email})) << "a right code clears the count";
  EXPECT_NEAR(db.QueryInt("SELECT MAX(expires) FROM oob_codes").value_or(0) - NowSeconds(), 120, 2);

  // New codes each start with their tries, and the address counts on across them.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(send(), 200);
    EXPECT_EQ(verify(wrong()), i < 2 ? 5 : 4);
  }
  EXPECT_NEAR(waitsFor(), 60, 2);
  // After that wait the next one is twice as long, and a code mailed during it takes one try.
  db.Execute("UPDATE email_code_guard SET locked_until = 0");
  ASSERT_EQ(send(), 200);
  for (int i = 0; i < 3; ++i) verify(wrong());
  EXPECT_NEAR(waitsFor(), 120, 2);
  ASSERT_EQ(send(), 200);
  EXPECT_EQ(verify(wrong()), 4) << "mailed during the wait: one try";
  ASSERT_EQ(send(), 200);
  EXPECT_EQ(verify(MailedCode(backend, email)), 0);
}

TEST(RequestNonces, OnlyCallersWhoProveThemselvesSpendOneAndOldOnesGoAFewAtATime) {
  TestBackend backend;
  Database& db = backend.server->Context().Db();
  auto count = [&] { return db.QueryInt("SELECT COUNT(*) FROM request_nonces").value_or(-1); };
  Guest guest = backend.SignInIdentity();
  const std::int64_t before = count();

  EXPECT_EQ(backend.IssueCustomToken(guest.accountId, RandomHex(16)).status, 400);
  auto byEmail = backend.NewIdentity()->PostFunctionAsync("issueCustomTokenWithEmail", R"({"email":"a@example.org"})",
                                                          {{"X-Request-Nonce", RandomHex(16)}}).Result();
  EXPECT_EQ(byEmail.status, 401);
  EXPECT_EQ(count(), before) << "a refused caller leaves nothing behind";

  db.Transaction([&] {
    for (int i = 0; i < 500; ++i)
      db.Execute("INSERT INTO request_nonces (nonce, time) VALUES (?, ?)", {RandomHex(16), NowSeconds() - 2 * 86400});
  });
  EXPECT_EQ(backend.IssueCustomToken(guest.accountId, guest.deviceSecret).status, 200);
  std::int64_t stale = db.QueryInt("SELECT COUNT(*) FROM request_nonces WHERE time < ?", {NowSeconds() - 86400}).value_or(-1);
  EXPECT_GT(stale, 0) << "one request does not sweep the whole table";
  EXPECT_LT(stale, 500);
  std::string plan;
  db.Query("EXPLAIN QUERY PLAN SELECT rowid FROM request_nonces WHERE time < 1 ORDER BY time LIMIT 64", {},
           [&](const Row& row) { plan += row.Text(3); });
  EXPECT_NE(plan.find("INDEX"), std::string::npos) << plan;
}

}  // namespace Server::Testing
