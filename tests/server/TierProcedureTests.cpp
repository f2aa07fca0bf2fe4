// The tier tasks as a client that claims them would: each task the server can check is taken
// only once the server sees it done (a device registered for pushes, a chat-and-voice account
// linked, a race finished in a party with a friend); until then it answers 14, on which the
// clients ask again. Each reward is claimed once.

#include "TestBackend.hpp"

#include "platform/backend/Socket.hpp"
#include "platform/net/Url.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

int GrpcOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Platform::Backend::ApiResponseException& e) {
    return e.GrpcStatusCode();
  }
  return -1;
}

struct TierPlayer {
  TestBackend& backend;
  Guest guest;
  std::shared_ptr<Platform::Backend::ISession> session;

  json Call(const std::string& id, const json& payload = json::object()) {
    return json::parse(backend.client->RpcAsync(session, id, payload.dump()).Result().payload);
  }
  int Add(const std::string& task) {
    return GrpcOf([&] { Call("RPC_ADD_ENRICHMENT", {{"enrichment", task}}); });
  }
};

TierPlayer Join(TestBackend& backend) {
  Guest guest = backend.SignInIdentity();
  auto session = backend.SignIn(guest);
  return TierPlayer{backend, std::move(guest), std::move(session)};
}

// The game's application, the client the chat-and-voice service knows by default.
constexpr const char* kClient = "1290000000000000001";

// The chat-and-voice service's OAuth with the proof key (RFC 7636, Appendix B), as the
// linking does it: a provisional token for the identity, then a full one for the code.
void LinkChatVoice(TestBackend& backend, const TierPlayer& player) {
  const Platform::Net::HttpHeaders json{{"Content-Type", "application/json"}};
  auto provisional = backend.Raw("POST", "/chatvoice/v1/oauth2/token/provisional",
                                 nlohmann::json{{"client_id", kClient}, {"external_auth_type", "OIDC"},
                                                {"external_auth_token", player.guest.idToken}}
                                     .dump(),
                                 json);
  ASSERT_EQ(provisional.status, 200) << provisional.body;
  Platform::Net::HttpHeaders bearer = json;
  bearer.Set("Authorization", "Bearer " + nlohmann::json::parse(provisional.body).at("access_token").get<std::string>());
  auto authorized = backend.Raw("POST", "/chatvoice/v1/oauth2/authorize",
                                nlohmann::json{{"client_id", kClient},
                                               {"response_type", "code"},
                                               {"code_challenge", "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"},
                                               {"code_challenge_method", "S256"},
                                               {"redirect_uri", "aerorig://chatvoice/authorized"},
                                               {"scope", "openid sdk.social_layer"}}
                                    .dump(),
                                bearer);
  ASSERT_EQ(authorized.status, 200) << authorized.body;
  auto exchanged = backend.Raw(
      "POST", "/chatvoice/v1/oauth2/token",
      Platform::Net::BuildQuery({{"client_id", kClient},
                                 {"grant_type", "authorization_code"},
                                 {"code", nlohmann::json::parse(authorized.body).at("code").get<std::string>()},
                                 {"code_verifier", "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"},
                                 {"redirect_uri", "aerorig://chatvoice/authorized"}}),
      {{"Content-Type", "application/x-www-form-urlencoded"}});
  ASSERT_EQ(exchanged.status, 200) << exchanged.body;
}

}  // namespace

TEST(TierProcedures, TasksTheServerCanCheckAreCheckedAndRewardsClaimOnce) {
  TestBackend backend;
  TierPlayer player = Join(backend);
  // A fresh guest has done none of these, whatever its client says.
  for (const char* task : {"Email", "MakeFriend", "AllowPushNotifications", "SignInDiscord", "PlayWithFriend"})
    EXPECT_EQ(player.Add(task), 14) << task;
  try {
    player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "Nope"}});
    FAIL();
  } catch (const Platform::Backend::ApiResponseException& e) {
    EXPECT_EQ(e.GrpcStatusCode(), 3);
    EXPECT_NE(std::string(e.what()).find("Tier-Enrichment"), std::string::npos);
  }
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}}); }), 16);

  // A device registered for the player's pushes.
  player.guest.identity->CallFunctionAsync("updateFcmToken", {{"fcm_token", "phone-token"}, {"prefix", "aerorigracer"}}).Result();
  json added = player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "AllowPushNotifications"}});
  EXPECT_EQ(added["enrichments"], json::array({"AllowPushNotifications"}));
  EXPECT_EQ(player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "AllowPushNotifications"}})["enrichments"], added["enrichments"]);
  json claimed = player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}});
  EXPECT_EQ(claimed["reward"]["currencies"], (json{{"FreeCurrency", 50}}));
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}}); }), 15);

  // A chat-and-voice account linked; its task has no reward.
  LinkChatVoice(backend, player);
  EXPECT_EQ(player.Add("SignInDiscord"), -1);
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "SignInDiscord"}}); }), 17);

  EXPECT_EQ(player.Call("RPC_GET_TIER_INFO")["tier"], "Base");
  // Opening an inbox post happens on the device alone: the one task taken on the client's word.
  EXPECT_EQ(player.Add("NetworkEffectsInteraction"), -1);

  // Three tasks make Silver.
  json own = player.Call("RPC_GET_TIER_INFO", {{"user_id", player.guest.accountId}});
  EXPECT_EQ(own["tier"], "Silver");
  EXPECT_TRUE(json::parse(own["features"].get<std::string>()).contains("season_pass"));
  bool pushClaimed = false;
  for (const auto& entry : own["enrichment"]["enrichments"])
    if (entry["enrichmentID"] == "AllowPushNotifications") pushClaimed = entry["claimed"] && entry["completed"];
  EXPECT_TRUE(pushClaimed);

  // Another player sees the tier, never the tasks.
  TierPlayer other = Join(backend);
  json seen = other.Call("RPC_GET_TIER_INFO", {{"user_id", player.guest.accountId}, {"legacy_vendor_id", "x"}});
  EXPECT_EQ(seen["tier"], "Silver");
  EXPECT_TRUE(seen["enrichment"]["enrichments"].empty());
  EXPECT_EQ(other.Call("RPC_GET_TIER_INFO")["tier"], "Base");
}

TEST(TierProcedures, PlayingWithAFriendIsARaceFinishedInAPartyWithOne) {
  TestBackend backend;
  TierPlayer alice = Join(backend), bob = Join(backend), carol = Join(backend);
  backend.client->AddFriendsAsync(alice.session, {bob.session->UserId()}).Result();
  backend.client->AddFriendsAsync(bob.session, {alice.session->UserId()}).Result();
  // One party: Alice and Bob are friends, Carol is a friend of neither.
  std::vector<std::shared_ptr<Platform::Backend::ISocket>> sockets;
  for (TierPlayer* player : {&alice, &bob, &carol}) {
    sockets.push_back(backend.client->NewSocket(false));
    sockets.back()->ConnectAsync(player->session, true, 5, "en").Result();
  }
  const std::string party = sockets[0]->CreatePartyAsync(true, 4).Result().party_id;
  sockets[1]->JoinPartyAsync(party).Result();
  sockets[2]->JoinPartyAsync(party).Result();
  auto race = [&](TierPlayer& player, const char* event) {
    backend.RunARace();
    player.Call("RPC_V2_EARN_XP_FROM_GAME_EVENT", {{"request_id", "earnXp_" + NewUuid()}, {"event_type", event}});
  };

  EXPECT_EQ(alice.Add("PlayWithFriend"), 14) << "in a party with a friend, but no race yet";
  race(carol, "race_complete_1st");
  EXPECT_EQ(carol.Add("PlayWithFriend"), 14) << "a race with strangers";
  race(alice, "dnf");
  EXPECT_EQ(alice.Add("PlayWithFriend"), 14) << "a race not finished";
  race(alice, "race_complete_2nd");
  EXPECT_EQ(alice.Add("PlayWithFriend"), -1);
  EXPECT_EQ(bob.Add("PlayWithFriend"), 14) << "Bob has not raced";
  for (auto& socket : sockets) socket->CloseAsync().Result();
  backend.SettleSockets([] {});
}

}  // namespace Server::Testing
