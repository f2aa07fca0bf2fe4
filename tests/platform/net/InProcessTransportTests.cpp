/*
 * Tests the in-process transport, which hands HTTP requests and WebSocket frames to an
 * IHttpHandler object without a network, yet ends them with the results a network would give.
 * EchoServer answers at once, while HeldServer leaves the moment of each answer to the test. Calls
 * into handlers and listeners can come from the transport's own thread, so the helpers lock their
 * state. The tests wait with WaitFor for effects that no returned task reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpRequestException.hpp"
#include "platform/net/InProcessTransport.hpp"

namespace Platform::Net {

namespace {

using namespace std::chrono_literals;

// Records frames and the close of one end.
class Recorder final : public IWebSocketListener {
 public:
  void OnText(std::string text) override {
    std::lock_guard lock(mutex);
    frames.push_back(std::move(text));
  }
  void OnClosed(int code, std::string reason) override {
    std::lock_guard lock(mutex);
    closes.push_back(code);
  }
  // Returns a copy made under the lock, so a test can compare it while more frames arrive.
  std::vector<std::string> Frames() {
    std::lock_guard lock(mutex);
    return frames;
  }
  std::vector<int> Closes() {
    std::lock_guard lock(mutex);
    return closes;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> frames;
  std::vector<int> closes;
};

// Echoes requests, and echoes frames back upper-cased on sockets whose target is /ws.
class EchoServer final : public IHttpHandler {
 public:
  // Puts the request's parts into the body, so one string comparison shows what the transport
  // passed on.
  Tasks::Task<HttpResponse> HandleAsync(HttpRequest request) override {
    HttpResponse response;
    response.status = request.url == "/missing" ? 404 : 200;
    response.body = request.method + " " + request.url + " " + request.headers.Get("Host").value_or("") + " " +
                    request.body;
    return Tasks::Task<HttpResponse>::FromResult(std::move(response));
  }

  // A refusal carries a response and no callback. An acceptance carries no response, but a
  // callback that receives the server's end of the socket and returns the listener for it.
  WebSocketAcceptance AcceptWebSocket(const HttpRequest& upgrade) override {
    if (upgrade.url != "/ws") return {HttpResponse{401, {}, "no"}, nullptr};
    // The callback holds a bare pointer to this server, so the server has to be alive when a
    // socket opens.
    return {std::nullopt, [this](std::shared_ptr<IWebSocket> socket) {
              // The listener owns a reference to its socket, both to answer on it and to keep the
              // server's end alive for as long as the listener lives.
              struct Upper final : IWebSocketListener {
                std::shared_ptr<IWebSocket> socket;
                std::shared_ptr<Recorder> closes;
                void OnText(std::string text) override {
                  // The cast to unsigned char is needed because toupper is undefined for negative
                  // values, which a plain char can hold.
                  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                  socket->SendText(text);
                }
                void OnClosed(int code, std::string reason) override { closes->OnClosed(code, reason); }
              };
              auto listener = std::make_shared<Upper>();
              listener->socket = socket;
              listener->closes = serverSide;
              return listener;
            }};
  }

  std::shared_ptr<Recorder> serverSide = std::make_shared<Recorder>();
};

// Holds every answer until the test gives it.
class HeldServer final : public IHttpHandler {
 public:
  // Each request adds one pending answer, so an answer's index is the order in which its request
  // arrived.
  Tasks::Task<HttpResponse> HandleAsync(HttpRequest) override {
    std::lock_guard lock(m_mutex);
    m_answers.emplace_back();
    return m_answers.back().Task();
  }
  WebSocketAcceptance AcceptWebSocket(const HttpRequest&) override {
    return {HttpResponse{404, {}, {}}, nullptr};
  }

  std::size_t Count() {
    std::lock_guard lock(m_mutex);
    return m_answers.size();
  }
  // Throws std::out_of_range if that request has not arrived yet, so wait on Count() first.
  void Give(std::size_t index, int status) {
    std::lock_guard lock(m_mutex);
    m_answers.at(index).TrySetResult(HttpResponse{status, {}, {}});
  }

 private:
  std::mutex m_mutex;
  std::vector<Tasks::TaskCompletionSource<HttpResponse>> m_answers;
};

// Polls for about two seconds, 400 x 5 ms, and looks once more at the end so that a change during
// the last sleep still counts.
template <typename Predicate>
bool WaitFor(Predicate predicate) {
  for (int i = 0; i < 400; ++i) {
    if (predicate()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return predicate();
}

// The default time-out makes a request that gets no answer fail its test instead of blocking it
// for good.
HttpRequest Get(std::string url, std::chrono::milliseconds timeout = 2s) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeout = timeout;
  return request;
}

}  // namespace

TEST(InProcessTransport, RequestsReachTheServerAsTargetsWithTheirHost) {
  auto server = std::make_shared<EchoServer>();
  auto transport = InProcessTransport::Create(server);
  HttpRequest request = Get("http://127.0.0.1:7350/v2/account?x=1");
  request.method = "POST";
  request.body = "{}";
  HttpResponse response = transport->SendAsync(request).Result();
  // The URL is split on the way: the handler sees only the path and query, while host and port
  // arrive in the Host header.
  EXPECT_EQ(response.body, "POST /v2/account?x=1 127.0.0.1:7350 {}");
  // Any status is an answer, not a failure.
  EXPECT_EQ(transport->SendAsync(Get("http://127.0.0.1:1/missing")).Result().status, 404);
  // A time-out too long to add to the clock never runs out.
  auto endless = transport->SendAsync(Get("http://127.0.0.1:1/", std::chrono::milliseconds::max()));
  EXPECT_EQ(endless.Result().status, 200);
}

TEST(InProcessTransport, RefusedHungAndCancelledRequestsEndAsANetworkWould) {
  auto transport = InProcessTransport::Create(std::make_shared<EchoServer>());
  transport->SetRefusing(true);
  EXPECT_THROW(transport->SendAsync(Get("http://127.0.0.1:1/")).Result(), HttpRequestException);
  EXPECT_THROW(transport->SendAsync(Get("not a url")).Result(), HttpRequestException);
  transport->SetRefusing(false);

  // While hanging, a request gets no answer, so only its time-out or a cancellation can end it.
  transport->SetHanging(true);
  EXPECT_THROW(transport->SendAsync(Get("http://127.0.0.1:1/", 50ms)).Result(), Tasks::TimeoutException);

  Tasks::CancellationTokenSource source;
  // Hanging is still on and the time-out is ten seconds, so the cancellation is what ends this
  // one.
  auto pending = transport->SendAsync(Get("http://127.0.0.1:1/", 10s), source.Token());
  source.Cancel();
  EXPECT_THROW(pending.Result(), Tasks::TaskCanceledException);
  EXPECT_TRUE(pending.IsCanceled());
}

TEST(InProcessTransport, AnAnswerCountsOnlyWithinTheRequestsTimeOut) {
  auto server = std::make_shared<HeldServer>();
  auto transport = InProcessTransport::Create(server);

  auto inTime = transport->SendAsync(Get("http://127.0.0.1:1/a", 5s));
  // The answer can be given only once the handler has the request, which happens on another
  // thread.
  ASSERT_TRUE(WaitFor([&] { return server->Count() == 1; }));
  server->Give(0, 201);
  EXPECT_EQ(inTime.Result().status, 201);

  // The server has it, but does not answer before the time-out; its late answer changes nothing.
  auto late = transport->SendAsync(Get("http://127.0.0.1:1/b", 50ms));
  EXPECT_THROW(late.Result(), Tasks::TimeoutException);
  EXPECT_EQ(server->Count(), 2u);
  server->Give(1, 200);
  // A time-out counts as a fault, unlike a cancellation, and the late answer does not replace it.
  EXPECT_TRUE(late.IsFaulted());

  // The transport's own thread reaches the request only after its time-out: it never goes out.
  std::promise<void> release;
  // Blocks the transport's thread until the promise is set. The future is shared because that
  // makes the lambda copyable.
  transport->Io().Post([gate = release.get_future().share()] { gate.wait(); });
  auto queued = transport->SendAsync(Get("http://127.0.0.1:1/c", 20ms));
  // 60 ms is well past the 20 ms time-out, so the request has expired before the thread is free
  // again.
  std::this_thread::sleep_for(60ms);
  release.set_value();
  EXPECT_THROW(queued.Result(), Tasks::TimeoutException);
  // Still the two requests from before: the third did not reach the handler.
  EXPECT_EQ(server->Count(), 2u);
}

TEST(InProcessTransport, SocketsCarryFramesInOrderBothWays) {
  auto server = std::make_shared<EchoServer>();
  auto transport = InProcessTransport::Create(server);
  auto client = std::make_shared<Recorder>();
  auto socket = transport->ConnectAsync(Get("ws://127.0.0.1:1/ws"), client).Result();
  for (int i = 0; i < 50; ++i) socket->SendText("f" + std::to_string(i));
  ASSERT_TRUE(WaitFor([&] { return client->Frames().size() == 50; }));
  EXPECT_EQ(client->Frames().front(), "F0");
  EXPECT_EQ(client->Frames().back(), "F49");

  socket->Close(1000, "bye");
  ASSERT_TRUE(WaitFor([&] { return !client->Closes().empty() && !server->serverSide->Closes().empty(); }));
  // Comparing with a one-element list also shows that the close was not reported twice.
  EXPECT_EQ(client->Closes(), std::vector<int>{1000});
  EXPECT_EQ(server->serverSide->Closes(), std::vector<int>{1000});
  socket->SendText("after close");  // dropped, no crash
  EXPECT_FALSE(socket->IsOpen());
}

// Each send hears whether its frame went; an end that holds its reading hears the frames
// sent meanwhile, in order, once it reads again.
TEST(InProcessTransport, SendsHearWhetherTheyWentAndAHeldReaderCatchesUpInOrder) {
  auto server = std::make_shared<EchoServer>();
  auto transport = InProcessTransport::Create(server);
  auto client = std::make_shared<Recorder>();
  auto socket = transport->ConnectAsync(Get("ws://127.0.0.1:1/ws"), client).Result();
  // Atomic because the send callbacks may run on another thread. They capture these counters by
  // reference, so the test waits for its callbacks before it returns.
  std::atomic<int> written{0}, unsent{0};
  auto done = [&](bool went) { ++(went ? written : unsent); };
  socket->HoldReading(true);
  for (const char* text : {"a", "b", "c"}) socket->SendText(text, done);
  // Holding the reading stops only what this end hears; its own frames still go out.
  ASSERT_TRUE(WaitFor([&] { return written == 3; }));
  // Gives the echoes time to come back; without it the empty list could just mean that they were
  // still under way.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(client->Frames().empty()) << "the echoes wait while the client holds its reading";
  socket->HoldReading(false);
  ASSERT_TRUE(WaitFor([&] { return client->Frames().size() == 3; }));
  EXPECT_EQ(client->Frames(), (std::vector<std::string>{"A", "B", "C"}));

  socket->Close(1000, "bye");
  ASSERT_TRUE(WaitFor([&] { return !client->Closes().empty(); }));
  // A send on a closed socket does not throw; its callback is told that the frame did not go.
  socket->SendText("late", done);
  ASSERT_TRUE(WaitFor([&] { return unsent == 1; }));
  EXPECT_EQ(written, 3);
}

TEST(InProcessTransport, RefusedUpgradesAndDroppedSocketsReachTheClient) {
  auto server = std::make_shared<EchoServer>();
  auto transport = InProcessTransport::Create(server);
  try {
    transport->ConnectAsync(Get("ws://127.0.0.1:1/other"), std::make_shared<Recorder>()).Result();
    FAIL() << "the upgrade went through";
  } catch (const WebSocketUpgradeException& e) {
    // The exception carries the status the handler refused with, so a client can tell the reasons
    // apart.
    EXPECT_EQ(e.Status(), 401);
  }

  auto client = std::make_shared<Recorder>();
  auto socket = transport->ConnectAsync(Get("ws://127.0.0.1:1/ws"), client).Result();
  EXPECT_EQ(transport->OpenSocketCount(), 1u);
  transport->DropAllSockets();
  ASSERT_TRUE(WaitFor([&] { return !client->Closes().empty() && !server->serverSide->Closes().empty(); }));
  // 1006 is the WebSocket code for a connection that ended without a close frame. Both ends see
  // it, because neither closed the socket properly.
  EXPECT_EQ(client->Closes(), std::vector<int>{1006});
  EXPECT_EQ(server->serverSide->Closes(), std::vector<int>{1006});
  EXPECT_EQ(transport->OpenSocketCount(), 0u);
}

TEST(InProcessTransport, AClientEndLetGoWhileOpenClosesTheServerEnd) {
  auto server = std::make_shared<EchoServer>();
  auto transport = InProcessTransport::Create(server);
  {
    // The end of this block releases the test's only reference to the client's end without a
    // Close, so the server hears 1006 and not 1000.
    auto socket = transport->ConnectAsync(Get("ws://127.0.0.1:1/ws"), std::make_shared<Recorder>()).Result();
  }
  ASSERT_TRUE(WaitFor([&] { return !server->serverSide->Closes().empty(); }));
  EXPECT_EQ(server->serverSide->Closes(), std::vector<int>{1006});
}

}  // namespace Platform::Net
