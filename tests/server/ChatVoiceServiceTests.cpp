// The chat-and-voice service of the embedded back-end: OAuth 2.0 with the proof key, token
// refresh and expiry, party lobbies that only the party's members enter under the account
// the server verified, and a call whose voice frames the server relays between two real
// clients.

#include "TestBackend.hpp"

#include <cmath>

#include "platform/backend/Socket.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "platform/net/Url.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"

namespace Server::Testing {

using nlohmann::json;
namespace ChatVoice = Platform::ChatVoice;

namespace {

// RFC 7636, Appendix B.
constexpr const char* kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr const char* kChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
constexpr const char* kRedirect = "aerorig://chatvoice/authorized";
// The game's application, the client the service knows by default.
constexpr const char* kClient = "1290000000000000001";

Platform::Net::HttpHeaders JsonHeaders(const std::string& bearer = {}) {
  Platform::Net::HttpHeaders headers{{"Content-Type", "application/json"}};
  if (!bearer.empty()) headers.Set("Authorization", "Bearer " + bearer);
  return headers;
}

// A player as the chat-and-voice service sees them, asked by hand as a hostile client would.
struct VoiceUser {
  Guest guest;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::string token;
};

// Another provisional token for the same player.
VoiceUser Provisional(TestBackend& backend, VoiceUser user) {
  auto answer = backend.Raw("POST", "/chatvoice/v1/oauth2/token/provisional",
                            json{{"client_id", kClient}, {"external_auth_type", "OIDC"}, {"external_auth_token", user.guest.idToken}}.dump(),
                            JsonHeaders());
  EXPECT_EQ(answer.status, 200) << answer.body;
  user.token = json::parse(answer.body).at("access_token").get<std::string>();
  return user;
}

VoiceUser Provisional(TestBackend& backend) {
  VoiceUser user{backend.SignInIdentity(), nullptr, {}};
  user.session = backend.SignIn(user.guest);
  auto answer = backend.Raw("POST", "/chatvoice/v1/oauth2/token/provisional",
                            json{{"client_id", kClient}, {"external_auth_type", "OIDC"}, {"external_auth_token", user.guest.idToken}}.dump(),
                            JsonHeaders());
  EXPECT_EQ(answer.status, 200) << answer.body;
  user.token = json::parse(answer.body).at("access_token").get<std::string>();
  return user;
}

Platform::Net::HttpResponse Authorize(TestBackend& backend, const std::string& bearer, const std::string& challenge,
                                      const std::string& method = "S256", json changes = json::object()) {
  json request{{"client_id", kClient},  {"response_type", "code"},   {"code_challenge", challenge},
               {"code_challenge_method", method}, {"redirect_uri", kRedirect}, {"scope", "openid sdk.social_layer"}};
  request.update(changes);
  return backend.Raw("POST", "/chatvoice/v1/oauth2/authorize", request.dump(), JsonHeaders(bearer));
}

// A token request of the game's client, unless the form names another.
Platform::Net::HttpResponse Grant(TestBackend& backend, Platform::Net::QueryParameters form) {
  if (std::none_of(form.begin(), form.end(), [](const auto& field) { return field.first == "client_id"; }))
    form.push_back({"client_id", kClient});
  return backend.Raw("POST", "/chatvoice/v1/oauth2/token", Platform::Net::BuildQuery(form),
                     {{"Content-Type", "application/x-www-form-urlencoded"}});
}

std::string CodeOf(const Platform::Net::HttpResponse& authorized) {
  EXPECT_EQ(authorized.status, 200) << authorized.body;
  return json::parse(authorized.body).value("code", "");
}

// A full token set: the code of an authorisation exchanged with the verifier.
json Linked(TestBackend& backend, const VoiceUser& user) {
  auto exchanged = Grant(backend, {{"grant_type", "authorization_code"}, {"code", CodeOf(Authorize(backend, user.token, kChallenge))},
                                   {"code_verifier", kVerifier}, {"redirect_uri", kRedirect}});
  EXPECT_EQ(exchanged.status, 200) << exchanged.body;
  return json::parse(exchanged.body);
}

int MeStatus(TestBackend& backend, const std::string& token) {
  return backend.Raw("GET", "/chatvoice/v1/users/@me", {}, JsonHeaders(token)).status;
}

Platform::Net::HttpResponse JoinLobby(TestBackend& backend, const std::string& bearer, const std::string& secret,
                                      json memberMetadata = json::object()) {
  return backend.Raw("PUT", "/chatvoice/v1/lobbies",
                     json{{"secret", secret}, {"metadata", json::object()}, {"member_metadata", memberMetadata}}.dump(),
                     JsonHeaders(bearer));
}

std::shared_ptr<Platform::Backend::ISocket> PartySocket(TestBackend& backend, const VoiceUser& user) {
  auto socket = backend.client->NewSocket(false);
  socket->ConnectAsync(user.session, true, 5, "en").Result();
  return socket;
}

}  // namespace

namespace {

// A gateway socket driven by hand: what it receives, as text.
struct RawGateway final : Platform::Net::IWebSocketListener {
  void OnText(std::string text) override {
    std::lock_guard lock(mutex);
    frames.push_back(json::parse(text));
  }
  void OnClosed(int, std::string) override { closed = true; }
  bool WaitForClose() {
    for (int i = 0; i < 400 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return closed;
  }
  std::atomic<bool> closed{false};
  std::vector<json> Frames() {
    std::lock_guard lock(mutex);
    return frames;
  }
  std::optional<json> WaitFor(const std::string& op, std::size_t nth = 0, int tries = 400) {
    for (int i = 0; i < tries; ++i) {
      std::size_t seen = 0;
      for (const json& frame : Frames())
        if (frame.value("op", "") == op && seen++ == nth) return frame;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }
  std::mutex mutex;
  std::vector<json> frames;
  std::shared_ptr<Platform::Net::IWebSocket> socket;
};

std::shared_ptr<RawGateway> OpenGateway(TestBackend& backend, const std::string& token) {
  auto gateway = std::make_shared<RawGateway>();
  Platform::Net::HttpRequest upgrade;
  upgrade.url = "ws://127.0.0.1:7350/chatvoice/v1/gateway";
  upgrade.headers.Set("Authorization", "Bearer " + token);
  gateway->socket = backend.transport->ConnectAsync(upgrade, gateway).Result();
  gateway->socket->SendText(json{{"op", "identify"}, {"cid", "hello"}}.dump());
  return gateway;
}

}  // namespace

TEST(ChatVoiceService, AnAuthorisationCodeGoesOnlyToTheHolderOfTheVerifierAndOnlyOnce) {
  TestBackend backend;
  VoiceUser user = Provisional(backend);

  // A plain challenge is the verifier itself and is refused; so is a caller who is not signed in.
  EXPECT_EQ(Authorize(backend, user.token, kVerifier, "plain").status, 400);
  EXPECT_EQ(Authorize(backend, "not-a-token", kChallenge).status, 401);

  auto authorized = Authorize(backend, user.token, kChallenge);
  ASSERT_EQ(authorized.status, 200) << authorized.body;
  const std::string code = json::parse(authorized.body).at("code").get<std::string>();
  const Platform::Net::QueryParameters good{
      {"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", kVerifier}, {"redirect_uri", kRedirect}};
  auto exchanged = Grant(backend, good);
  ASSERT_EQ(exchanged.status, 200) << exchanged.body;
  const json tokens = json::parse(exchanged.body);
  EXPECT_EQ(tokens.at("token_type"), "Bearer");
  EXPECT_FALSE(tokens.at("refresh_token").get<std::string>().empty());
  EXPECT_EQ(exchanged.headers.Get("Cache-Control").value_or(""), "no-store");
  EXPECT_EQ(json::parse(Grant(backend, good).body).at("error"), "invalid_grant") << "a code is used once";

  // A code taken on the way is of no use without the verifier, and a wrong try spends it.
  const std::string other = json::parse(Authorize(backend, user.token, kChallenge).body).at("code").get<std::string>();
  struct Case {
    const char* what;
    Platform::Net::QueryParameters form;
  };
  const std::string wrongVerifier(43, 'a');
  for (const Case& c : {Case{"wrong verifier", {{"grant_type", "authorization_code"}, {"code", other},
                                                {"code_verifier", wrongVerifier}, {"redirect_uri", kRedirect}}},
                        Case{"after a wrong try", {{"grant_type", "authorization_code"}, {"code", other},
                                                   {"code_verifier", kVerifier}, {"redirect_uri", kRedirect}}}}) {
    auto refused = Grant(backend, c.form);
    EXPECT_EQ(refused.status, 400) << c.what;
    EXPECT_EQ(json::parse(refused.body).at("error"), "invalid_grant") << c.what;
  }
  const std::string third = json::parse(Authorize(backend, user.token, kChallenge).body).at("code").get<std::string>();
  EXPECT_EQ(Grant(backend, {{"grant_type", "authorization_code"}, {"code", third}, {"code_verifier", kVerifier},
                            {"redirect_uri", "https://elsewhere.example/cb"}})
                .status,
            400)
      << "the code goes back only where it was asked for";

  // The full token names the same user as the provisional one.
  auto me = backend.Raw("GET", "/chatvoice/v1/users/@me", {}, JsonHeaders(tokens.at("access_token").get<std::string>()));
  auto provisionalMe = backend.Raw("GET", "/chatvoice/v1/users/@me", {}, JsonHeaders(user.token));
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(json::parse(me.body).at("id"), json::parse(provisionalMe.body).at("id"));
}

TEST(ChatVoiceService, RefreshTokensAreUsedOnceAndExpiredTokensAreRefused) {
  TestBackend backend;
  VoiceUser user = Provisional(backend);
  const std::string code = json::parse(Authorize(backend, user.token, kChallenge).body).at("code").get<std::string>();
  const json tokens = json::parse(
      Grant(backend, {{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", kVerifier}, {"redirect_uri", kRedirect}})
          .body);
  const std::string refresh = tokens.at("refresh_token").get<std::string>();
  auto renewed = Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", refresh}});
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  EXPECT_NE(json::parse(renewed.body).at("refresh_token"), refresh);
  EXPECT_EQ(Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", refresh}}).status, 400);
  EXPECT_EQ(Grant(backend, {{"grant_type", "password"}}).status, 400);

  // Tokens that have run out open nothing.
  backend.server->ChatVoice().SetTokenLifetimes(-1, -1);
  const json stale = Linked(backend, user);
  EXPECT_EQ(backend.Raw("GET", "/chatvoice/v1/users/@me", {}, JsonHeaders(stale.at("access_token").get<std::string>())).status, 401);
  EXPECT_EQ(JoinLobby(backend, stale.at("access_token").get<std::string>(), "any").status, 401);

  // A provisional token needs an ID token this back-end's identity service issued.
  auto forged = backend.Raw("POST", "/chatvoice/v1/oauth2/token/provisional",
                            json{{"external_auth_type", "OIDC"}, {"external_auth_token", "eyJhbGciOiJub25lIn0.e30."}}.dump(),
                            JsonHeaders());
  EXPECT_EQ(forged.status, 401);
}

// Only the registered client gets a code, only for its registered address and the scopes the
// service has, and only that client can spend the code.
TEST(ChatVoiceService, ACodeGoesOnlyToARegisteredClientAtItsRegisteredAddress) {
  TestBackend backend;
  VoiceUser user = Provisional(backend);
  struct Case {
    const char* what;
    json changes;
    int status;
    const char* error;
  };
  const Case refused[] = {
      {"an unknown client", {{"client_id", "4242"}}, 401, "invalid_client"},
      {"no client", {{"client_id", ""}}, 401, "invalid_client"},
      {"another address", {{"redirect_uri", "https://evil.example/cb"}}, 400, "invalid_request"},
      {"the address with more on it", {{"redirect_uri", std::string(kRedirect) + "/x"}}, 400, "invalid_request"},
      {"a scope the service does not have", {{"scope", "openid admin"}}, 400, "invalid_scope"},
  };
  for (const Case& c : refused) {
    auto answer = Authorize(backend, user.token, kChallenge, "S256", c.changes);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    EXPECT_EQ(json::parse(answer.body).value("error", ""), c.error) << c.what;
  }

  // The scopes granted are those asked for, each once.
  const std::string code = CodeOf(Authorize(backend, user.token, kChallenge, "S256", {{"scope", "openid openid"}}));
  auto elsewhere = Grant(backend, {{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", kVerifier},
                                   {"redirect_uri", kRedirect}, {"client_id", "4242"}});
  EXPECT_EQ(elsewhere.status, 400) << "another client cannot spend the code";
  const std::string again = CodeOf(Authorize(backend, user.token, kChallenge, "S256", {{"scope", "openid openid"}}));
  auto exchanged = Grant(backend, {{"grant_type", "authorization_code"}, {"code", again}, {"code_verifier", kVerifier},
                                   {"redirect_uri", kRedirect}});
  ASSERT_EQ(exchanged.status, 200) << exchanged.body;
  EXPECT_EQ(json::parse(exchanged.body).at("scope"), "openid");
  auto refreshed = Grant(backend, {{"grant_type", "refresh_token"},
                                   {"refresh_token", json::parse(exchanged.body).at("refresh_token").get<std::string>()}});
  EXPECT_EQ(json::parse(refreshed.body).at("scope"), "openid") << "a refresh keeps the grant's scopes";

  // A provisional token is for a registered client too.
  auto provisional = backend.Raw("POST", "/chatvoice/v1/oauth2/token/provisional",
                                 json{{"client_id", "4242"}, {"external_auth_type", "OIDC"}, {"external_auth_token", user.guest.idToken}}.dump(),
                                 JsonHeaders());
  EXPECT_EQ(provisional.status, 401);
}

// A refresh token taken and used by someone else shows when the other holder uses it too:
// whichever of them comes second, the whole grant ends, access tokens and all.
TEST(ChatVoiceService, ARefreshTokenUsedTwiceEndsItsWholeGrant) {
  TestBackend backend;
  VoiceUser user = Provisional(backend);
  const json first = Linked(backend, user);
  const std::string stolen = first.at("refresh_token");
  auto renewed = Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", stolen}});
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  const json second = json::parse(renewed.body);
  EXPECT_EQ(MeStatus(backend, second.at("access_token")), 200);

  auto replayed = Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", stolen}});
  EXPECT_EQ(replayed.status, 400);
  EXPECT_EQ(Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", second.at("refresh_token")}}).status, 400)
      << "the newest refresh token of the grant is dead too";
  EXPECT_EQ(MeStatus(backend, first.at("access_token")), 401);
  EXPECT_EQ(MeStatus(backend, second.at("access_token")), 401);
  EXPECT_EQ(MeStatus(backend, user.token), 200) << "what another grant gave still works";
  EXPECT_EQ(MeStatus(backend, Linked(backend, user).at("access_token")), 200) << "linking again starts a new grant";
}

TEST(ChatVoiceService, ARefreshTokenRunsOut) {
  TestBackend backend;
  VoiceUser user = Provisional(backend);
  backend.server->ChatVoice().SetTokenLifetimes(3600, 3600, -1);
  const json tokens = Linked(backend, user);
  auto refused = Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", tokens.at("refresh_token")}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(json::parse(refused.body).at("error"), "invalid_grant");
}

// Deleting the identity, or the game account made for it, ends the player's voice user: its
// tokens, its lobbies, its calls and its gateway.
TEST(ChatVoiceService, AnAccountsDeletionEndsItsVoiceTokensLobbiesAndGateway) {
  for (const bool identity : {true, false}) {
    SCOPED_TRACE(identity ? "the identity deleted" : "the game account deleted");
    TestBackend backend;
    VoiceUser user = Provisional(backend), other = Provisional(backend);
    const json tokens = Linked(backend, user);
    const std::string access = tokens.at("access_token");
    const std::string lobby = json::parse(JoinLobby(backend, access, "room").body).at("id");
    ASSERT_EQ(JoinLobby(backend, other.token, "room").status, 200);
    auto gateway = OpenGateway(backend, access);
    ASSERT_TRUE(gateway->WaitFor("ready"));
    gateway->socket->SendText(json{{"op", "call_join"}, {"lobby_id", lobby}}.dump());
    ASSERT_TRUE(gateway->WaitFor("call_joined"));
    ASSERT_EQ(backend.server->ChatVoice().CallParticipants(std::stoull(lobby)).size(), 1u);

    if (identity)
      user.guest.identity->CurrentUser()->DeleteAsync().Result();
    else
      backend.client->DeleteAccountAsync(user.session).Result();

    EXPECT_EQ(MeStatus(backend, access), 401);
    EXPECT_EQ(MeStatus(backend, user.token), 401) << "the provisional token too";
    EXPECT_EQ(Grant(backend, {{"grant_type", "refresh_token"}, {"refresh_token", tokens.at("refresh_token")}}).status, 400);
    EXPECT_EQ(backend.server->ChatVoice().LobbyMembers(std::stoull(lobby)).size(), 1u);
    EXPECT_TRUE(backend.server->ChatVoice().CallParticipants(std::stoull(lobby)).empty());
    EXPECT_TRUE(gateway->WaitForClose()) << "the gateway closes";
    EXPECT_EQ(MeStatus(backend, other.token), 200);
    backend.SettleSockets([] {});
  }
}

// One player cannot make the service hold more and more for them: the oldest of their codes
// and tokens give way, their lobbies are few, and a lobby's metadata does not grow with each
// join.
TEST(ChatVoiceService, WhatOnePlayerHoldsOfTheServiceIsBounded) {
  TestBackend backend;
  VoiceUser user = Provisional(backend), other = Provisional(backend);

  std::vector<std::string> codes;
  for (std::size_t i = 0; i <= ChatVoiceTokens::kMaxCodesPerUser; ++i) codes.push_back(CodeOf(Authorize(backend, user.token, kChallenge)));
  const auto exchange = [&](const std::string& code) {
    return Grant(backend, {{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", kVerifier}, {"redirect_uri", kRedirect}})
        .status;
  };
  EXPECT_EQ(exchange(codes.front()), 400) << "the oldest code gave way";
  EXPECT_EQ(exchange(codes.back()), 200);

  // A code nobody came back for is forgotten once it runs out, whoever asks next.
  auto& oauth = backend.server->ChatVoice().Tokens();
  oauth.SetCodeLifetime(-1);
  CodeOf(Authorize(backend, other.token, kChallenge));
  oauth.SetCodeLifetime(120);
  const std::size_t waiting = oauth.PendingCodes();
  CodeOf(Authorize(backend, user.token, kChallenge));
  EXPECT_EQ(oauth.PendingCodes(), waiting) << "one came, the other's ran out and went";

  std::vector<std::string> tokens{user.token};
  for (std::size_t i = 0; i < ChatVoiceTokens::kMaxTokensPerUser; ++i) tokens.push_back(Provisional(backend, user).token);
  EXPECT_EQ(MeStatus(backend, tokens.front()), 401) << "the oldest token gave way";
  EXPECT_EQ(MeStatus(backend, tokens.back()), 200);
  const std::string token = tokens.back();

  for (int i = 0; i < 8; ++i) ASSERT_EQ(JoinLobby(backend, token, "room-" + std::to_string(i)).status, 200) << i;
  EXPECT_EQ(JoinLobby(backend, token, "room-8").status, 429);
  EXPECT_EQ(JoinLobby(backend, token, "room-3").status, 200) << "a lobby the player is in takes them again";
  const std::string first = json::parse(JoinLobby(backend, token, "room-0").body).at("id");
  ASSERT_EQ(backend.Raw("DELETE", "/chatvoice/v1/lobbies/" + first + "/members/@me", {}, JsonHeaders(token)).status, 204);
  EXPECT_EQ(JoinLobby(backend, token, "room-8").status, 200) << "one left, one joined";

  const auto keys = [](const char* prefix) {
    json metadata = json::object();
    for (int i = 0; i < 25; ++i) metadata[prefix + std::to_string(i)] = "v";
    return metadata;
  };
  const auto join = [&](const std::string& bearer, const json& metadata) {
    return backend.Raw("PUT", "/chatvoice/v1/lobbies",
                       json{{"secret", "crowded"}, {"metadata", metadata}, {"member_metadata", json::object()}}.dump(), JsonHeaders(bearer));
  };
  VoiceUser third = Provisional(backend);
  ASSERT_EQ(join(other.token, keys("a")).status, 200);
  EXPECT_EQ(join(third.token, keys("b")).status, 400);
  auto kept = join(third.token, keys("a"));
  ASSERT_EQ(kept.status, 200) << "the same keys again are no more";
  EXPECT_EQ(json::parse(kept.body).at("metadata").size(), 25u);
}

// A lobby's number says nothing about the others, and a stranger cannot tell by leaving one
// whether it exists.
TEST(ChatVoiceService, ALobbysNumberAndItsRefusalsTellNothing) {
  TestBackend backend;
  VoiceUser user = Provisional(backend), stranger = Provisional(backend);
  const std::uint64_t a = std::stoull(json::parse(JoinLobby(backend, user.token, "one").body).at("id").get<std::string>());
  const std::uint64_t b = std::stoull(json::parse(JoinLobby(backend, user.token, "two").body).at("id").get<std::string>());
  EXPECT_GT(a > b ? a - b : b - a, 1000u) << "not one after the other";
  const auto leave = [&](std::uint64_t id) {
    return backend.Raw("DELETE", "/chatvoice/v1/lobbies/" + std::to_string(id) + "/members/@me", {}, JsonHeaders(stranger.token));
  };
  auto existing = leave(a), missing = leave(a + 1);
  EXPECT_EQ(existing.status, 404);
  EXPECT_EQ(existing.status, missing.status);
  EXPECT_EQ(existing.body, missing.body);
}

TEST(ChatVoiceService, OnlyThePartysMembersEnterItsLobbyAndUnderTheirOwnAccount) {
  TestBackend backend;
  VoiceUser leader = Provisional(backend);
  VoiceUser member = Provisional(backend);
  VoiceUser outsider = Provisional(backend);
  auto leaderSocket = PartySocket(backend, leader);
  auto memberSocket = PartySocket(backend, member);
  auto party = leaderSocket->CreatePartyAsync(true, 4).Result();
  memberSocket->JoinPartyAsync(party.party_id).Result();
  for (int i = 0; i < 400 && backend.server->Context().Realtime().PartyMembers(party.party_id)->size() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(backend.server->Context().Realtime().PartyMembers(party.party_id)->size(), 2u);

  // The party's key is its id and a part only the members were told; an outsider who knows
  // the public id, or even the whole key, is not let in.
  const std::string secret = party.party_id + "/" + RandomHex(24);
  for (const std::string& guess : {party.party_id, party.party_id + "/guess", secret}) {
    auto refused = JoinLobby(backend, outsider.token, guess, {{"tessarineUserId", outsider.guest.accountId}});
    EXPECT_EQ(refused.status, 403) << guess << ": " << refused.body;
  }

  // A member who claims another account is in under their own.
  auto joined = JoinLobby(backend, member.token, secret, {{"tessarineUserId", leader.guest.accountId}});
  ASSERT_EQ(joined.status, 200) << joined.body;
  const json lobby = json::parse(joined.body);
  ASSERT_EQ(lobby.at("members").size(), 1u);
  EXPECT_EQ(lobby["members"][0]["metadata"]["tessarineUserId"], member.guest.accountId);
  auto leaderJoined = JoinLobby(backend, leader.token, secret);
  ASSERT_EQ(leaderJoined.status, 200);
  EXPECT_EQ(json::parse(leaderJoined.body).at("members").size(), 2u);
  EXPECT_EQ(json::parse(leaderJoined.body)["members"][1]["metadata"]["tessarineUserId"], leader.guest.accountId);

  // Outside a party's lobby a claim of someone else's account is refused outright.
  EXPECT_EQ(JoinLobby(backend, outsider.token, "a-private-room", {{"tessarineUserId", leader.guest.accountId}}).status, 403);
  EXPECT_EQ(JoinLobby(backend, outsider.token, "a-private-room", {{"tessarineUserId", outsider.guest.accountId}}).status, 200);
  // Nor does the outsider read the party's lobby by its number.
  EXPECT_EQ(backend.Raw("GET", "/chatvoice/v1/lobbies/" + lobby.at("id").get<std::string>(), {}, JsonHeaders(outsider.token)).status,
            404);
  memberSocket->CloseAsync().Result();
  leaderSocket->CloseAsync().Result();
}

TEST(ChatVoiceService, TheGatewayRelaysOnlyMembersFramesAndUnderTheSendersOwnId) {
  TestBackend backend;
  VoiceUser a = Provisional(backend);
  VoiceUser b = Provisional(backend);
  VoiceUser outsider = Provisional(backend);
  try {
    OpenGateway(backend, "not-a-token");
    FAIL() << "a gateway opened without a token";
  } catch (const Platform::Net::WebSocketUpgradeException& e) {
    EXPECT_EQ(e.Status(), 401);
  }
  const std::string lobbyId = json::parse(JoinLobby(backend, a.token, "room").body).at("id").get<std::string>();
  ASSERT_EQ(JoinLobby(backend, b.token, "room").status, 200);
  auto ga = OpenGateway(backend, a.token);
  auto gb = OpenGateway(backend, b.token);
  auto go = OpenGateway(backend, outsider.token);
  for (auto* g : {ga.get(), gb.get(), go.get()}) ASSERT_TRUE(g->WaitFor("ready"));
  const std::string aId = ga->WaitFor("ready")->at("user").at("id").get<std::string>();

  // Only a lobby's members join its call; an outsider's frames go nowhere.
  // The answer to a request goes to its sender alone, with the request's "cid" if it had one.
  EXPECT_EQ(ga->WaitFor("ready")->value("cid", ""), "hello");
  go->socket->SendText(json{{"op", "call_join"}, {"cid", "j1"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(go->WaitFor("call_refused"));
  EXPECT_EQ(go->WaitFor("call_refused")->value("cid", ""), "j1");
  ga->socket->SendText(json{{"op", "call_join"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(ga->WaitFor("call_joined"));
  gb->socket->SendText(json{{"op", "call_join"}, {"cid", "j2"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(gb->WaitFor("call_joined"));
  EXPECT_EQ(gb->WaitFor("call_joined")->value("cid", ""), "j2");
  EXPECT_FALSE(ga->WaitFor("call_joined")->contains("cid"));
  const auto bJoined = ga->WaitFor("participant");
  ASSERT_TRUE(bJoined);
  EXPECT_FALSE(bJoined->contains("cid")) << "others' news carries no one's cid";
  go->socket->SendText(json{{"op", "voice"}, {"lobby_id", lobbyId}, {"seq", 1}, {"data", "AAAA"}}.dump());
  // a claims to be the outsider; b hears a.
  ga->socket->SendText(json{{"op", "voice"}, {"lobby_id", lobbyId}, {"user_id", "1"}, {"seq", 2}, {"data", "AQID"}}.dump());
  auto heard = gb->WaitFor("voice");
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->at("user_id"), aId);
  EXPECT_EQ(heard->at("seq"), 2);
  EXPECT_EQ(heard->at("data"), "AQID");
  // Whatever else was sent would have come with or before a's frame.
  backend.SettleIo();
  EXPECT_FALSE(gb->WaitFor("voice", 1, 20)) << "nothing else came";
  EXPECT_FALSE(ga->WaitFor("voice", 0, 20)) << "a speaker does not hear itself";
  for (auto* g : {ga.get(), gb.get(), go.get()}) g->socket->Close();
  backend.SettleSockets([] {});
}

// A heartbeat is answered, with its cid, only once what the gateway sent before it is served:
// the call is left before its acknowledgement comes, whatever the sockets' threads do.
TEST(ChatVoiceService, TheGatewaysHeartbeatIsAnsweredAfterWhatCameBeforeIt) {
  TestBackend backend;
  VoiceUser a = Provisional(backend);
  const std::string lobbyId = json::parse(JoinLobby(backend, a.token, "room").body).at("id").get<std::string>();
  auto gateway = OpenGateway(backend, a.token);
  ASSERT_TRUE(gateway->WaitFor("ready"));
  gateway->socket->SendText(json{{"op", "call_join"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(gateway->WaitFor("call_joined"));
  auto& voice = backend.server->ChatVoice();
  for (int round = 0; round < 20; ++round) {
    const std::string cid = "beat-" + std::to_string(round);
    const bool leave = round % 2 == 0;
    gateway->socket->SendText(json{{"op", leave ? "call_leave" : "call_join"}, {"lobby_id", lobbyId}}.dump());
    gateway->socket->SendText(json{{"op", "heartbeat"}, {"cid", cid}}.dump());
    const auto ack = gateway->WaitFor("heartbeat_ack", static_cast<std::size_t>(round));
    ASSERT_TRUE(ack) << round;
    EXPECT_EQ(ack->value("cid", ""), cid);
    EXPECT_EQ(voice.CallParticipants(std::stoull(lobbyId)).size(), leave ? 0u : 1u) << round;
  }
  gateway->socket->Close();
  backend.SettleSockets([] {});
}

// Voice follows the party: a member the leader removes, and one whose connection goes, is out
// of the party's lobby and call at once and cannot come back into the call with what it knew.
TEST(ChatVoiceService, AMemberThePartyLosesLeavesItsLobbyAndCallAndCannotRejoinThem) {
  TestBackend backend;
  VoiceUser leader = Provisional(backend), removed = Provisional(backend), dropped = Provisional(backend);
  auto leaderSocket = PartySocket(backend, leader);
  auto removedSocket = PartySocket(backend, removed);
  auto droppedSocket = PartySocket(backend, dropped);
  auto party = leaderSocket->CreatePartyAsync(true, 4).Result();
  removedSocket->JoinPartyAsync(party.party_id).Result();
  droppedSocket->JoinPartyAsync(party.party_id).Result();
  auto& hub = backend.server->Context().Realtime();
  for (int i = 0; i < 400 && hub.PartyMembers(party.party_id)->size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(hub.PartyMembers(party.party_id)->size(), 3u);

  const std::string secret = party.party_id + "/" + RandomHex(24);
  std::string lobbyId;
  for (const VoiceUser* user : {&leader, &removed, &dropped}) {
    auto joined = JoinLobby(backend, user->token, secret);
    ASSERT_EQ(joined.status, 200) << joined.body;
    lobbyId = json::parse(joined.body).at("id").get<std::string>();
  }
  auto gl = OpenGateway(backend, leader.token), gr = OpenGateway(backend, removed.token), gd = OpenGateway(backend, dropped.token);
  for (auto* g : {gl.get(), gr.get(), gd.get()}) {
    ASSERT_TRUE(g->WaitFor("ready"));
    g->socket->SendText(json{{"op", "call_join"}, {"lobby_id", lobbyId}}.dump());
    ASSERT_TRUE(g->WaitFor("call_joined"));
  }
  auto& voice = backend.server->ChatVoice();
  const std::uint64_t id = std::stoull(lobbyId);
  ASSERT_EQ(voice.CallParticipants(id).size(), 3u);
  const std::string removedVoiceId = gr->WaitFor("ready")->at("user").at("id").get<std::string>();

  // The removed member's presence, as the party holds it.
  Platform::Backend::UserPresence target;
  target.user_id = removed.session->UserId();
  for (const auto& known : hub.SocketsOf(removed.session->UserId())) target.session_id = known.sessionId;
  target.username = removed.session->Username();
  leaderSocket->RemovePartyMemberAsync(party.party_id, target).Result();
  for (int i = 0; i < 400 && voice.LobbyMembers(id).size() > 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(voice.LobbyMembers(id).size(), 2u);
  EXPECT_EQ(voice.CallParticipants(id).size(), 2u);
  // It hears that it is out, and the others that it left the call.
  auto told = gr->WaitFor("lobby_member");
  ASSERT_TRUE(told);
  EXPECT_EQ(told->at("user_id"), removedVoiceId);
  EXPECT_FALSE(told->at("joined").get<bool>());
  ASSERT_TRUE(gl->WaitFor("participant", 2));  // the two joins, then the removal
  // What it knew lets it back neither into the call nor into the lobby.
  gr->socket->SendText(json{{"op", "call_join"}, {"cid", "again"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(gr->WaitFor("call_refused"));
  EXPECT_EQ(JoinLobby(backend, removed.token, secret).status, 403);
  EXPECT_EQ(voice.CallParticipants(id).size(), 2u);

  // A member whose connection goes is out of both too.
  droppedSocket->CloseAsync().Result();
  for (int i = 0; i < 400 && voice.LobbyMembers(id).size() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(voice.LobbyMembers(id).size(), 1u);
  EXPECT_EQ(voice.CallParticipants(id).size(), 1u);
  gd->socket->SendText(json{{"op", "call_join"}, {"lobby_id", lobbyId}}.dump());
  ASSERT_TRUE(gd->WaitFor("call_refused"));

  for (auto* g : {gl.get(), gr.get(), gd.get()}) g->socket->Close();
  removedSocket->CloseAsync().Result();
  leaderSocket->CloseAsync().Result();
  backend.SettleSockets([] {});
}

// Two devices' clients over the in-process transport: tokens, lobby, call and voice all go
// through the embedded back-end.
class ChatVoiceOverTheWire : public ::testing::Test {
 protected:
  struct Device {
    std::shared_ptr<ChatVoice::ChatVoiceClient> client;
    std::shared_ptr<ChatVoice::Call> call;
    std::uint64_t user = 0;
    std::vector<float> sent;
    std::map<std::uint64_t, std::vector<float>> heard;
    std::map<std::uint64_t, bool> speaking;
  };

  ChatVoiceOverTheWire() : m_scope(&queue) {}
  ~ChatVoiceOverTheWire() override {
    for (auto& device : devices) device->client->Disconnect();
    devices.clear();
    backend.SettleSockets([this] { queue.Drain(); });
  }

  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
      if (done()) return true;
      if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }

  Device& Join(const std::string& secret) {
    auto& device = *devices.emplace_back(std::make_unique<Device>());
    // The sign-in blocks on tasks that would come back to this, the main, thread.
    Guest guest = std::async(std::launch::async, [this] { return backend.SignInIdentity(); }).get();
    device.client = ChatVoice::ChatVoiceClient::Create(cloud, ChatVoice::AudioSystem::Game);
    std::string token;
    device.client->GetProvisionalToken(std::stoull(kClient), ChatVoice::ExternalAuthType::OIDC, guest.idToken,
                                       [&](const ChatVoice::ClientResult&, const ChatVoice::TokenAnswer& answer) { token = answer.accessToken; });
    EXPECT_TRUE(Pump([&] { return !token.empty(); }));
    bool updated = false;
    device.client->UpdateToken(ChatVoice::AuthorizationTokenType::Bearer, token, [&](const ChatVoice::ClientResult& r) { updated = r.successful; });
    EXPECT_TRUE(Pump([&] { return updated; }));
    device.client->Connect();
    EXPECT_TRUE(Pump([&] { return device.client->GetStatus() == ChatVoice::ClientStatus::Ready; }));
    std::uint64_t lobby = 0;
    device.client->CreateOrJoinLobbyWithMetadata(secret, {}, {}, [&](const ChatVoice::ClientResult&, std::uint64_t id) { lobby = id; });
    EXPECT_TRUE(Pump([&] { return lobby != 0; }));
    device.user = device.client->GetCurrentUser()->id;
    device.call = device.client->StartCall(lobby);
    EXPECT_TRUE(Pump([&] { return device.call->GetStatus() == ChatVoice::CallStatus::Connected; }));
    device.call->SetAudioMode(ChatVoice::AudioModeType::VAD);
    device.call->SetSpeakingStatusChangedCallback([&device](std::uint64_t user, bool speaking) { device.speaking[user] = speaking; });
    device.client->SetVoiceTap([&device](std::uint64_t lobbyId, std::uint64_t user, std::span<const float> pcm) {
      auto& into = lobbyId == 0 ? device.sent : device.heard[user];
      into.insert(into.end(), pcm.begin(), pcm.end());
    });
    return device;
  }

  // Each 20 ms of sound, with the relayed frames given time to arrive before the next.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      for (auto& device : devices) device->client->AdvanceAudio(ChatVoice::Audio::kFrameSeconds);
      // A frame crosses the transport's thread twice: to the server's call, then on to the others.
      backend.SettleIo();
      backend.SettleIo();
      queue.Drain();
    }
  }

  TestBackend backend;
  Platform::MainThreadQueue queue;
  Platform::SynchronizationContextScope m_scope;
  std::shared_ptr<ChatVoice::ChatVoiceCloud> cloud = std::make_shared<ChatVoice::ChatVoiceCloud>(
      ChatVoice::RemoteService{"http://127.0.0.1:7350", backend.transport, backend.transport});
  std::vector<std::unique_ptr<Device>> devices;
};

TEST_F(ChatVoiceOverTheWire, EachDeviceHearsTheOtherThroughTheServersCall) {
  Device& a = Join("room-1");
  Device& b = Join("room-1");
  ASSERT_TRUE(Pump([&] { return a.call->GetParticipants().size() == 2 && b.call->GetParticipants().size() == 2; }));
  EXPECT_EQ(backend.server->ChatVoice().CallParticipants(a.call->GetChannelId()).size(), 2u);

  a.client->Speak(true);
  Run(30);
  EXPECT_TRUE(b.speaking[a.user]) << "the other side hears speech";
  a.client->Speak(false);
  for (int frame = 0; frame < 50 && b.speaking[a.user]; ++frame) Run(1);
  EXPECT_FALSE(b.speaking[a.user]) << "speaking ended with the speech";
  const auto& heard = b.heard[a.user];
  ASSERT_GE(heard.size(), 30u * ChatVoice::Audio::kFrameSamples);
  double energy = 0.0;
  for (std::size_t i = 5 * ChatVoice::Audio::kFrameSamples; i < 25 * ChatVoice::Audio::kFrameSamples; ++i) energy += heard[i] * heard[i];
  EXPECT_GT(energy, 1.0) << "the speech came through the server";
  EXPECT_EQ(b.client->LostVoiceFrames(a.call->GetChannelId(), a.user), 0u);

  // Deafened, a speaker sends nothing, and the other side sees the state change.
  a.client->SetSelfDeafAll(true);
  ASSERT_TRUE(Pump([&] {
    auto state = b.call->GetVoiceStateHandle(a.user);
    return state && state->selfDeaf;
  }));
  b.heard.clear();
  a.client->Speak(true);
  Run(20);
  double deafEnergy = 0.0;
  for (float sample : b.heard[a.user]) deafEnergy += sample * sample;
  EXPECT_LT(deafEnergy, 1e-3);

  // One leaves: the other sees the participant go.
  a.client->Disconnect();
  ASSERT_TRUE(Pump([&] { return b.call->GetParticipants().size() == 1; }));
}

}  // namespace Server::Testing
