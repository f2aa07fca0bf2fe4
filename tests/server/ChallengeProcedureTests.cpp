// The game's challenge procedures: a challenge made from the default template, its invitation
// and score notices (the back-end's own, never a player's), the attempts, the settling once
// everyone has played, and the reward claimed once; and the requests the template refuses.

#include <chrono>
#include <thread>

#include "TestBackend.hpp"
#include "platform/backend/Socket.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// The recorder is built on the socket and declared after it, so it is destroyed first; keep that
// order. Both live on the heap, so moving a Player leaves their addresses as they were.
struct Player {
  Guest guest;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Platform::Backend::ISocket> socket;
  std::unique_ptr<SocketRecorder> events;
  // This is the back-end's user id, the one that invitations, scores and owner_id use, taken from
  // the session and not from the guest.
  std::string Id() const { return session->UserId(); }
};

Player Join(TestBackend& backend) {
  Player player;
  player.guest = backend.SignInIdentity();
  player.session = backend.SignIn(player.guest);
  player.socket = backend.client->NewSocket(false);
  // The recorder is attached before the socket connects, so a notice that comes right after the
  // connection is not missed.
  player.events = std::make_unique<SocketRecorder>(*player.socket);
  player.socket->ConnectAsync(player.session, true, 5, "en").Result();
  return player;
}

// The payload travels as JSON text in both directions. Result() blocks until the answer is there;
// a test that expects a refusal wraps the call in StatusOf.
json Call(TestBackend& backend, const Player& player, const char* id, const json& payload) {
  return json::parse(backend.client->RpcAsync(player.session, id, payload.dump()).Result().payload);
}

// A valid request for two seats and two attempts each, with its numbers written as strings. The
// entries of extra replace whole values, not parts of them: passing a metadata with only
// closing_sec drops the max_scores that was in it.
json Duel(const std::vector<std::string>& invitees, json extra = {}) {
  json request{{"template_id", "race_points"}, {"name", "Duel"}, {"description", "two races"}, {"invitees", invitees},
               {"open", false}, {"max_scores", "2"}, {"start_delay_sec", "0"}, {"duration_sec", "3600"},
               {"max_participants", "2"}, {"category", "race"}, {"metadata", {{"max_scores", "2"}}}};
  // Left out, extra is null, and update() throws on anything but an object.
  if (extra.is_object()) request.update(extra);
  return request;
}

// The result points into the challenge passed in, so that JSON must outlive it: keep the answer in
// a variable instead of passing a temporary.
const json* ScoreOf(const json& challenge, const std::string& user) {
  for (const auto& score : challenge["scores"])
    if (score["id"] == user) return &score;
  // Null means the user has no seat, which is what the blocking test looks for.
  return nullptr;
}

}  // namespace

TEST(ChallengeProcedures, AChallengeIsMadeJoinedPlayedSettledAndItsRewardClaimedOnce) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend);

  // The owner is among its own invitees on purpose. Counted twice, it would need a third seat
  // where the duel has two.
  json created = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id(), owner.Id()}));
  const std::string id = created["id"];
  EXPECT_EQ(created["owner_id"], owner.Id());
  EXPECT_EQ(created["scores"].size(), 2u) << "the owner and the one invitee; the owner is not invited twice";
  // "incr" means a player's scores are summed, which the totals further down rely on.
  EXPECT_EQ(created["operator"], "incr");

  // The notice comes over the socket, apart from the procedure's answer, so it has to be waited
  // for. ASSERT stops the test before front() could be called on an empty list.
  ASSERT_TRUE(rival.events->WaitFor(rival.events->notifications, 1));
  auto invite = rival.events->Get(rival.events->notifications).front();
  EXPECT_EQ(invite.code, 101);
  EXPECT_TRUE(invite.sender_id.empty()) << "the back-end's own notice";
  // The challenge inside the content is itself JSON text, hence the second parse below.
  json content = json::parse(invite.content);
  EXPECT_EQ(content["FromUserId"], owner.Id());
  EXPECT_EQ(json::parse(content["Challenge"].get<std::string>())["id"], id);

  auto post = [&](const Player& player, int score) {
    return Call(backend, player, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", std::to_string(score)}});
  };
  json first = post(owner, 4);
  EXPECT_EQ((*ScoreOf(first, owner.Id()))["rank"], "1");
  // The count is the total since the recorder was attached: the invitation and then the score
  // notice, so back() is the score.
  ASSERT_TRUE(rival.events->WaitFor(rival.events->notifications, 2));
  auto scored = rival.events->Get(rival.events->notifications).back();
  EXPECT_EQ(scored.code, 102);
  EXPECT_TRUE(scored.sender_id.empty());
  EXPECT_EQ(json::parse(scored.content)["CurrentRank"], "1");

  post(rival, 5);
  json points = post(owner, 5);  // points add up: 4 + 5
  EXPECT_EQ((*ScoreOf(points, owner.Id()))["score"], "9");
  // This is asked while the rival still has a race to play, so the refusal comes from the attempt
  // limit and not from the challenge having ended.
  EXPECT_EQ(StatusOf([&] { post(owner, 1); }), 400) << "two attempts each";
  EXPECT_FALSE(points["can_claim"].get<bool>()) << "the rival has one race to play";

  // The last of the four attempts settles the challenge within the same request, long before its
  // 3600 seconds are over. The totals are 9 for the owner and 6 for the rival.
  json settled = post(rival, 1);  // 5 + 1: everyone has played, the results are final
  EXPECT_EQ(settled["state"], "CHALLENGE_STATE_ENDED");
  EXPECT_TRUE(settled["can_claim"].get<bool>()) << "second place of this template's tiers pays too";
  // can_claim speaks of whoever asks: the answer above was the rival's, so the owner has to ask
  // for its own.
  json won = Call(backend, owner, "RPC_ID_CHALLENGE_GET", {{"challenge_id", id}, {"with_scores", true}});
  EXPECT_TRUE(won["can_claim"].get<bool>());

  json claimed = Call(backend, owner, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}});
  EXPECT_EQ(claimed["reward"]["currencies"]["FreeCurrency"], "100");
  EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}}); }), 400)
      << "claimed once";
  // The owner's claim does not use up the rival's: each place is paid separately, 100 for the
  // first and 25 for the second.
  EXPECT_EQ(Call(backend, rival, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}})["reward"]["currencies"]["FreeCurrency"], "25");
}

// A tie goes to who got there first, and a claim is not getting there: the winner's claim
// leaves the ranks as they were, so the top reward is paid once.
TEST(ChallengeProcedures, ATiedWinnersClaimLeavesTheRanksAsTheyWere) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend);
  const std::string id = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id(), owner.Id()}))["id"];
  auto post = [&](const Player& player, int score) {
    return Call(backend, player, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", std::to_string(score)}});
  };
  // The times are in seconds: a second between the two players' last scores, and another
  // before the claim, so a claim that counted as a score would reorder the tie.
  post(owner, 3);
  // The owner now has 3 + 2 = 5, and the rival will reach the same with 4 + 1.
  post(owner, 2);
  // 1100 ms crosses a whole-second boundary wherever in the second it starts, so the two stamps
  // differ.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  post(rival, 4);
  json settled = post(rival, 1);
  EXPECT_EQ((*ScoreOf(settled, owner.Id()))["rank"], "1") << "the same points, scored first";
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));

  EXPECT_EQ(Call(backend, owner, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}})["reward"]["currencies"]["FreeCurrency"], "100");
  // Had the owner's claim renewed its time, the rival would now be the earlier of the two and
  // would be paid 100 as well.
  json second = Call(backend, rival, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}});
  EXPECT_EQ(second["reward"]["currencies"]["FreeCurrency"], "25");
  EXPECT_EQ((*ScoreOf(second, owner.Id()))["rank"], "1");
}

TEST(ChallengeProcedures, TheTemplateAndTheParticipantsBoundWhatIsAsked) {
  TestBackend backend;
  // The outsider is a real player, so its refusals below are about the challenge and not about an
  // unknown user.
  Player owner = Join(backend), rival = Join(backend), outsider = Join(backend);
  // Each change is laid over a request that is otherwise valid, so a case has one thing wrong with
  // it.
  struct Case {
    const char* what;
    json change;
  } refused[] = {
      {"unknown template", {{"template_id", "nope"}}},
      {"too short", {{"duration_sec", "10"}}},
      {"too long", {{"duration_sec", "99999999"}}},
      {"no attempts", {{"max_scores", "0"}}},
      {"more invitees than seats", {{"invitees", {rival.Id(), outsider.Id()}}}},
      // A challenge is against someone: alone, one score would settle it and pay first place.
      {"nobody invited", {{"invitees", json::array()}}},
      {"only the owner invited", {{"invitees", {owner.Id()}}}},
      {"an invitee who is no player", {{"invitees", {"no-such-user"}}}},
  };
  // A case that names invitees replaces the rival given here. With two invitees the owner makes
  // three players for two seats.
  for (const auto& c : refused)
    EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id()}, c.change)); }), 400) << c.what;

  // The owner and the rival take both seats, which the full-challenge case below needs.
  const std::string id = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id()}))["id"];
  EXPECT_EQ(StatusOf([&] {
              Call(backend, outsider, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", "1"}});
            }),
            404)
      << "only participants play";
  EXPECT_EQ(StatusOf([&] { Call(backend, outsider, "RPC_CHALLENGE_INVITE", {{"challenge_id", id}, {"invitees", {outsider.Id()}}}); }),
            404)
      << "nobody invites themselves in";
  // The owner may invite, so here it is the seat limit that answers, with 400 where the outsider
  // got 404.
  EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_CHALLENGE_INVITE", {{"challenge_id", id}, {"invitees", {outsider.Id()}}}); }),
            400)
      << "the challenge is full";
  // Even the challenge's owner is refused, so owning it is not enough.
  EXPECT_EQ(StatusOf([&] {
              Call(backend, owner, "RPC_CHALLENGE_SET_END_TIME", {{"challengeId", id}, {"endTime", "1"}});
            }),
            404)
      << "a developer procedure";
  // A player cannot pass off a challenge notice as the back-end's.
  EXPECT_EQ(StatusOf([&] {
              // 102 is the code that the back-end's own score notice carries in the first test.
              Call(backend, owner, "RPC_SEND_NOTIFICATION",
                   {{"target_user_id", rival.Id()}, {"code", 102}, {"subject", "ChallengeOpponentScored"}});
            }),
            400);
}

// A player who blocked another hears no challenge from them, as no direct message: neither the
// invitation nor a seat in it.
TEST(ChallengeProcedures, AnInviteeWhoBlockedTheInviterIsNeitherSeatedNorTold) {
  TestBackend backend;
  Player owner = Join(backend), blocker = Join(backend), friendly = Join(backend), late = Join(backend);
  // The block has to stand before the challenge is made, because the seats are given out during
  // that call.
  backend.client->BlockFriendsAsync(blocker.session, {owner.Id()}).Result();

  // Four seats leave room for everyone named in this test, so the blocker's absence cannot come
  // from a full challenge.
  json created = Call(backend, owner, "RPC_CHALLENGE_CREATE",
                      Duel({blocker.Id(), friendly.Id()}, {{"max_participants", "4"}}));
  const std::string id = created["id"];
  EXPECT_EQ(ScoreOf(created, blocker.Id()), nullptr);
  EXPECT_NE(ScoreOf(created, friendly.Id()), nullptr);
  // Inviting later applies the same rule as creating: the call succeeds, the blocker is left out
  // and the other invitee is seated.
  json invited = Call(backend, owner, "RPC_CHALLENGE_INVITE", {{"challenge_id", id}, {"invitees", {blocker.Id(), late.Id()}}});
  EXPECT_EQ(ScoreOf(invited, blocker.Id()), nullptr);
  EXPECT_NE(ScoreOf(invited, late.Id()), nullptr);

  // The late player's notice comes from the same call that would have told the blocker. Once it
  // has arrived and the remaining traffic has settled, an empty list means that nothing was sent,
  // not that it was looked at too early.
  ASSERT_TRUE(late.events->WaitFor(late.events->notifications, 1));
  backend.SettleIo();
  EXPECT_TRUE(blocker.events->Get(blocker.events->notifications).empty());
  EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({blocker.Id()})); }), 400)
      << "with the one who blocked left out, a duel has nobody to race";
}

// Before anyone has played, the ranks list the players in the order they came in, not in the
// order of their random user ids: two runs of a seeded road show the same challenge screen.
TEST(ChallengeProcedures, PlayersYetToPlayAreListedInTheOrderTheyJoined) {
  TestBackend backend;
  Player owner = Join(backend);
  std::vector<Player> invitees;
  std::vector<std::string> ids;
  // With the owner there are six players. A list sorted by random ids would match the joining
  // order in about one run of 720, so a wrong order rarely passes.
  for (int n = 0; n < 5; ++n) {
    invitees.push_back(Join(backend));
    ids.push_back(invitees.back().Id());
  }
  json created = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel(ids, {{"max_participants", "8"}}));
  std::vector<std::string> listed;
  for (const auto& score : created["scores"]) listed.push_back(score["id"]);
  // The owner goes in only after the request, which must name the invitees alone, and at the
  // front, since it was in the challenge before them.
  ids.insert(ids.begin(), owner.Id());
  EXPECT_EQ(listed, ids);
}

TEST(ChallengeProcedures, AChallengePaysOnlyOnceItHasEndedWithItsPlayersHavingPlayed) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend);
  const std::string id = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id()}))["id"];
  auto post = [&](int score) {
    return Call(backend, owner, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", std::to_string(score)}});
  };
  // The owner uses both its attempts, so what is still missing is the rival's part alone.
  post(3);
  json played = post(4);
  EXPECT_EQ(played["state"], "CHALLENGE_STATE_ACTIVE") << "the rival's attempts are still due";
  EXPECT_FALSE(played["can_claim"].get<bool>());
  EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}}); }), 400);

  // It runs out with the rival never having played: nobody is paid for a race against no one.
  backend.server->Context().Db().Execute("UPDATE challenges SET end_time = ? WHERE id = ?", {NowSeconds() - 1, id});
  // The update above moved only the end time and did not touch the state, yet the challenge must
  // read as ended.
  json ended = Call(backend, owner, "RPC_ID_CHALLENGE_GET", {{"challenge_id", id}, {"with_scores", true}});
  EXPECT_EQ(ended["state"], "CHALLENGE_STATE_ENDED");
  // The owner leads with 7 points and the challenge is over, but without a score from the rival
  // there is still nothing to claim.
  EXPECT_FALSE(ended["can_claim"].get<bool>());
  // The claim is tried as well, because the procedure has to refuse by itself and not leave it to
  // clients to heed can_claim.
  EXPECT_EQ(StatusOf([&] { Call(backend, owner, "RPC_ID_CHALLENGE_CLAIM", {{"challenge_id", id}}); }), 400);
}

TEST(ChallengeProcedures, ScoresAndTheirSumsStayWithinTheScoreBound) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend);
  const std::string id = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id()}))["id"];
  // The payload starts with a valid score, so when the key is "subscore" the bad subscore is the
  // only reason to refuse.
  auto post = [&](const std::string& score, const char* key = "score") {
    json payload{{"challenge_id", id}, {"score", "1"}};
    payload[key] = score;
    return Call(backend, owner, "RPC_CHALLENGE_SUBMIT_SCORE", payload);
  };
  // Both ends of the 64-bit range, and the first value past the bound of 1000000000000000 on
  // either side.
  for (const char* refused : {"9223372036854775807", "-9223372036854775808", "1000000000000001", "-1000000000000001"}) {
    EXPECT_EQ(StatusOf([&] { post(refused); }), 400) << refused;
    EXPECT_EQ(StatusOf([&] { post(refused, "subscore"); }), 400) << "subscore " << refused;
  }
  // The bound itself is allowed. Eight posts were refused before this one, and both attempts are
  // still there, so a refused score does not use one up.
  post("1000000000000000");
  // The sum would be 2000000000000000; it is held at the bound and the post is not refused.
  json summed = post("1000000000000000");  // the template adds scores up
  EXPECT_EQ((*ScoreOf(summed, owner.Id()))["score"], "1000000000000000");
}

// The clients close a challenge its closing period before its end; a short challenge's period
// is a share of it, so a 60-second challenge takes scores for most of its minute.
TEST(ChallengeProcedures, AShortChallengeTakesScoresAfterItsFirstSecond) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend);
  // The request asks for a closing period as long as the challenge itself, which would leave no
  // time for scores. The server puts 15 in its place, so 45 of the 60 seconds stay open.
  json created = Call(backend, owner, "RPC_CHALLENGE_CREATE",
                      Duel({rival.Id()}, {{"duration_sec", "60"}, {"metadata", {{"closing_sec", "60"}}}}));
  EXPECT_EQ(created["metadata"]["closing_sec"], "15") << "the server's period, where the clients read it";
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  json scored = Call(backend, owner, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", created["id"]}, {"score", "2"}});
  EXPECT_EQ((*ScoreOf(scored, owner.Id()))["score"], "2");
}

TEST(ChallengeProcedures, APushNoticeGoesOnlyFromTheTokensPlayerToARival) {
  TestBackend backend;
  Player owner = Join(backend), rival = Join(backend), outsider = Join(backend);
  const std::string id = Call(backend, owner, "RPC_CHALLENGE_CREATE", Duel({rival.Id()})).at("id");
  // Sends as the identity signed in on the first player's guest to the user named in "uuid", and
  // gives "ok" or the function's error status, so that each expectation compares one string.
  auto push = [&](const Player& from, const std::string& to) {
    json data{{"game", "aerorig"}, {"uuid", to}, {"pwd", "anything"},
              {"templates", {{"en", {{"title", "Challenge Invite"}, {"body", "b"}, {"data", {{"language", "en"}}}}}}},
              {"data", {{"subject", "challenge_invite"}, {"payload", json{{"ChallengeInstanceId", id}}.dump()}}}};
    try {
      from.guest.identity->CallFunctionAsync("sendPushNotification", data).Result();
      return std::string("ok");
    } catch (const Platform::Identity::FunctionsException& error) {
      return error.Status();
    }
  };
  EXPECT_EQ(push(rival, owner.Id()), "ok") << "the owner took up the challenge it made";
  // This has to come before the rival's score below, which changes the answer to the same request.
  EXPECT_EQ(push(owner, rival.Id()), "PERMISSION_DENIED") << "an invitation alone makes no rival";
  Call(backend, rival, "RPC_CHALLENGE_SUBMIT_SCORE", {{"challenge_id", id}, {"score", 3}});
  EXPECT_EQ(push(owner, rival.Id()), "ok") << "the rival plays";
  // A player who exists but has no tie to the sender is denied, while an id that belongs to nobody
  // is not found.
  EXPECT_EQ(push(owner, outsider.Id()), "PERMISSION_DENIED") << "no friend and no rival";
  EXPECT_EQ(push(owner, "no-such-user"), "NOT_FOUND");
  // The owner tried the rival twice and was denied the first time, so one row shows that a refused
  // notice is not kept.
  auto kept = backend.server->Context().Db().QueryInt("SELECT COUNT(*) FROM push_notices WHERE sender_id = ? AND target_id = ?",
                                                      {owner.Id(), rival.Id()});
  EXPECT_EQ(kept.value_or(0), 1);
}

}  // namespace Server::Testing
