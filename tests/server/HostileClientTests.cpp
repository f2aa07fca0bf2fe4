// What a hostile client sends over the socket and REST, raw, as no well-behaved client would:
// messages nested or sized to take the server down, payloads of the wrong type, numbers out of
// every range, and more state than one socket may hold. The server answers each and goes on.

#include "TestBackend.hpp"

#include <condition_variable>

#include "platform/net/IWebSocketTransport.hpp"
#include "platform/tasks/ThreadPool.hpp"

namespace Server::Testing {

namespace {

using nlohmann::json;

// A socket that speaks raw envelopes and keeps every frame it hears. It owns its end of the
// connection and hears it through a weak link, so letting it go drops the connection.
class RawSocket final {
  struct Ear final : Platform::Net::IWebSocketListener {
    std::weak_ptr<RawSocket> raw;
    void OnText(std::string text) override {
      if (auto owner = raw.lock()) owner->OnText(std::move(text));
    }
    void OnClosed(int code, std::string reason) override {
      if (auto owner = raw.lock()) owner->OnClosed(code, std::move(reason));
    }
  };

 public:
  static std::shared_ptr<RawSocket> Open(TestBackend& backend, const std::string& token) {
    auto raw = std::make_shared<RawSocket>();
    auto ear = std::make_shared<Ear>();
    ear->raw = raw;
    Platform::Net::HttpRequest upgrade;
    upgrade.url = "ws://127.0.0.1:7350/ws?lang=en&status=true&token=" + token;
    raw->socket = backend.transport->ConnectAsync(upgrade, ear).Result();
    return raw;
  }

  void OnText(std::string text) {
    std::lock_guard lock(m_mutex);
    m_frames.push_back(json::parse(text));
    m_changed.notify_all();
  }
  void OnClosed(int, std::string) {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
  }

  // The first frame heard (from now on or before) that answers `cid`; null after 5 s.
  json AnswerTo(const std::string& cid) {
    std::unique_lock lock(m_mutex);
    json found;
    m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
      for (const auto& frame : m_frames)
        if (frame.value("cid", "") == cid) {
          found = frame;
          return true;
        }
      return false;
    });
    return found;
  }
  // The first error heard that answers no request: what is refused before it is read.
  json UnaddressedError() {
    std::unique_lock lock(m_mutex);
    json found;
    m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
      for (const auto& frame : m_frames)
        if (frame.contains("error") && !frame.contains("cid")) {
          found = frame;
          return true;
        }
      return false;
    });
    return found;
  }
  // The first frame heard of that kind; null after the wait.
  json Heard(const std::string& kind, std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    std::unique_lock lock(m_mutex);
    json found;
    m_changed.wait_for(lock, wait, [&] {
      for (const auto& frame : m_frames)
        if (frame.contains(kind)) {
          found = frame;
          return true;
        }
      return false;
    });
    return found;
  }
  json Send(const std::string& cid, const std::string& text) {
    socket->SendText(text);
    return AnswerTo(cid);
  }
  bool Pongs(const std::string& cid) { return Send(cid, R"({"cid":")" + cid + R"(","ping":{}})").contains("pong"); }

  std::shared_ptr<Platform::Net::IWebSocket> socket;

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<json> m_frames;
  bool m_closed = false;
};

int ErrorCode(const json& answer) { return answer.contains("error") ? answer["error"].value("code", -1) : -1; }

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

struct Signed {
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<RawSocket> raw;
};

Signed Connect(TestBackend& backend) {
  Signed out;
  out.session = backend.SignIn(backend.SignInIdentity());
  out.raw = RawSocket::Open(backend, out.session->AuthToken());
  return out;
}

}  // namespace

// Copying a deeply nested value recurses once per level: 200,000 levels in a party's presence
// took the stack. Frames, procedure payloads and REST bodies are measured before they are read.
TEST(HostileClient, DeeplyNestedMessagesAreRefusedBeforeTheyAreCopied) {
  auto options = TestOptions(FreshDataDir());
  options.maxSocketMessageBytes = 1 << 20;  // the depth, not the size, refuses these
  options.maxBodyBytes = 1 << 20;
  TestBackend backend(options);
  Signed player = Connect(backend);
  json created = player.raw->Send("1", R"({"cid":"1","party_create":{"open":true,"max_size":4}})");
  std::string party = created["party"]["party_id"];

  const std::string deep = Nested(200000);
  std::string promote = R"({"cid":"2","party_promote":{"party_id":")" + party +
                        R"(","presence":{"user_id":"u","session_id":"s","username":)" + deep + "}}}";
  // Refused to its own request, wherever the request names itself.
  EXPECT_EQ(ErrorCode(player.raw->Send("2", promote)), 3);
  std::string namedLast = R"({"party_promote":{"party_id":")" + party + R"(","presence":)" + deep + R"(},"cid":"6"})";
  EXPECT_EQ(ErrorCode(player.raw->Send("6", namedLast)), 3);
  std::string rpc = json{{"cid", "3"}, {"rpc", {{"id", "RPC_ID_QUERY_CUSTOM_ID"}, {"payload", deep}}}}.dump();
  EXPECT_EQ(ErrorCode(player.raw->Send("3", rpc)), 7);
  EXPECT_EQ(backend.Raw("POST", "/v2/rpc/RPC_ID_QUERY_CUSTOM_ID?unwrap", deep,
                        {{"Authorization", "Bearer " + player.session->AuthToken()}}).status,
            400);
  // What nests as the protocol's own messages do still goes through.
  EXPECT_TRUE(player.raw->Send("4", R"({"cid":"4","party_leave":{"party_id":")" + party + R"("}})").contains("cid"));
  EXPECT_TRUE(player.raw->Pongs("5"));
}

TEST(HostileClient, FramesOverTheSizeLimitAreRefusedAndTheSocketGoesOn) {
  TestBackend backend;
  Signed player = Connect(backend);
  std::string big = R"({"cid":"1","status_follow":{"user_ids":[")" + std::string(70 * 1024, 'a') + R"("]}})";
  EXPECT_EQ(ErrorCode(player.raw->Send("1", big)), 3);
  // One that names no request is still refused, to the socket.
  player.raw->socket->SendText(R"({"status_follow":{"user_ids":[")" + std::string(70 * 1024, 'a') + R"("]}})");
  EXPECT_EQ(ErrorCode(player.raw->UnaddressedError()), 3);
  EXPECT_TRUE(player.raw->Pongs("2"));
}

// A message whose fields have the wrong types used to leave the handler as an exception: the
// socket was never read again, and its user showed online for good.
TEST(HostileClient, AMessageOfTheWrongTypesIsAnsweredAndTheSocketGoesOn) {
  TestBackend backend;
  Signed watcher = Connect(backend);
  Signed player = Connect(backend);
  std::string user = player.session->UserId();
  const char* bad[] = {
      R"({"cid":"1","status_follow":{"user_ids":[1]}})",
      R"({"cid":"1","status_unfollow":{"user_ids":[{"a":1}]}})",
      R"({"cid":"1","status_update":{"status":7}})",
      R"({"cid":"1","party_join":{"party_id":["x"]}})",
      R"({"cid":"1","rpc":{"id":5,"payload":{"a":1}}})",
  };
  int cid = 10;
  for (const char* text : bad) {
    std::string id = std::to_string(cid++);
    json message = json::parse(text);
    message["cid"] = id;
    json answer = player.raw->Send(id, message.dump());
    EXPECT_FALSE(answer.is_null()) << text;
    EXPECT_TRUE(player.raw->Pongs(std::to_string(cid++))) << text;
  }
  // Closed, the socket goes with its presence.
  watcher.raw->Send("1", R"({"cid":"1","status_follow":{"user_ids":[")" + user + R"("]}})");
  player.raw->socket->Close();
  for (int i = 0; i < 400 && !backend.server->Context().Realtime().SocketsOf(user).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(backend.server->Context().Realtime().SocketsOf(user).empty());
  json follow = watcher.raw->Send("2", R"({"cid":"2","status_follow":{"user_ids":[")" + user + R"("]}})");
  EXPECT_TRUE(follow["status"]["presences"].empty()) << follow.dump();
}

// Numbers a client made up, out of every range, are refused before anything converts them.
TEST(HostileClient, NumbersOutOfRangeAreRefusedNotConverted) {
  TestBackend backend;
  Signed player = Connect(backend);
  const char* sizes[] = {"1e300", "-1e300", "4294967300", "18446744073709551615", "0", "257"};
  int cid = 1;
  for (const char* size : sizes) {
    std::string id = std::to_string(cid++);
    json answer = player.raw->Send(id, R"({"cid":")" + id + R"(","party_create":{"open":true,"max_size":)" + size + "}}");
    EXPECT_FALSE(answer.contains("party")) << size << " made " << answer.dump();
  }
  EXPECT_TRUE(player.raw->Send("90", R"({"cid":"90","party_create":{"open":true,"max_size":4.0}})").contains("party"));

  auto bearer = Platform::Net::HttpHeaders{{"Authorization", "Bearer " + player.session->AuthToken()}};
  struct Case {
    const char* method;
    const char* target;
    std::string body;
  } cases[] = {
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"c","key":"k","value":"{}","permission_read":1e300}]})"},
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"c","key":"k","value":"{}","permission_write":-1e300}]})"},
      {"PUT", "/v2/storage", R"({"objects":[{"collection":"c","key":"k","value":"{}","permission_read":18446744073709551615}]})"},
      {"POST", "/v2/rpc/RPC_QUERY_NAKAMA_ID_FROM_LINK_ID?unwrap", R"({"type":1e300,"query_id":"x"})"},
      {"POST", "/v2/rpc/RPC_ID_GET_NAKAMA_IDS_FROM_LINK_IDS?unwrap", R"({"link_ids":[{"type":-1e300,"link_id":"x"}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(backend.Raw(c.method, c.target, c.body, bearer).status, 400) << c.body;
}

TEST(HostileClient, AWrongMethodIsAnswered405WithTheMethodsThatFit) {
  TestBackend backend;
  auto response = backend.Raw("DELETE", "/v2/account/session/refresh", "{}");
  EXPECT_EQ(response.status, 405);
  EXPECT_EQ(response.headers.Get("Allow").value_or(""), "POST");
  EXPECT_EQ(backend.Raw("GET", "/v2/no/such/path/here", "").status, 404);
}

// One socket could follow a million users or join sixty thousand parties.
TEST(HostileClient, ASocketHoldsNoMoreFollowsAndPartiesThanItsLimits) {
  auto options = TestOptions(FreshDataDir());
  options.maxFollowsPerSocket = 10;
  options.maxPartiesPerSocket = 3;
  TestBackend backend(options);
  Signed player = Connect(backend);
  Signed host = Connect(backend);

  json ids = json::array();
  for (int i = 0; i < 8; ++i) ids.push_back("user" + std::to_string(i));
  EXPECT_TRUE(player.raw->Send("1", json{{"cid", "1"}, {"status_follow", {{"user_ids", ids}}}}.dump()).contains("status"));
  EXPECT_EQ(ErrorCode(player.raw->Send("2", json{{"cid", "2"}, {"status_follow", {{"user_ids", ids}}}}.dump())), -1)
      << "following the same users again holds nothing more";
  ids.push_back("user8");
  ids.push_back("user9");
  ids.push_back("user10");
  EXPECT_EQ(ErrorCode(player.raw->Send("3", json{{"cid", "3"}, {"status_follow", {{"user_ids", ids}}}}.dump())), 3);

  std::string closed = host.raw->Send("4", R"({"cid":"4","party_create":{"open":false,"max_size":4}})")["party"]["party_id"];
  EXPECT_TRUE(player.raw->Send("5", R"({"cid":"5","party_create":{"open":true,"max_size":4}})").contains("party"));
  EXPECT_TRUE(player.raw->Send("6", R"({"cid":"6","party_create":{"open":true,"max_size":4}})").contains("party"));
  // A pending join request counts as well.
  EXPECT_EQ(ErrorCode(player.raw->Send("7", R"({"cid":"7","party_join":{"party_id":")" + closed + R"("}})")), -1);
  EXPECT_EQ(ErrorCode(player.raw->Send("8", R"({"cid":"8","party_create":{"open":true,"max_size":4}})")), 3);
}

// A ghost's request could be accepted after its socket had gone, and the ghost then lead.
TEST(HostileClient, AClosedSocketsJoinRequestGoesWithIt) {
  TestBackend backend;
  Signed leader = Connect(backend);
  Signed asker = Connect(backend);
  std::string party = leader.raw->Send("1", R"({"cid":"1","party_create":{"open":false,"max_size":4}})")["party"]["party_id"];
  asker.raw->Send("2", R"({"cid":"2","party_join":{"party_id":")" + party + R"("}})");
  json listed = leader.raw->Send("3", R"({"cid":"3","party_join_request_list":{"party_id":")" + party + R"("}})");
  ASSERT_EQ(listed["party_join_request"]["presences"].size(), 1u) << listed.dump();
  json ghost = listed["party_join_request"]["presences"][0];

  asker.raw->socket->Close();
  for (int i = 0; i < 400 && backend.server->Context().Realtime().SocketCount() > 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  listed = leader.raw->Send("4", R"({"cid":"4","party_join_request_list":{"party_id":")" + party + R"("}})");
  EXPECT_TRUE(listed["party_join_request"]["presences"].empty()) << listed.dump();
  json accept{{"cid", "5"}, {"party_accept", {{"party_id", party}, {"presence", ghost}}}};
  EXPECT_EQ(ErrorCode(leader.raw->Send("5", accept.dump())), 3);
}

// A closed party's leader turns a request down: the asker hears the party is closed to it
// (rather than waiting to join for ever), and nothing of the party reaches it.
TEST(HostileClient, ADeclinedJoinRequestIsToldThePartyIsClosedToIt) {
  TestBackend backend;
  Signed leader = Connect(backend);
  Signed asker = Connect(backend);
  std::string party = leader.raw->Send("1", R"({"cid":"1","party_create":{"open":false,"max_size":4}})")["party"]["party_id"];
  asker.raw->Send("2", R"({"cid":"2","party_join":{"party_id":")" + party + R"("}})");
  json request = leader.raw->Heard("party_join_request");
  ASSERT_FALSE(request.is_null());
  json asking = request["party_join_request"]["presences"][0];
  json decline{{"cid", "3"}, {"party_remove", {{"party_id", party}, {"presence", asking}}}};
  EXPECT_EQ(ErrorCode(leader.raw->Send("3", decline.dump())), -1);
  json closed = asker.raw->Heard("party_close");
  ASSERT_FALSE(closed.is_null());
  EXPECT_EQ(closed["party_close"]["party_id"], party);
  leader.raw->socket->SendText(R"({"party_data_send":{"party_id":")" + party + R"(","op_code":"222223","data":"e30="}})");
  leader.raw->Pongs("5");
  EXPECT_TRUE(asker.raw->Heard("party", std::chrono::milliseconds(200)).is_null());
  EXPECT_TRUE(asker.raw->Heard("party_data", std::chrono::milliseconds(200)).is_null());
}

// A socket's procedures run on the pool, as HTTP's do: one busy socket leaves the transport's
// thread free for every other.
TEST(HostileClient, SocketProceduresRunOnThePoolAndABusyOneStallsNoOtherSocket) {
  TestBackend backend;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<bool> onPool{false};
  backend.server->Context().Procedures().Add("TEST_BUSY", [&](ProcedureCall&, const std::string&) {
    onPool = Quillarc::Framework::ThreadPool::IsPoolThread();
    std::unique_lock lock(mutex);
    released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
    return std::string("{}");
  });
  Signed busy = Connect(backend);
  Signed other = Connect(backend);
  busy.raw->socket->SendText(R"({"cid":"1","rpc":{"id":"TEST_BUSY","payload":"{}"}})");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(other.raw->Pongs("1"));
  EXPECT_EQ(backend.Raw("GET", "/healthcheck", "").status, 204);
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  EXPECT_TRUE(busy.raw->AnswerTo("1").contains("rpc"));
  EXPECT_TRUE(onPool);
}

}  // namespace Server::Testing
