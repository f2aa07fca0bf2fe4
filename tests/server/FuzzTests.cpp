// Seeded random fuzzing of every parser that reads outside input: request bodies of each
// REST surface, socket envelopes both ways, web tokens and base64. Each case starts from a
// valid seed and mutates it; the parser must answer with the protocol's error, never crash,
// hang or leak (the sanitizers watch). AERORIG_FUZZ_SECONDS runs each for that long instead
// of the quick default, for the long runs before a release.

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "TestBackend.hpp"
#include "platform/net/Base64.hpp"
#include "platform/net/Jwt.hpp"

namespace Server::Testing {

namespace {

using nlohmann::json;

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : m_random(seed) {}

  std::string Mutate(std::string text) {
    int edits = 1 + static_cast<int>(m_random() % 6);
    for (int i = 0; i < edits; ++i) {
      std::size_t at = text.empty() ? 0 : m_random() % (text.size() + 1);
      switch (m_random() % 7) {
        case 0: if (!text.empty() && at < text.size()) text[at] = static_cast<char>(m_random()); break;
        case 1: text.insert(at, 1, kTokens[m_random() % sizeof(kTokens)]); break;
        case 2: if (at < text.size()) text.erase(at, 1 + m_random() % 8); break;
        case 3: text.insert(at, kFragments[m_random() % std::size(kFragments)]); break;
        case 4: text = text.substr(0, at); break;
        case 5: if (!text.empty()) text.insert(at, text.substr(m_random() % text.size(), 16)); break;
        case 6: text.insert(at, std::string(1 + m_random() % 64, '[')); break;
      }
    }
    return text;
  }

  std::uint64_t Next() { return m_random(); }

 private:
  static constexpr char kTokens[] = "{}[]\":,\\ntf0-9.eE+\x00\xff\x80";
  static constexpr const char* kFragments[] = {"null", "true", "\"\\u0000\"", "1e999", "-0", "\"\\ud800\"",
                                               "{\"a\":", "[[[[", "\"cid\":\"1\"", "99999999999999999999",
                                               "\"party_id\":", "\"presence\":{}", "\"data\":\"=\""};
  std::mt19937_64 m_random;
};

// Runs `body` on mutated inputs for the quick count, or for AERORIG_FUZZ_SECONDS.
template <typename F>
void Fuzz(std::uint64_t seed, int quickRuns, F body) {
  Mutator mutator(seed);
  const char* seconds = std::getenv("AERORIG_FUZZ_SECONDS");
  if (!seconds) {
    for (int i = 0; i < quickRuns; ++i) body(mutator);
    return;
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
  long runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    body(mutator);
    ++runs;
  }
  std::printf("fuzz: %ld runs\n", runs);
}

// Waits (ten seconds at most) until what the hub sent `user` so far has reached the socket
// `recorder` listens to: a notification sent last comes after it. The fuzzed messages carry
// request numbers the client uses too, and an answer to one still on its way would be taken
// for the answer to the client's next call.
bool Delivered(TestBackend& backend, SocketRecorder& recorder, const std::string& user) {
  const std::string last = "fuzz-last-" + RandomHex(8);
  const json notification{{"id", last}, {"subject", "last"}, {"content", "{}"}, {"code", 0}, {"persistent", false}};
  backend.server->Context().Realtime().PushToUser(user, {{"notifications", {{"notifications", json::array({notification})}}}});
  for (int i = 0; i < 2000; ++i) {
    for (const auto& seen : recorder.Get(recorder.notifications))
      if (seen.id == last) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

TEST(Fuzz, RestBodiesGetTheProtocolsErrors) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  std::string bearer = "Bearer " + session->AuthToken();
  std::string basic = "Basic " + Platform::Net::Base64Encode("defaultkey:");
  struct Seed {
    const char* method;
    const char* target;
    std::string body;
    std::string authorization;
  };
  std::vector<Seed> seeds = {
      {"POST", "/v2/account/authenticate/custom?create=true", R"({"id":"abcdefgh","vars":{"firebase_token":"x.y.z"}})", basic},
      {"POST", "/v2/account/authenticate/email?create=false", R"({"email":"a@b.c","password":"p","vars":{}})", basic},
      {"POST", "/v2/account/session/refresh", R"({"token":"a.b.c","vars":{"k":"v"}})", basic},
      {"POST", "/v2/account/link/email", R"({"email":"a@b.c","password":"p"})", bearer},
      {"POST", "/v2/rpc/RPC_ID_ADD_DEVICE_TO_ACCOUNT", R"("{\"deviceId\":\"d\"}")", bearer},
      {"POST", "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID?unwrap", R"({"query_user_id":"u"})", bearer},
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"c","key":"k","value":"{}","permission_read":1}]})", bearer},
      {"POST", "/v2/storage", R"({"object_ids":[{"collection":"c","key":"k","user_id":""}]})", bearer},
      {"POST", "/v2/session/logout", R"({"token":"a","refresh_token":"b"})", bearer},
      {"POST", "/v1/authenticate", R"({"id":"abcdefgh","custom":{"k":"v"}})", basic},
      {"POST", "/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=local", R"({"token":"a.b.c"})", ""},
      {"POST", "/securetoken.googleapis.com/v1/token?key=local", "grant_type=refresh_token&refresh_token=x", ""},
      {"POST", "/demo-aerorig/us-central1/verifyEmailCode", R"({"data":{"email":"a@b.c","code":"1234"}})", ""},
      {"POST", "/demo-aerorig/us-central1/issueCustomToken", R"({"subscription_uuid":"abcdefgh","device_secret":"0123456789abcdef"})", ""},
      {"GET", "/v2/friend?limit=10&state=0&cursor=5", "", bearer},
  };
  Fuzz(1, 60, [&](Mutator& mutator) {
    const Seed& seed = seeds[mutator.Next() % seeds.size()];
    Platform::Net::HttpRequest request;
    request.method = seed.method;
    request.url = mutator.Next() % 4 == 0 ? mutator.Mutate(seed.target) : seed.target;
    request.body = mutator.Mutate(seed.body);
    if (!seed.authorization.empty()) request.headers.Set("Authorization", seed.authorization);
    request.headers.Set("X-Request-Nonce", RandomHex(16));
    auto response = backend.server->Handle(request);
    ASSERT_TRUE(response.status == 200 || (response.status >= 400 && response.status < 500) || response.status == 501)
        << response.status << " " << request.url << " " << request.body << " -> " << response.body;
  });
}

TEST(Fuzz, SocketEnvelopesGetErrorEnvelopesAndTheHubLives) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  auto socket = backend.client->NewSocket(false);
  socket->ConnectAsync(session, true, 5).Result();
  auto party = socket->CreatePartyAsync(true, 4).Result();
  auto sockets = backend.server->Context().Realtime().SocketsOf(session->UserId());
  ASSERT_EQ(sockets.size(), 1u);
  std::vector<std::string> seeds = {
      R"({"cid":"1","party_join":{"party_id":")" + party.party_id + R"("}})",
      R"({"party_data_send":{"party_id":")" + party.party_id + R"(","op_code":"222222","data":"AAE="}})",
      R"({"cid":"2","party_promote":{"party_id":")" + party.party_id + R"(","presence":{"user_id":"u","session_id":"s"}}})",
      R"({"cid":"3","rpc":{"id":"RPC_ID_QUERY_CUSTOM_ID","payload":"{}"}})",
      R"({"cid":"4","status_follow":{"user_ids":["a","b"]}})",
      R"({"cid":"5","party_create":{"open":true,"max_size":2}})",
      R"({"cid":"6","ping":{}})",
  };
  SocketRecorder recorder(*socket);
  Fuzz(2, 300, [&](Mutator& mutator) {
    backend.server->Context().Realtime().Received(sockets[0].sessionId, mutator.Mutate(seeds[mutator.Next() % seeds.size()]));
  });
  ASSERT_TRUE(Delivered(backend, recorder, session->UserId()));
  EXPECT_NO_THROW(socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result());
}

TEST(Fuzz, PushesTheClientCannotReadAreReportedNotFollowed) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  auto socket = backend.client->NewSocket(false);
  socket->ConnectAsync(session, true, 5).Result();
  std::vector<std::string> seeds = {
      R"({"notifications":{"notifications":[{"id":"1","code":-2,"content":"{}","persistent":true}]}})",
      R"({"party_data":{"party_id":"p","op_code":"222222","data":"AAE=","presence":{"user_id":"u"}}})",
      R"({"party":{"party_id":"p","presences":[{"user_id":"u"}],"leader":{},"self":{}}})",
      R"({"stream_data":{"stream":{"mode":100,"label":"presence:x"},"data":"{}"}})",
      R"({"cid":"999","rpc":{"id":"x","payload":"{}"}})",
  };
  std::string user = session->UserId();
  SocketRecorder recorder(*socket);
  Fuzz(3, 300, [&](Mutator& mutator) {
    auto text = mutator.Mutate(seeds[mutator.Next() % seeds.size()]);
    auto parsed = json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) backend.server->Context().Realtime().PushToUser(user, parsed);
  });
  ASSERT_TRUE(Delivered(backend, recorder, user));
  EXPECT_NO_THROW(socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result());
}

TEST(Fuzz, TokensAndBase64RefuseWhatTheyCannotRead) {
  std::string token = Platform::Net::JwtSignHs256({{"uid", "u"}, {"exp", 1}}, "key");
  std::string base64 = Platform::Net::Base64Encode("some party bytes \x01\x02");
  Fuzz(4, 2000, [&](Mutator& mutator) {
    std::string mutated = mutator.Mutate(token);
    auto claims = Platform::Net::JwtClaims(mutated);
    if (claims) {
      EXPECT_TRUE(claims->is_object());
    }
    auto verified = Platform::Net::JwtVerifyHs256(mutated, "key");
    if (verified) {
      EXPECT_EQ(Platform::Net::JwtSignHs256(*verified, "key").size() > 0, true);
    }
    auto bytes = Platform::Net::Base64Decode(mutator.Mutate(base64));
    if (bytes) {
      EXPECT_EQ(Platform::Net::Base64Decode(Platform::Net::Base64Encode(*bytes)), bytes);
    }
  });
}

}  // namespace Server::Testing
