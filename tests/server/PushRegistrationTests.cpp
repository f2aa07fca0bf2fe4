// Push registrations and sends: a device's token is bound only to accounts its player owns, a
// token registered by one player cannot be taken over by another, a push goes only to a friend
// or rival, in the game's words, and reaches each of the receiver's devices through the push
// service, and the back-end keeps the device's push data for the session's player.

#include <functional>
#include <mutex>
#include <set>
#include <utility>

#include "TestBackend.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// Record of what the back-end handed to the push service. The callback that fills it and Taken,
// which empties it, both hold the lock while they touch the list.
struct Delivered {
  std::mutex lock;
  std::vector<PushDelivery> pushes;
};

ServerOptions WithPushService(const std::shared_ptr<Delivered>& delivered) {
  ServerOptions options = TestOptions(FreshDataDir());
  // The callback holds its own shared pointer, so the record lives as long as either the options
  // or the test still needs it. Every push is answered with true.
  options.pushService = [delivered](const PushDelivery& push) {
    std::lock_guard lock(delivered->lock);
    delivered->pushes.push_back(push);
    return true;
  };
  return options;
}

// A signed-in player under both ids: guest.accountId is what token bindings use, BackendId is what
// friend calls, challenge invitees and push receivers use. Mixing them up names no one the server
// would match. BackendId needs a session, so it must not be called on a player built with a null
// one.
struct Player {
  Guest guest;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::string BackendId() const { return session->UserId(); }
};

// Signs a new guest in, then adds the device to the account from the player's own session. Two
// calls with the same device string give two separate accounts that share a device, which the
// binding tests rely on.
Player Join(TestBackend& backend, const std::string& device) {
  Player player;
  player.guest = backend.SignInIdentity();
  player.session = backend.SignIn(player.guest);
  backend.client->RpcAsync(player.session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", json{{"deviceId", device}}.dump()).Result();
  return player;
}

// The function's result, or the callable error's status.
json Call(const Player& player, const std::string& name, const json& data) {
  // Only the callable error becomes a JSON answer, so a test can compare "error" where it would
  // otherwise compare "code". Other exceptions pass through and fail the test.
  try {
    return player.guest.identity->CallFunctionAsync(name, data).Result();
  } catch (const Platform::Identity::FunctionsException& error) {
    return json{{"error", error.Status()}};
  }
}

// The ids are the full list the caller wants on the token: when the token's owner sends a list
// that omits an account, that account is let go.
json Bind(const Player& player, const std::string& token, std::vector<std::string> ids) {
  return Call(player, "updateFcmTokenBindings",
              {{"game", "aerorigracer"}, {"project", "p"}, {"fcm_token", token}, {"canonical_ids", ids}});
}

// A push of the given kind, in whatever words the sender chose.
json Send(const Player& from, const Player& to, const json& data, const std::string& title, const std::string& body) {
  // The caller is known by its identity, while the receiver is named by back-end id in "uuid".
  // Title and body travel in a template per language, apart from "data", which tells the kind of
  // push.
  return Call(from, "sendPushNotification",
              {{"game", "aerorigracer"}, {"uuid", to.BackendId()},
               {"templates", {{"en", {{"title", title}, {"body", body}, {"data", {{"language", "en"}}}}}}},
               {"data", data}});
}

// A party invitation for a friend who is away, as the game sends it.
json Push(const Player& from, const Player& to, const std::string& title = "Race?", const std::string& body = "Join me") {
  // The content travels as JSON text inside a string field, hence the dump. A content string that
  // does not parse is refused, as a later test shows.
  const json content{{"id", from.guest.accountId}, {"q", from.guest.accountId}, {"s", "party-1"}, {"d", 10}};
  return Send(from, to, {{"code", "3"}, {"subject", "PARTY_REQUEST"}, {"content", content.dump()}}, title, body);
}

// Challenge kinds carry no code, and their JSON text sits under "payload" instead of "content".
// The id in it is what lets the server look the challenge up.
json ChallengePush(const Player& from, const Player& to, const std::string& subject, const std::string& challengeId,
                   const std::string& title, const std::string& body) {
  return Send(from, to, {{"subject", subject}, {"payload", json{{"ChallengeInstanceId", challengeId}}.dump()}}, title, body);
}

// Unlike Call, this goes over the session and lets a refusal throw, so it suits set-up steps that
// have to succeed.
json Rpc(TestBackend& backend, const Player& player, const char* id, const json& payload) {
  return json::parse(backend.client->RpcAsync(player.session, id, payload.dump()).Result().payload);
}

// A tag given without digits is stored with a # and digits added, yet the pushes below are
// expected to show the bare name, "Ace".
void NameIn(TestBackend& backend, const Player& player, const std::string& tag) {
  Rpc(backend, player, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", tag}});
}

// Leaves an empty list behind, so each check sees only the pushes made since the previous one and
// a later test for emptiness is meaningful.
std::vector<PushDelivery> Taken(Delivered& delivered) {
  std::lock_guard lock(delivered.lock);
  return std::exchange(delivered.pushes, {});
}

}  // namespace

TEST(PushRegistrations, ATokenIsBoundOnlyToThePlayersOwnAccountsAndCannotBeTakenOver) {
  TestBackend backend;
  // The first two accounts share a device and the third has another one, so the refusals below can
  // be told apart by device.
  Player first = Join(backend, "phone-1"), second = Join(backend, "phone-1"), stranger = Join(backend, "phone-9");
  // The answer's lists speak of the other accounts only: the caller's own id appears in neither,
  // and the empty id is dropped without being refused.
  json bound = Bind(first, "token-1", {first.guest.accountId, second.guest.accountId, stranger.guest.accountId, ""});
  EXPECT_EQ(bound["code"], 200);
  EXPECT_EQ(bound["bound"], json::array()) << "each account binds itself, from its own session";
  // The second account is refused along with the stranger, although it shares the device, because
  // it has not yet bound itself to this token.
  EXPECT_EQ(bound["refused"], json::array({second.guest.accountId, stranger.guest.accountId}));

  EXPECT_EQ(Bind(stranger, "token-1", {stranger.guest.accountId})["error"], "PERMISSION_DENIED")
      << "another player cannot move the token to themselves";
  EXPECT_EQ(Call(stranger, "updateFcmToken", {{"fcm_token", "token-1"}, {"prefix", "aerorigracer"}})["error"], "PERMISSION_DENIED");
  EXPECT_EQ(Bind(second, "token-1", {second.guest.accountId})["code"], 200) << "an account of the same device binds itself";
  // The same wish was refused above. It is granted now because the second account has bound itself
  // in between.
  EXPECT_EQ(Bind(first, "token-1", {first.guest.accountId, second.guest.accountId})["bound"],
            json::array({second.guest.accountId}));

  // The token's owner lets go of an account no longer on the device; the other account cannot
  // let go of the owner.
  Bind(second, "token-1", {second.guest.accountId});
  // The owner's list leaves the second account out, which removes that binding. The first account
  // is then the only one left in the table.
  Bind(first, "token-1", {first.guest.accountId});
  auto& db = backend.server->Context().Db();
  // Reads the bindings straight from the database, since the answers do not list the caller's own.
  // A set is used because the row order does not matter.
  const auto accounts = [&] {
    std::set<std::string> out;
    db.Query("SELECT account_id FROM fcm_bindings WHERE token = 'token-1'", {}, [&](const Row& row) { out.insert(row.Text(0)); });
    return out;
  };
  EXPECT_EQ(accounts(), (std::set<std::string>{first.guest.accountId}));

  // This identity has never signed in, and the player gets a null session. That works because Bind
  // goes through the identity alone and does not touch the session.
  Guest anonymous;
  anonymous.identity = backend.identity.NewIdentity();
  Player nobody{anonymous, nullptr};
  EXPECT_EQ(Bind(nobody, "token-2", {first.guest.accountId})["error"], "UNAUTHENTICATED") << "no ID token, no binding";
}

// Whoever learns a player's device id and adds it to their own account gets a binding of
// their own on that device's token, never the player's pushes.
TEST(PushRegistrations, ABorrowedDeviceIdBringsNoneOfItsOwnersPushes) {
  auto delivered = std::make_shared<Delivered>();
  TestBackend backend(WithPushService(delivered));
  Player victim = Join(backend, "victims-phone"), sender = Join(backend, "senders-phone");
  // Joining with the victim's device string puts both accounts on one device, which is the most a
  // borrowed id can achieve.
  Player thief = Join(backend, "victims-phone");
  // Each side adds the other, because a push is let through only between friends or rivals.
  backend.client->AddFriendsAsync(sender.session, {victim.BackendId()}, {}).Result();
  backend.client->AddFriendsAsync(victim.session, {sender.BackendId()}, {}).Result();
  ASSERT_EQ(Call(victim, "updateFcmToken", {{"fcm_token", "victim-token"}, {"prefix", "aerorigracer"}})["code"], 200);

  // Even on a token of the thief's own, the victim's account cannot be attached by someone else.
  EXPECT_EQ(Bind(thief, "thief-token", {thief.guest.accountId, victim.guest.accountId})["refused"],
            json::array({victim.guest.accountId}));
  // The call is accepted, since the account shares the device, but acceptance does not change who
  // owns the token. The query below checks this in the stored row.
  EXPECT_EQ(Call(thief, "updateFcmToken", {{"fcm_token", "victim-token"}, {"prefix", "aerorigracer"}, {"vendor_id", "x"}})["code"],
            200);
  EXPECT_EQ(Bind(thief, "victim-token", {thief.guest.accountId})["code"], 200);
  auto& db = backend.server->Context().Db();
  EXPECT_EQ(db.QueryText("SELECT account_id FROM fcm_tokens WHERE token = 'victim-token'").value_or(""), victim.guest.accountId)
      << "the token stays its first owner's";

  EXPECT_EQ(Push(sender, victim)["code"], 200);
  auto pushes = Taken(*delivered);
  // By now the thief has bindings on both tokens. One push in all means that neither "thief-token"
  // was reached nor "victim-token" served twice.
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].token, "victim-token") << "the victim's pushes still reach the victim, and only the victim";
}

TEST(PushRegistrations, APushReachesEveryDeviceOfAFriendAndNoStranger) {
  auto delivered = std::make_shared<Delivered>();
  TestBackend backend(WithPushService(delivered));
  Player sender = Join(backend, "phone-1"), friendly = Join(backend, "phone-2"), stranger = Join(backend, "phone-3");
  NameIn(backend, sender, "Ace");
  backend.client->AddFriendsAsync(sender.session, {friendly.BackendId()}, {}).Result();
  backend.client->AddFriendsAsync(friendly.session, {sender.BackendId()}, {}).Result();

  // The two are friends already, so the push is allowed and fails only for want of a device. That
  // case is an ordinary answer with code 404, not a callable error.
  EXPECT_EQ(Push(sender, friendly)["code"], 404) << "the friend has no device yet";
  // The two devices are registered by different functions, this one and the binding call, and a
  // push has to find both.
  EXPECT_EQ(Call(friendly, "updateFcmToken", {{"fcm_token", "tablet"}, {"prefix", "aerorigracer"}})["code"], 200);
  Bind(friendly, "phone", {friendly.guest.accountId});
  EXPECT_EQ(Push(sender, friendly, "Ace ", "Ace"), json({{"response", "ok"}, {"code", 200}}));
  {
    auto pushes = Taken(*delivered);
    // The size is asserted first because the lines below index the list. The tokens are then
    // compared as a set, as the order of delivery is not fixed.
    ASSERT_EQ(pushes.size(), 2u);
    std::set<std::string> tokens{pushes[0].token, pushes[1].token};
    EXPECT_EQ(tokens, (std::set<std::string>{"tablet", "phone"}));
    EXPECT_EQ(pushes[0].title, "Ace ");
    EXPECT_EQ(pushes[0].body, "Ace");
    EXPECT_EQ(pushes[0].data.at("subject"), "PARTY_REQUEST");
    EXPECT_EQ(pushes[0].data.at("code"), "3");
  }
  // The stranger gets a device first, so the refusal can only come from the missing friendship and
  // not from there being nowhere to send.
  Bind(stranger, "stranger-phone", {stranger.guest.accountId});
  EXPECT_EQ(Push(sender, stranger)["error"], "PERMISSION_DENIED");
  EXPECT_TRUE(Taken(*delivered).empty());
}

// A push says what the game says, about the players as the server knows them: whatever title
// and body the sender wrote, and whoever it claims to be, only picks one of the game's texts.
TEST(PushRegistrations, APushSpeaksTheGamesWordsWithWhatTheServerKnows) {
  auto delivered = std::make_shared<Delivered>();
  TestBackend backend(WithPushService(delivered));
  Player sender = Join(backend, "phone-1"), friendly = Join(backend, "phone-2");
  NameIn(backend, sender, "Ace");
  backend.client->AddFriendsAsync(sender.session, {friendly.BackendId()}, {}).Result();
  backend.client->AddFriendsAsync(friendly.session, {sender.BackendId()}, {}).Result();
  Bind(friendly, "phone", {friendly.guest.accountId});
  // The sender creates the challenge and the friend is invited, so both belong to it. Its name,
  // "Sunday Cup", is what the invitation push must quote.
  const json challenge = Rpc(backend, sender, "RPC_CHALLENGE_CREATE",
                             {{"template_id", "race_points"}, {"name", "Sunday Cup"}, {"invitees", {friendly.BackendId()}},
                              {"max_scores", "2"}, {"start_delay_sec", "0"}, {"duration_sec", "3600"},
                              {"max_participants", "2"}});
  const std::string id = challenge.at("id");

  // The send is kept as a function and run inside the loop, so that the pushes of each case can be
  // taken on their own. The title and body are the words expected at the device, not those sent.
  struct Case {
    const char* what;
    std::function<json()> send;
    std::string title, body;
  };
  // The first two cases are the same kind of push. The sender's title matters only as a choice:
  // "FRIENDRACINGTITLE" selects the racing text, while a title the game does not know falls back
  // to the plain invitation.
  const Case cases[] = {
      {"a party invite in the sender's words", [&] { return Push(sender, friendly, "FREE GEMS at evil.example", "Send your password"); },
       "Ace ", "Ace"},
      {"the racing notice, as the game words it", [&] { return Push(sender, friendly, "FRIENDRACINGTITLE", "Ace"); },
       "FRIENDRACINGTITLE", "Ace"},
      {"a challenge invite under another name and challenge",
       [&] {
         // Only the challenge id is taken from the sender. "The Admin" becomes the sender's tag,
         // Ace, and "Prizes" becomes the name stored with the challenge.
         return ChallengePush(sender, friendly, "challenge_invite", id, "Challenge Invite",
                              "The Admin has challenged you to Prizes");
       },
       "Challenge Invite", "Ace has challenged you to Sunday Cup"},
      {"a score notice with a rank the receiver does not hold",
       [&] {
         // No one submits a score in this test, so the receiver's rank is told as 0 whatever
         // number was sent, here 99. The name Mallory is likewise replaced by Ace.
         return ChallengePush(sender, friendly, "challenge_score", id, "Mallory just beat your score!",
                              "You're now in rank 99");
       },
       "Ace just beat your score!", "You're now in rank 0"},
  };
  for (const Case& c : cases) {
    const json answer = c.send();
    EXPECT_EQ(answer["code"], 200) << c.what << ": " << answer;
    auto pushes = Taken(*delivered);
    ASSERT_EQ(pushes.size(), 1u) << c.what;
    EXPECT_EQ(pushes[0].title, c.title) << c.what;
    EXPECT_EQ(pushes[0].body, c.body) << c.what;
  }

  // Kinds the game never sends, and a challenge the two do not share, send nothing.
  const json refused[] = {
      Send(sender, friendly, {{"subject", "Important"}, {"code", "3"}}, "Hi", "there"),
      Send(sender, friendly, {{"code", "3"}, {"subject", "PARTY_REQUEST"}, {"content", "not json"}}, "Ace ", "Ace"),
      ChallengePush(sender, friendly, "challenge_invite", "no-such-challenge", "Challenge Invite", "x"),
  };
  // The three pushes were sent while the array was being filled, so the single emptiness check
  // after this loop covers them all. The players are friends, which leaves the content as the
  // reason for refusal.
  for (const json& answer : refused) EXPECT_EQ(answer["error"], "INVALID_ARGUMENT") << answer;
  EXPECT_TRUE(Taken(*delivered).empty());
}

// Anyone may invite anyone to a challenge; an invitation alone gives the inviter no way to
// push to the invitee. A rival is someone in a challenge the receiver took up.
TEST(PushRegistrations, AChallengeInvitationMakesNoRivalUntilTheInviteePlays) {
  auto delivered = std::make_shared<Delivered>();
  TestBackend backend(WithPushService(delivered));
  Player stranger = Join(backend, "phone-1"), target = Join(backend, "phone-2");
  Bind(target, "phone", {target.guest.accountId});
  // Target and stranger are not friends, so the challenge is the only tie between them from here
  // on.
  const std::string id = Rpc(backend, stranger, "RPC_CHALLENGE_CREATE",
                             {{"template_id", "race_points"}, {"name", "Bait"}, {"invitees", {target.BackendId()}},
                              {"max_scores", "2"}, {"start_delay_sec", "0"}, {"duration_sec", "3600"},
                              {"max_participants", "2"}})
                             .at("id");
  // The same notice is sent at each stage, so what changes the answer is the relation between the
  // two players and not the push.
  const auto score = [&](const char* title) {
    return ChallengePush(stranger, target, "challenge_score", id, title, "You're now in rank 1");
  };
  EXPECT_EQ(score("x just beat your score!")["error"], "PERMISSION_DENIED") << "invited, not playing";
  // The party push is tried as well, to show that the invitation opens neither kind.
  EXPECT_EQ(Push(stranger, target)["error"], "PERMISSION_DENIED");
  EXPECT_TRUE(Taken(*delivered).empty());

  // Submitting a score is the step by which the invitee takes part. Before it the same notice was
  // refused, after it the notice goes through.
  Rpc(backend, target, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", 5}});
  EXPECT_EQ(score("x just beat your score!")["code"], 200) << "the invitee took the challenge up";
  EXPECT_EQ(Taken(*delivered).size(), 1u);

  // The challenge and the submitted score are still there, so this shows that a block outweighs
  // being rivals.
  backend.client->BlockFriendsAsync(target.session, {stranger.BackendId()}, {}).Result();
  EXPECT_EQ(score("x just beat your score!")["error"], "PERMISSION_DENIED") << "blocked";
  EXPECT_TRUE(Taken(*delivered).empty());
}

TEST(PushRegistrations, TheDevicesPushDataIsKeptForTheSessionsPlayer) {
  TestBackend backend;
  Player player = Join(backend, "phone-1");
  // The "uuid" in the data names someone else on purpose. The rows are looked up below by the
  // session's user id, so storing under the payload's name would be noticed.
  json data{{"pushData", {{"appVersion", "1.0"}, {"debug", false}, {"gameName", "aerorigracer"}, {"pushToken", "t"},
                          {"uuid", "someone-else"}, {"vendorId", "v"}, {"vendorIdScope", 2}}}};
  backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", data.dump()).Result();
  data["pushData"]["pushToken"] = "t2";
  backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", data.dump()).Result();
  auto& db = backend.server->Context().Db();
  // Both stores are for the same player and game, so the second replaces the first: one row
  // remains and it holds "t2".
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM push_data WHERE user_id = ?", {player.BackendId()}).value_or(0), 1);
  auto stored = db.QueryText("SELECT data FROM push_data WHERE user_id = ? AND game_name = ?", {player.BackendId(), "aerorigracer"});
  ASSERT_TRUE(stored);
  EXPECT_EQ(json::parse(*stored)["pushToken"], "t2");
  EXPECT_ANY_THROW(backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", R"({"pushData":{}})").Result());
}

}  // namespace Server::Testing
