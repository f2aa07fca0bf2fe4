// The back-end's presence, short links and direct messages: who a call speaks for, what a
// socket's subscriptions see, and what goes with an account.

#include "TestBackend.hpp"

#include <mutex>

#include "platform/backend/Socket.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// Drives the back-end's presence, short link, message and friend procedures through real clients,
// then checks both the answers and what listening sockets hear. SignIn makes a player with a
// session and, if asked, a connected socket; Call goes over the session, Subscribe over the
// socket, and SnapshotOf reads one player's presence. Pushes arrive on the socket's own thread,
// into a mutex-guarded list and a recorder, so a test waits for an expected push before asserting
// on it and lets work settle before asserting that none came. Tests that expect to see a player
// first make the two friends or put them in one party.
struct Phone {
  std::string accountId;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Platform::Backend::ISocket> socket;
  // Null, like the socket, for a phone signed in without one, so such a phone can make calls but
  // cannot be waited on.
  std::unique_ptr<SocketRecorder> events;
  // The presence stream, as the socket hands it over on its own thread.
  struct Stream {
    std::mutex mutex;
    std::vector<json> states;
  };
  // Held by shared pointer because the socket's handler keeps its own reference: the Phone can be
  // returned by value and the handler still writes to the same list.
  std::shared_ptr<Stream> stream = std::make_shared<Stream>();

  // Hands out a copy taken under the lock, so callers can loop over it or run a predicate while
  // the socket's thread goes on appending.
  std::vector<json> States() {
    std::lock_guard lock(stream->mutex);
    return stream->states;
  }
  // Polls up to 400 times with 5 ms between, about two seconds in all, then gives up with false.
  // Each round scans from the first state heard, so a match that came before the call counts too;
  // a predicate must be specific enough not to be met by an older state.
  bool WaitForState(const std::function<bool(const json&)>& wanted) {
    for (int i = 0; i < 400; ++i) {
      for (const auto& state : States())
        if (wanted(state)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

// Each player has two ids that are not interchangeable. The fresh accountId is what the presence
// procedures take and report as user_id; session->UserId() is what friendships, blocks and
// notifications take.
Phone SignIn(TestBackend& backend, bool socket = true) {
  Phone phone;
  phone.accountId = NewUuid();
  phone.session = backend.SignIn(backend.SignInIdentity(phone.accountId));
  if (!socket) return phone;
  phone.socket = backend.client->NewSocket(false);
  phone.events = std::make_unique<SocketRecorder>(*phone.socket);
  // Handlers are attached before connecting, so nothing pushed right after the connection comes up
  // is missed.
  phone.socket->ReceivedStreamState().Add([stream = phone.stream](const Platform::Backend::StreamData& data) {
    // rfind with position 0 is a prefix test: it matches only a label that begins with
    // "presence:", not one that has it further in. Other streams are dropped before their data is
    // parsed.
    if (data.stream.mode != 100 || data.stream.label.rfind("presence:", 0) != 0) return;
    std::lock_guard lock(stream->mutex);
    stream->states.push_back(json::parse(data.data));
  });
  // Waits for the connection, so a phone that is returned with a socket can be used at once.
  phone.socket->ConnectAsync(phone.session, true, 5, "en").Result();
  return phone;
}

// Speaks for the phone's session whatever the payload says. A refused call throws out of Result,
// which is why tests that expect a refusal wrap this in StatusOf.
json Call(TestBackend& backend, const Phone& phone, const char* id, const json& payload) {
  return json::parse(backend.client->RpcAsync(phone.session, id, payload.dump()).Result().payload);
}

// Goes over the socket, since that is what a subscription is bound to; the phone must have one.
// The id parameter lets the same payload serve for unsubscribing.
json Subscribe(const Phone& phone, const std::vector<std::string>& ids, const char* id = "RPC_PRESENCE_SUBSCRIBE") {
  return json::parse(phone.socket->RpcAsync(id, json{{"user_ids", ids}}.dump()).Result().payload);
}

// Gives a null value when the answer holds no presence, whether the id is unknown or the asker may
// not see that player. Callers test for this with is_null().
json SnapshotOf(TestBackend& backend, const Phone& asking, const std::string& accountId) {
  json answer = Call(backend, asking, "RPC_PRESENCE_GET_SNAPSHOT", {{"user_ids", {accountId}}});
  return answer["presence"].empty() ? json() : answer["presence"][0];
}

// One asks, the other accepts.
void BeFriends(TestBackend& backend, const Phone& a, const Phone& b) {
  backend.client->AddFriendsAsync(a.session, {b.session->UserId()}).Result();
  backend.client->AddFriendsAsync(b.session, {a.session->UserId()}).Result();
}

}  // namespace

TEST(Presence, AHeartbeatSpeaksForItsSessionAndFollowersHearEveryChange) {
  TestBackend backend;
  Phone watcher = SignIn(backend), player = SignIn(backend), bystander = SignIn(backend, false);
  BeFriends(backend, watcher, player);
  BeFriends(backend, watcher, bystander);
  ASSERT_EQ(Subscribe(watcher, {player.accountId})["ok"], true);

  // The payload names the bystander; the heartbeat is still the player's own.
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT",
       {{"user_id", bystander.session->UserId()}, {"user_status", 4}, {"active_game", "aerorig"}});
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["user_id"] == player.accountId && s["status"] == 4; }));
  json seen = SnapshotOf(backend, watcher, player.accountId);
  EXPECT_EQ(seen["status"], 4);
  EXPECT_EQ(seen["nakama_user_id"], player.session->UserId());
  EXPECT_EQ(seen["active_game"], "aerorig");
  EXPECT_EQ(seen["sessions"], 1);
  // The bystander never sent a heartbeat of their own, so they still read as 2, offline; a 4 here
  // would mean the payload's user_id had been used.
  EXPECT_EQ(SnapshotOf(backend, watcher, bystander.accountId)["status"], 2);

  // A keep-alive changes nothing anyone sees.
  const auto heard = watcher.States().size();
  // A user_status of 0 leaves the stored status alone: the 4 sent earlier stands, and the number
  // of states the watcher has heard must not grow.
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 0}});
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["status"], 4);
  EXPECT_EQ(watcher.States().size(), heard);

  // An unknown id is not an error: the call succeeds and lists the id under not_found.
  json unknown = Call(backend, watcher, "RPC_PRESENCE_GET_SNAPSHOT", {{"user_ids", {"nobody"}}});
  EXPECT_EQ(unknown["not_found"], json::array({"nobody"}));
  EXPECT_EQ(StatusOf([&] { Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 9}}); }), 400);
}

TEST(Presence, SubscriptionsBelongToTheirSocketAndTheLastSocketClosingIsOffline) {
  TestBackend backend;
  Phone watcher = SignIn(backend), player = SignIn(backend);
  BeFriends(backend, watcher, player);
  // Over REST there is no socket to bind a subscription to.
  EXPECT_EQ(StatusOf([&] { Call(backend, watcher, "RPC_PRESENCE_SUBSCRIBE", {{"user_ids", {player.accountId}}}); }),
            400);
  Subscribe(watcher, {player.accountId});
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}});
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["status"] == 1; }));

  player.socket->CloseAsync().Result();
  // The player makes no call here; closing their one socket is what pushes status 2 with a session
  // count of 0 to the follower.
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["status"] == 2 && s["sessions"] == 0; }));
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["status"], 2);

  // A closed socket's subscriptions are gone with it; a new socket asks again.
  Subscribe(watcher, {player.accountId}, "RPC_PRESENCE_UNSUBSCRIBE");
  watcher.socket->CloseAsync().Result();
  // SignIn makes a new account, so this is a different player who needs a friendship of their own
  // and never subscribes.
  Phone again = SignIn(backend);
  BeFriends(backend, again, player);
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 3}});
  // Shows that this player is allowed to see the status, so the empty list checked below comes
  // from the lack of a subscription and not from a lack of permission.
  EXPECT_EQ(SnapshotOf(backend, again, player.accountId)["status"], 3);
  // Absence cannot be waited for, so a stray push is given 50 ms to turn up.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(again.States().empty());
}

TEST(Presence, APlayerWhoseHeartbeatsStopShowsOffline) {
  ServerOptions options = TestOptions(FreshDataDir());
  options.presenceTimeout = std::chrono::seconds(1);
  TestBackend backend(options);
  // Without a socket, heartbeats are the player's one sign of life, so nothing else can keep them
  // online past the time-out.
  Phone watcher = SignIn(backend), player = SignIn(backend, false);
  BeFriends(backend, watcher, player);
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}});
  Subscribe(watcher, {player.accountId});
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["status"], 1);
  // More than twice the one-second time-out, which leaves the back-end over a second to notice the
  // silence and push it.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["status"], 2);
  // The lapse must also be pushed to followers, not just worked out when somebody asks for a
  // snapshot.
  EXPECT_TRUE(watcher.WaitForState([&](const json& s) { return s["status"] == 2; }));
  // The next keep-alive brings the player back.
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 0}});
  // The keep-alive carried 0, so the status that returns is the 1 sent before the silence.
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["status"], 1);
}

// A stranger who knows a player's account id learns nothing of where they are or which party
// they are in; a friend does, and so does a member of their party while it lasts.
TEST(Presence, OnlyFriendsAndPartyMembersSeeAPlayerAndTheirSubState) {
  TestBackend backend;
  Phone player = SignIn(backend), friendly = SignIn(backend), stranger = SignIn(backend), member = SignIn(backend);
  BeFriends(backend, player, friendly);
  // All three are told ok, though just one is a friend. Who may see the player is decided later,
  // at delivery: the member starts to hear states after joining the party without subscribing
  // again.
  for (Phone* watcher : {&friendly, &stranger, &member}) ASSERT_EQ(Subscribe(*watcher, {player.accountId})["ok"], true);
  // The PartyId in this text is not the id of the party created below. The sub-state is compared
  // as a plain string, and what lets the member see the player is the real party.
  const std::string subState = R"({"GameState":"MainMenu","PartyId":"the-party"})";
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}, {"sub_state", subState}});
  ASSERT_TRUE(friendly.WaitForState([&](const json& s) { return s["sub_state"] == subState; }));
  EXPECT_EQ(SnapshotOf(backend, friendly, player.accountId)["sub_state"], subState);

  json asked = Call(backend, stranger, "RPC_PRESENCE_GET_SNAPSHOT", {{"user_ids", {player.accountId}}});
  EXPECT_TRUE(asked["presence"].empty()) << asked.dump();
  // The same answer an id that does not exist gets, so it does not tell the stranger that the
  // account is there.
  EXPECT_EQ(asked["not_found"], json::array({player.accountId}));

  // A member of the player's party sees them while they share it.
  auto party = player.socket->CreatePartyAsync(true, 3).Result();
  member.socket->JoinPartyAsync(party.party_id).Result();
  // The party record's arrival confirms the join before the member's view is checked.
  ASSERT_TRUE(member.events->WaitFor(member.events->parties, 1));
  EXPECT_EQ(SnapshotOf(backend, member, player.accountId)["sub_state"], subState);
  const std::string inRace = R"({"GameState":"InMatch","PartyId":"the-party"})";
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}, {"sub_state", inRace}});
  ASSERT_TRUE(member.WaitForState([&](const json& s) { return s["sub_state"] == inRace; }));
  member.socket->LeavePartyAsync(party.party_id).Result();
  EXPECT_TRUE(SnapshotOf(backend, member, player.accountId).is_null());

  // Friends no more: the follower hears nothing after the removal.
  backend.client->DeleteFriendsAsync(friendly.session, {player.session->UserId()}).Result();
  const std::string later = R"({"GameState":"Customize","PartyId":"another-party"})";
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 4}, {"sub_state", later}});
  // Lets pushes still under way arrive, so that the checks below do not pass merely because they
  // ran too early.
  backend.SettleIo();
  backend.SettleIo();
  // The friend and the former member rightly hold earlier states, so the check looks for the
  // latest sub-state and not for an empty list.
  for (Phone* watcher : {&friendly, &stranger, &member})
    for (const json& state : watcher->States()) EXPECT_NE(state["sub_state"], later) << watcher->accountId;
  // The stranger was never entitled to anything, so here a single state of any content is a
  // failure.
  for (const json& state : stranger.States()) ADD_FAILURE() << "a stranger heard " << state.dump();
  EXPECT_TRUE(SnapshotOf(backend, friendly, player.accountId).is_null());
}

TEST(ShortLinks, OnlyTheGamesLinksAreShortenedAndTheShortLinkRedirects) {
  TestBackend backend;
  Phone player = SignIn(backend, false);
  const std::string longLink = "http://127.0.0.1:7350/invite?friendId=" + player.accountId;
  json made = Call(backend, player, "RPC_SHORTEN_URL", {{"url", longLink}});
  const std::string shortLink = made["short_url"];
  ASSERT_EQ(shortLink.rfind("http://127.0.0.1:7350/l/", 0), 0u) << shortLink;
  // Shortening the same link again for the same player gives back the first short link instead of
  // a new one.
  EXPECT_EQ(Call(backend, player, "RPC_SHORTEN_URL", {{"url", longLink}})["short_url"], shortLink);

  // Cuts off the scheme, host and port, leaving the path that Raw asks for: /l/ followed by the
  // key.
  auto answer = backend.Raw("GET", shortLink.substr(std::string("http://127.0.0.1:7350").size()), "");
  EXPECT_EQ(answer.status, 302);
  EXPECT_EQ(answer.headers.Get("Location").value_or(""), longLink);
  EXPECT_EQ(backend.Raw("GET", "/l/unknown", "").status, 404);

  // Four ways to fall outside the game's links: another host, a script scheme, a local host under
  // the wrong scheme, and nothing at all.
  for (const char* foreign : {"https://elsewhere.example/x", "javascript:alert(1)", "ftp://127.0.0.1/x", ""})
    EXPECT_EQ(StatusOf([&] { Call(backend, player, "RPC_SHORTEN_URL", {{"url", foreign}}); }), 400) << foreign;

  backend.client->DeleteAccountAsync(player.session).Result();
  auto kept = backend.server->Context().Db().QueryInt("SELECT COUNT(*) FROM short_links");
  // This player made the only link, so the whole table must be empty. Falling back to -1 makes a
  // query without a result fail instead of passing as 0.
  EXPECT_EQ(kept.value_or(-1), 0);
}

TEST(DirectMessages, TheSenderIsTheSessionsPlayerAndReservedCodesAreRefused) {
  TestBackend backend;
  Phone sender = SignIn(backend, false), target = SignIn(backend), other = SignIn(backend, false);
  Call(backend, sender, "RPC_SEND_NOTIFICATION",
       {{"user_id", other.session->UserId()},
        {"quillarc", true},
        {"target_user_id", target.session->UserId()},
        {"subject", "PartyInvite"},
        {"content", {{{"key", "details"}, {"value", "{\"party\":1}"}}}},
        {"code", 2},
        {"persistent", false}});
  ASSERT_TRUE(target.events->WaitFor(target.events->notifications, 1));
  auto notification = target.events->Get(target.events->notifications).front();
  // The payload's user_id named another player, yet the notice must carry the id of the session
  // that made the call.
  EXPECT_EQ(notification.sender_id, sender.session->UserId());
  EXPECT_EQ(notification.code, 2);
  // The list of key and value pairs arrives as one object: key "details" with its value becomes
  // content["details"]. The value stays a string, although it holds JSON itself.
  EXPECT_EQ(json::parse(notification.content)["details"], "{\"party\":1}");

  // One negative code, zero and two above 100. The back-end itself sends -3 when a friend request
  // is accepted, so a player must not be able to send it.
  for (int reserved : {-3, 0, 101, 104})
    EXPECT_EQ(StatusOf([&] {
                Call(backend, sender, "RPC_SEND_NOTIFICATION",
                     {{"target_user_id", target.session->UserId()}, {"subject", "x"}, {"code", reserved}});
              }),
              400)
        << reserved;
  // Code 1 is not among those refused above, so the answer turns on the target, which does not
  // exist: 404 and not 400.
  EXPECT_EQ(StatusOf([&] {
              Call(backend, sender, "RPC_SEND_NOTIFICATION", {{"target_user_id", "no-such-user"}, {"code", 1}});
            }),
            404);
}

// Whom a player blocked is not heard from, and no player can speak as the back-end does when
// it tells of a friend's removal.
TEST(DirectMessages, ABlockedSenderIsNotHeardAndNoPlayerSendsTheRemovalNotice) {
  TestBackend backend;
  Phone blocked = SignIn(backend, false), target = SignIn(backend), other = SignIn(backend, false);
  backend.client->BlockFriendsAsync(target.session, {blocked.session->UserId()}).Result();
  const auto send = [&](const Phone& from, const std::string& subject, int code) {
    Call(backend, from, "RPC_SEND_NOTIFICATION",
         {{"target_user_id", target.session->UserId()}, {"subject", subject}, {"code", code},
          {"content", {{{"key", "details"}, {"value", "{}"}}}}});
  };
  // The call goes through without an error, so the sender is not told of the block. It is sent
  // before the other invite, so it has had its chance to arrive by the time that one is heard.
  send(blocked, "PARTY_INVITE", 3);
  send(other, "PARTY_INVITE", 3);
  ASSERT_TRUE(target.events->WaitFor(target.events->notifications, 1));
  backend.SettleIo();
  auto heard = target.events->Get(target.events->notifications);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].sender_id, other.session->UserId()) << "the blocked player's invite never arrived";

  // A real removal carries this subject with code 1. The three spellings check that letter case
  // does not get a player's copy past the refusal.
  for (const char* subject : {"DeleteFriends", "deletefriends", "DELETEFRIENDS"})
    EXPECT_EQ(StatusOf([&] { send(other, subject, 1); }), 400) << subject;
}

// Only the end of a friendship is told as a removal: a request turned down or taken back is not.
TEST(Friends, ADeclinedOrWithdrawnRequestIsNoRemoval) {
  TestBackend backend;
  Phone player = SignIn(backend), asked = SignIn(backend, false), asker = SignIn(backend, false), friendly = SignIn(backend, false);
  backend.client->AddFriendsAsync(player.session, {asked.session->UserId()}).Result();
  backend.client->DeleteFriendsAsync(asked.session, {player.session->UserId()}).Result();  // declined
  backend.client->AddFriendsAsync(asker.session, {player.session->UserId()}).Result();
  backend.client->DeleteFriendsAsync(asker.session, {player.session->UserId()}).Result();  // withdrawn
  BeFriends(backend, player, friendly);
  backend.client->DeleteFriendsAsync(friendly.session, {player.session->UserId()}).Result();  // a removal

  // Collects the senders of code 1 notices. The player also gets notices for the request received
  // and the friendship accepted, under other codes, and those are left out.
  const auto removals = [&] {
    std::vector<std::string> from;
    for (const auto& notice : player.events->Get(player.events->notifications))
      if (notice.code == 1) from.push_back(notice.sender_id);
    return from;
  };
  // Stops at the first removal heard, or after about two seconds. The settling that follows leaves
  // time for a wrong extra one to show.
  for (int i = 0; i < 400 && removals().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  backend.SettleIo();
  // Comparing the whole list checks the count as well as the sender: exactly one removal, from the
  // player whose friendship had really begun.
  EXPECT_EQ(removals(), std::vector<std::string>{friendly.session->UserId()});
}

// A block outweighs a shared party: the blocked member no longer sees the player.
TEST(Presence, APlayerWhoBlockedAPartyMemberIsHiddenFromThem) {
  TestBackend backend;
  Phone player = SignIn(backend), member = SignIn(backend);
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}, {"sub_state", R"({"PartyId":"p"})"}});
  auto party = player.socket->CreatePartyAsync(true, 3).Result();
  member.socket->JoinPartyAsync(party.party_id).Result();
  ASSERT_TRUE(member.events->WaitFor(member.events->parties, 1));
  // Without this the check after the block would prove nothing, since a member who never saw the
  // player would get null as well.
  ASSERT_FALSE(SnapshotOf(backend, member, player.accountId).is_null());
  backend.client->BlockFriendsAsync(player.session, {member.session->UserId()}).Result();
  EXPECT_TRUE(SnapshotOf(backend, member, player.accountId).is_null());
  // The block works one way. The member has sent no heartbeat, yet their entry is still there for
  // someone allowed to see it.
  EXPECT_FALSE(SnapshotOf(backend, player, member.accountId).is_null()) << "the one who blocked still sees the member";
}

// Two players who share the same link each hold their own key: one account's deletion does not
// break the other's link.
TEST(ShortLinks, ALinkSharedByTwoPlayersOutlivesEitherAccount) {
  TestBackend backend;
  Phone first = SignIn(backend, false), second = SignIn(backend, false);
  const std::string longLink = "http://127.0.0.1:7350/party?id=the-party";
  const std::string firstLink = Call(backend, first, "RPC_SHORTEN_URL", {{"url", longLink}})["short_url"];
  const std::string secondLink = Call(backend, second, "RPC_SHORTEN_URL", {{"url", longLink}})["short_url"];
  backend.client->DeleteAccountAsync(first.session).Result();
  const auto status = [&](const std::string& link) {
    return backend.Raw("GET", link.substr(std::string("http://127.0.0.1:7350").size()), "").status;
  };
  // The two results must differ: with one key for both players, the links would either both fail
  // or both still redirect.
  EXPECT_EQ(status(firstLink), 404);
  EXPECT_EQ(status(secondLink), 302);
}

// An invisible player looks to friends exactly as an offline one: as they were last seen
// before they hid, with no open socket, and nothing they do meanwhile is heard.
TEST(Presence, AnInvisiblePlayerShowsAsTheyWereLastSeen) {
  TestBackend backend;
  Phone watcher = SignIn(backend), player = SignIn(backend);
  BeFriends(backend, watcher, player);
  Subscribe(watcher, {player.accountId});
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}, {"active_game", "aerorig"}, {"sub_state", "in the hub"}});
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["sub_state"] == "in the hub"; }));
  const json seen = SnapshotOf(backend, watcher, player.accountId);
  // Puts more than a second between the last visible heartbeat and hiding, so a last_seen
  // refreshed by hiding would differ even if it were kept in whole seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));

  // The player sends 5, but followers are shown 2, and the "racing" sent along with it must not
  // appear.
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 5}, {"sub_state", "racing"}});
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["status"] == 2; })) << "hiding reads as going offline";
  // A 0 keeps the stored status, so the player stays hidden. The new sub-state is stored all the
  // same and comes out once they show themselves again.
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 0}, {"sub_state", "in the garage"}});
  json hidden = SnapshotOf(backend, watcher, player.accountId);
  EXPECT_EQ(hidden["status"], 2);
  EXPECT_EQ(hidden["sessions"], 0);
  EXPECT_EQ(hidden["last_seen"], seen["last_seen"]);
  EXPECT_EQ(hidden["sub_state"], "in the hub");
  EXPECT_EQ(hidden["active_game"], "aerorig");
  const auto heard = watcher.States().size();
  // The same account and session with a second socket, so a push about this connection would give
  // the hidden player away.
  Phone second{player.accountId, player.session};
  second.socket = backend.client->NewSocket(false);
  second.socket->ConnectAsync(player.session, true, 5, "en").Result();
  backend.SettleIo();
  backend.SettleIo();
  EXPECT_EQ(watcher.States().size(), heard) << "neither a hidden heartbeat nor a new socket is heard";
  // Compares the whole snapshot, so no field may move while the player hides, the session count
  // and last_seen included.
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId), hidden);

  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}});
  // This heartbeat names no sub-state, so "in the garage" can only be the one stored while hidden.
  ASSERT_TRUE(watcher.WaitForState([&](const json& s) { return s["status"] == 1 && s["sub_state"] == "in the garage"; }));
  // Both sockets were counted all along; the 0 shown before was part of hiding.
  EXPECT_EQ(SnapshotOf(backend, watcher, player.accountId)["sessions"], 2);
  second.socket->CloseAsync().Result();
}

TEST(Presence, AnAccountsPresenceGoesWithIt) {
  TestBackend backend;
  Phone player = SignIn(backend, false);
  Call(backend, player, "RPC_PRESENCE_HEARTBEAT", {{"user_status", 1}});
  auto& db = backend.server->Context().Db();
  // The fallback is 0 where 1 is expected and -1 where 0 is expected below, so a query without a
  // result fails both checks.
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM presence WHERE user_id = ?", {player.session->UserId()}).value_or(0), 1);
  backend.client->DeleteAccountAsync(player.session).Result();
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM presence WHERE user_id = ?", {player.session->UserId()}).value_or(-1), 0);
}

}  // namespace Server::Testing
