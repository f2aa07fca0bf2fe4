/*
 * Runs the real HttpServer and NetworkTransport against each other over loopback TCP. Served
 * starts a server around a Handler, owns a client and builds URLs from the port the server
 * reports. Where a test needs bytes or timing that the client would not produce, it opens a raw
 * socket to the same port. Handlers and listeners are called on other threads, so what they record
 * is kept under a mutex and polled with WaitFor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/net/HttpRequestException.hpp"
#include "platform/net/HttpServer.hpp"
#include "platform/net/NetworkTransport.hpp"

namespace Platform::Net {

namespace {

using namespace std::chrono_literals;
using tcp = boost::asio::ip::tcp;

// Sits in the unnamed namespace because another Recorder exists in Platform::Net; internal linkage
// keeps the two apart when both are linked into one program.
class Recorder final : public IWebSocketListener {
 public:
  void OnText(std::string text) override {
    std::lock_guard lock(mutex);
    frames.push_back(std::move(text));
  }
  void OnClosed(int code, std::string) override {
    std::lock_guard lock(mutex);
    closes.push_back(code);
  }
  void OnError(std::string message) override {
    std::lock_guard lock(mutex);
    errors.push_back(std::move(message));
  }
  // Runs f while holding the lock. The plain auto return type makes the result a copy, so nothing
  // refers to the guarded lists afterwards. The mutex is not recursive, so f must not call With or
  // a listener method on the same recorder.
  template <typename F>
  auto With(F f) {
    std::lock_guard lock(mutex);
    return f(*this);
  }
  std::mutex mutex;
  std::vector<std::string> frames, errors;
  std::vector<int> closes;
};

// Bounded by the clock and not by a number of rounds, so slow predicates do not stretch the limit.
template <typename Predicate>
bool WaitFor(Predicate predicate, std::chrono::milliseconds limit = 5s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (predicate()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return predicate();
}

// Answers "/hang" never, "/later" from another thread, fails as it is called for "/throws",
// echoes everything else; upgrades on "/ws" and echoes frames.
class Handler final : public IHttpHandler {
 public:
  Tasks::Task<HttpResponse> HandleAsync(HttpRequest request) override {
    // Requests for this path share one task, so completing hang once releases all of them.
    if (request.url == "/hang") return hang.Task();
    // Throws before any task exists, so the server has to catch it around the call itself and not
    // through a task.
    if (request.url == "/throws") throw std::runtime_error("cannot take this request");
    if (request.url == "/later") {
      Tasks::TaskCompletionSource<HttpResponse> later;
      // The thread is detached and outlives this call, so it takes its own copy of the source.
      // Copies share one state, which is how completing the copy finishes the task returned below.
      std::thread([later]() mutable {
        std::this_thread::sleep_for(20ms);
        later.TrySetResult(HttpResponse{200, {}, "later"});
      }).detach();
      return later.Task();
    }
    return Tasks::Task<HttpResponse>::FromResult(HttpResponse{200, {}, request.method + " " + request.url + " " + request.body});
  }
  WebSocketAcceptance AcceptWebSocket(const HttpRequest& upgrade) override {
    // The upgrade itself succeeds here; the failure comes only with the first frame.
    if (upgrade.url == "/ws-throws") {
      struct Throws final : IWebSocketListener {
        void OnText(std::string) override { throw std::runtime_error("cannot take this frame"); }
      };
      return {std::nullopt, [](std::shared_ptr<IWebSocket>) { return std::make_shared<Throws>(); }};
    }
    if (upgrade.url != "/ws") return {HttpResponse{401, {}, "{}"}, nullptr};
    return {std::nullopt, [this](std::shared_ptr<IWebSocket> socket) {
              struct Echo final : IWebSocketListener {
                std::shared_ptr<IWebSocket> socket;
                // A bare pointer, so the handler has to outlive the sockets it accepted.
                Handler* owner;
                void OnText(std::string text) override {
                  // Queues 400 frames of 64 KiB, 25 MiB in total, without waiting for the reader.
                  // That is far more than a socket's buffers are meant to take when the other side
                  // does not read.
                  if (text == "flood")
                    for (int i = 0; i < 400; ++i) socket->SendText(std::string(64 * 1024, 'x'));
                  else
                    socket->SendText(text);
                }
                void OnError(std::string message) override {
                  std::lock_guard lock(owner->mutex);
                  owner->serverErrors.push_back(message);
                }
              };
              auto echo = std::make_shared<Echo>();
              echo->socket = socket;
              echo->owner = this;
              return echo;
            }};
  }
  Tasks::TaskCompletionSource<HttpResponse> hang;
  std::mutex mutex;
  std::vector<std::string> serverErrors;
};

// Members are destroyed in reverse order: first the client, then the server, then the handler that
// the server calls.
struct Served {
  std::shared_ptr<Handler> handler = std::make_shared<Handler>();
  std::unique_ptr<HttpServer> server;
  std::shared_ptr<NetworkTransport> client = NetworkTransport::Create();
  // The body limit is kept at 1 KiB by default so that a small request is enough to exceed it.
  explicit Served(HttpServerOptions options = {.maxBodyBytes = 1024}) {
    server = std::make_unique<HttpServer>(handler, options);
    server->Start();
  }
  tcp::endpoint Endpoint() const { return {boost::asio::ip::make_address("127.0.0.1"), server->Port()}; }
  // Completes the requests parked on "/hang" before the members go, so that none is still waiting
  // for its answer while the server is torn down.
  ~Served() { handler->hang.TrySetResult(HttpResponse{}); }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(server->Port()) + path;
  }
  HttpRequest Request(const std::string& path, std::chrono::milliseconds timeout = 5s) const {
    HttpRequest request;
    request.url = Url(path);
    request.timeout = timeout;
    return request;
  }
};

// Binding to port 0 lets the system choose a free port. The acceptor closes on return, so nothing
// listens there and a connection should be refused.
std::uint16_t UnusedPort() {
  boost::asio::io_context context;
  tcp::acceptor acceptor(context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

}  // namespace

TEST(NetworkTransport, KeepsConnectionsAliveAcrossRequests) {
  Served served;
  HttpRequest post = served.Request("/v2/x?y=1");
  post.method = "POST";
  post.body = "{}";
  EXPECT_EQ(served.client->SendAsync(post).Result().body, "POST /v2/x?y=1 {}");
  EXPECT_EQ(served.client->IdleConnectionCount(), 1u);
  EXPECT_EQ(served.client->SendAsync(served.Request("/again")).Result().body, "GET /again ");
  // The count stays at 1: the second request used the idle connection and put it back, where an
  // extra connection would have made it 2.
  EXPECT_EQ(served.client->IdleConnectionCount(), 1u);
}

TEST(HttpServer, AnswersMadeLaterOrNeverMadeLeaveTheConnectionServing) {
  Served served;
  EXPECT_EQ(served.client->SendAsync(served.Request("/later")).Result().body, "later");
  // The exception becomes a 500 answer instead of ending the connection.
  EXPECT_EQ(served.client->SendAsync(served.Request("/throws")).Result().status, 500);
  EXPECT_EQ(served.client->SendAsync(served.Request("/again")).Result().body, "GET /again ");
  EXPECT_EQ(served.client->IdleConnectionCount(), 1u) << "one kept-alive connection served all three";
}

TEST(NetworkTransport, RefusedTimedOutAndCancelledRequests) {
  Served served;
  HttpRequest refused;
  refused.url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
  EXPECT_THROW(served.client->SendAsync(refused).Result(), HttpRequestException);

  EXPECT_THROW(served.client->SendAsync(served.Request("/hang", 100ms)).Result(), Tasks::TimeoutException);

  Tasks::CancellationTokenSource source;
  auto pending = served.client->SendAsync(served.Request("/hang"), source.Token());
  // Gives the request time to reach the server, so that the cancellation meets one that is already
  // waiting for its answer.
  std::this_thread::sleep_for(50ms);
  source.Cancel();
  EXPECT_THROW(pending.Result(), Tasks::TaskCanceledException);

  // Secrets never travel in clear text off the machine.
  HttpRequest away;
  // An address from a range reserved for documentation, so no real host is meant to be there
  // should the request go out after all.
  away.url = "http://192.0.2.1/v2/account";
  EXPECT_THROW(served.client->SendAsync(away).Result(), HttpRequestException);
}

TEST(NetworkTransport, AServerThatResetsMidBodyFailsTheRequest) {
  boost::asio::io_context context;
  // The acceptor listens from its construction, so the client can connect even before the thread
  // below gets to accept.
  tcp::acceptor acceptor(context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  std::thread server([&] {
    tcp::socket socket(context);
    acceptor.accept(socket);
    boost::asio::streambuf request;
    // Reads the whole request header first, so that the failure falls in the answer and not in the
    // sending.
    boost::asio::read_until(socket, request, "\r\n\r\n");
    // Announces 100 bytes but sends the five of "short" before closing, so the client must not
    // take what it has for a complete body.
    boost::asio::write(socket, boost::asio::buffer(std::string("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort")));
    socket.close();
  });
  auto client = NetworkTransport::Create();
  HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/";
  EXPECT_THROW(client->SendAsync(request).Result(), HttpRequestException);
  // The thread uses the context and the acceptor by reference, so it has to finish before they go
  // out of scope.
  server.join();
}

TEST(HttpServer, RefusesBodiesOverTheLimitAndMalformedFraming) {
  Served served;
  HttpRequest big = served.Request("/big");
  big.method = "POST";
  big.body = std::string(4096, 'x');
  // 4096 bytes against the default limit of 1024.
  EXPECT_EQ(served.client->SendAsync(big).Result().status, 413);

  boost::asio::io_context context;
  tcp::socket raw(context);
  raw.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), served.server->Port()));
  boost::asio::write(raw, boost::asio::buffer(std::string("NOT HTTP AT ALL\r\n\r\n")));
  boost::asio::streambuf answer;
  boost::system::error_code error;
  // The error code keeps a hang-up from throwing; the check below then fails and prints what did
  // arrive.
  boost::asio::read_until(raw, answer, "\r\n", error);
  std::string line(boost::asio::buffers_begin(answer.data()), boost::asio::buffers_end(answer.data()));
  // rfind with position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(line.rfind("HTTP/1.1 400", 0), 0u) << line;
}

TEST(NetworkTransport, WebSocketsEchoAndSeeTheServerGo) {
  Served served;
  auto recorder = std::make_shared<Recorder>();
  HttpRequest upgrade;
  upgrade.url = served.Url("/ws", "ws");
  auto socket = served.client->ConnectAsync(upgrade, recorder).Result();
  for (int i = 0; i < 20; ++i) socket->SendText("m" + std::to_string(i));
  ASSERT_TRUE(WaitFor([&] { return recorder->With([](auto& r) { return r.frames.size() == 20; }); }));
  EXPECT_EQ(recorder->With([](auto& r) { return r.frames.back(); }), "m19");

  upgrade.url = served.Url("/other", "ws");
  try {
    served.client->ConnectAsync(upgrade, std::make_shared<Recorder>()).Result();
    FAIL();
  } catch (const WebSocketUpgradeException& e) {
    EXPECT_EQ(e.Status(), 401);
  }

  // Stopping the server also ends upgraded sockets, and the client's listener has to hear of it.
  served.server->Stop();
  ASSERT_TRUE(WaitFor([&] { return recorder->With([](auto& r) { return !r.closes.empty(); }); }));
  EXPECT_FALSE(socket->IsOpen());
}

TEST(HttpServer, DropsAReaderTooSlowForWhatIsQueuedForIt) {
  Served served;
  boost::asio::io_context context;
  boost::beast::websocket::stream<tcp::socket> ws(context);
  ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), served.server->Port()));
  // A small receive buffer lets the system take in little of the flood, so the rest piles up in
  // the server's own queue.
  ws.next_layer().set_option(boost::asio::socket_base::receive_buffer_size(4096));
  ws.handshake("127.0.0.1", "/ws");
  ws.write(boost::asio::buffer(std::string("flood")));  // then never read
  // The server's side is what notices: it gives up on the socket and tells its listener through
  // OnError.
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(served.handler->mutex);
    return !served.handler->serverErrors.empty();
  }, 10s));
}

}  // namespace Platform::Net

namespace Platform::Net {

// Seeded random framing, HTTP and WebSocket, against the real server: it answers 400 or
// hangs up, and goes on serving. AERORIG_FUZZ_SECONDS runs it that long.
TEST(HttpServer, RandomFramingIsRefusedAndServingGoesOn) {
  Served served;
  // The seed is fixed, so a failure in the first 40 rounds can be repeated with the same build.
  std::mt19937_64 random(5);
  const std::string seeds[] = {
      "POST /v2/x HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}",
      "GET /ws HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
      "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n\x81\x85\x01\x02\x03\x04\x69\x67\x6f\x68\x6e",
      "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
  };
  const char* seconds = std::getenv("AERORIG_FUZZ_SECONDS");
  // Without the variable the end is now, and the loop stops after its minimum of 40 rounds. Text
  // that is not a number counts as 0 too.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
  int runs = 0;
  boost::asio::io_context context;
  while (runs < 40 || std::chrono::steady_clock::now() < end) {
    std::string bytes = seeds[random() % std::size(seeds)];
    for (int edits = 1 + random() % 4; edits > 0; --edits) {
      // The position may equal the size, which means appending. Overwriting needs an existing
      // byte, so that case always goes to the insert.
      std::size_t at = random() % (bytes.size() + 1);
      if (random() % 2 && at < bytes.size()) bytes[at] = static_cast<char>(random());
      else bytes.insert(at, 1 + random() % 3, static_cast<char>(random()));
    }
    tcp::socket raw(context);
    raw.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), served.server->Port()));
    boost::system::error_code error;
    boost::asio::write(raw, boost::asio::buffer(bytes), error);
    // Tells the server that no more bytes will come. An edit can announce a longer body than was
    // sent, and the server would otherwise keep waiting for the rest while this side waits for an
    // answer.
    raw.shutdown(tcp::socket::shutdown_send, error);
    char answer[512];
    // An answer, a close and a reset are all accepted here; the request after the loop shows
    // whether the server still works.
    raw.read_some(boost::asio::buffer(answer), error);  // whatever comes, then the end
    ++runs;
  }
  EXPECT_EQ(served.client->SendAsync(served.Request("/still")).Result().status, 200);
}

}  // namespace Platform::Net

namespace Platform::Net {

namespace {

// The first line the server answers on a raw connection; empty when it hangs up instead.
std::string StatusLine(tcp::socket& raw) {
  boost::asio::streambuf answer;
  boost::system::error_code error;
  boost::asio::read_until(raw, answer, "\r\n", error);
  std::string text(boost::asio::buffers_begin(answer.data()), boost::asio::buffers_end(answer.data()));
  return text.substr(0, text.find("\r\n"));
}

}  // namespace

TEST(HttpServer, ConnectionsPastTheLimitAreClosedAndEveryOneThatEndsIsLetGo) {
  // The connections in this test come from one loopback address, so the limit per address has to
  // be as high as the total or it would apply first.
  Served served({.maxConnections = 3, .maxConnectionsPerAddress = 3});
  boost::asio::io_context context;
  std::vector<tcp::socket> held;
  for (int i = 0; i < 3; ++i) held.emplace_back(context).connect(served.Endpoint());
  // A connect succeeds as soon as the system has queued it, before the server accepts it, so the
  // test waits for the server's own count.
  ASSERT_TRUE(WaitFor([&] { return served.server->OpenConnections() == 3; }));
  tcp::socket extra(context);
  extra.connect(served.Endpoint());
  boost::system::error_code error;
  // The server may already have closed this connection, so a failed write is no error here.
  boost::asio::write(extra, boost::asio::buffer(std::string("GET /x HTTP/1.1\r\nHost: a\r\n\r\n")), error);
  EXPECT_EQ(StatusLine(extra), "") << "a connection past the limit was served";

  held.pop_back();
  // The freed place counts only once the server has seen the connection close, and the client's
  // request below needs that place.
  ASSERT_TRUE(WaitFor([&] { return served.server->OpenConnections() == 2; }));
  EXPECT_EQ(served.client->SendAsync(served.Request("/room")).Result().status, 200);

  // However many came and went, the server holds on to none of them.
  held.clear();
  for (int i = 0; i < 30; ++i) {
    tcp::socket brief(context);
    brief.connect(served.Endpoint());
    boost::asio::write(brief, boost::asio::buffer(std::string("GET /x HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")), error);
    // Waits for the answer or the hang-up, so that each round is over before the next one begins.
    StatusLine(brief);
  }
  auto socket = served.client
                    ->ConnectAsync(HttpRequest{.url = served.Url("/ws", "ws"), .headers = {}, .body = {}},
                                   std::make_shared<Recorder>())
                    .Result();
  socket->Close();
  socket.reset();
  // Assigning a new transport drops the old one together with its idle connection, which would
  // otherwise keep the open count above 0.
  served.client = NetworkTransport::Create();  // its kept-alive connection goes too
  // Open connections and tracked ones are counted separately, and both have to come back to 0.
  EXPECT_TRUE(WaitFor([&] { return served.server->OpenConnections() == 0 && served.server->TrackedConnections() == 0; }))
      << served.server->OpenConnections() << " open, " << served.server->TrackedConnections() << " held";
}

// Thousands of clients each parking a large body took the server's memory; now the bodies
// being read share one budget and a request past it is answered 503.
TEST(HttpServer, BodiesBeingReadShareOneBudget) {
  // One body of 60000 bytes fits both limits, but two make 120000 and pass the shared 102400. The
  // limit for a single body is 65536, so the refusal has to come from the budget.
  Served served({.maxBodyBytes = 64 * 1024, .maxBodyBytesInFlight = 100 * 1024});
  boost::asio::io_context context;
  const std::string head = "POST /body HTTP/1.1\r\nHost: a\r\nContent-Length: 60000\r\n\r\n";
  tcp::socket parked(context);
  parked.connect(served.Endpoint());
  // Sends only 100 of the announced 60000 bytes. The second request is refused although few bytes
  // have arrived, so the budget goes by the announced length.
  boost::asio::write(parked, boost::asio::buffer(head + std::string(100, 'x')));
  std::this_thread::sleep_for(200ms);  // its header read, its bytes reserved
  tcp::socket second(context);
  second.connect(served.Endpoint());
  boost::system::error_code error;
  boost::asio::write(second, boost::asio::buffer(head + std::string(100, 'x')), error);
  EXPECT_EQ(StatusLine(second), "HTTP/1.1 503 Service Unavailable");

  // Completes the parked body; the refusal of the other request has not disturbed it.
  boost::asio::write(parked, boost::asio::buffer(std::string(60000 - 100, 'x')));
  EXPECT_EQ(StatusLine(parked), "HTTP/1.1 200 OK");
  HttpRequest after = served.Request("/after");
  after.method = "POST";
  after.body = std::string(60000, 'y');
  // Another 60000 bytes fit only if the finished request has given its share back.
  EXPECT_EQ(served.client->SendAsync(after).Result().status, 200);
}

// Out of descriptors, the accept loop used to try again at once, for good: a thread spun and
// the health check timed out. It waits now, and serves again once descriptors are back.
TEST(HttpServer, AcceptingWithoutDescriptorsBacksOffAndRecovers) {
  Served served;
  boost::asio::io_context context;
  std::vector<tcp::socket> clients;
  // Opening a socket takes a descriptor but connecting an open one does not, so the clients can
  // still connect under the tight limit.
  for (int i = 0; i < 6; ++i) clients.emplace_back(context).open(tcp::v4());  // their descriptors taken now
  // The limit caps descriptor numbers, not their count: allowing just the lowest free one leaves
  // the server exactly one, whatever this process inherited.
  const int lowestFree = dup(STDERR_FILENO);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
  rlimit tight = original;
  // The limit is one more than the highest number allowed, so lowestFree itself can still be used
  // and nothing above it. It holds for the whole process, and so for the server's threads as well.
  tight.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  for (auto& client : clients) client.connect(served.Endpoint());  // all but one wait in the backlog

  std::this_thread::sleep_for(1s);
  // Read while the limit is still tight, so it covers just the second of shortage.
  const std::uint64_t failed = served.server->FailedAccepts();
  // Restored before the checks, because the server needs descriptors for the waiting clients and
  // the last request needs one of its own.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
  EXPECT_GE(failed, 1u) << "the server was never out of descriptors";
  // Twenty failures in a second means an average wait of at least about 50 ms between attempts.
  EXPECT_LE(failed, 20u) << "the accept loop spun: " << failed << " failed accepts in a second";
  EXPECT_TRUE(WaitFor([&] { return served.server->OpenConnections() == 6; }, 5s)) << served.server->OpenConnections();
  EXPECT_EQ(served.client->SendAsync(served.Request("/again")).Result().status, 200);
}

// A listener that throws on a frame left the socket unread and open for good.
TEST(HttpServer, ASocketWhoseListenerFailsIsClosed) {
  Served served;
  auto recorder = std::make_shared<Recorder>();
  auto socket =
      served.client
          ->ConnectAsync(HttpRequest{.url = served.Url("/ws-throws", "ws"), .headers = {}, .body = {}},
                         recorder)
          .Result();
  // Any frame will do, since the listener throws whatever the text is.
  socket->SendText("anything");
  EXPECT_TRUE(WaitFor([&] { return recorder->With([](auto& r) { return !r.closes.empty(); }); }));
  // The client hearing the close is not enough; the server must also let go of its side of the
  // connection.
  EXPECT_TRUE(WaitFor([&] { return served.server->OpenConnections() == 0; }));
}

}  // namespace Platform::Net
