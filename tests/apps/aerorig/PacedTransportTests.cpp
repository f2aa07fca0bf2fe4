// The road's network layer: a device's requests reach the network one at a time, what comes
// back waits until the road lets it in, answers in the order their requests went out, a
// socket's events behind them, and a socket message that asks for an answer keeps the wire
// busy until it is back.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "road/PacedTransport.hpp"

namespace {

namespace Net = Platform::Net;
namespace Tasks = Platform::Tasks;
using Aerorig::PacedTransport;

// A network whose answers the test gives, in the order it likes. Requests may come on the
// pool's threads.
class HeldNetwork final : public Net::IHttpTransport, public Net::IWebSocketTransport {
 public:
  Tasks::Task<Net::HttpResponse> SendAsync(Net::HttpRequest request, Tasks::CancellationToken) override {
    std::lock_guard lock(m_mutex);
    answers.emplace_back();
    m_urls.push_back(request.url);
    return answers.back().Task();
  }
  std::vector<std::string> Urls() const {
    std::lock_guard lock(m_mutex);
    return m_urls;
  }
  Tasks::Task<std::shared_ptr<Net::IWebSocket>> ConnectAsync(Net::HttpRequest, std::shared_ptr<Net::IWebSocketListener> listener,
                                                             Tasks::CancellationToken) override {
    socketListener = std::move(listener);
    return connected.Task();
  }
  void Answer(std::size_t request, const std::string& body) {
    Net::HttpResponse response;
    response.body = body;
    Tasks::TaskCompletionSource<Net::HttpResponse> answer;
    {
      std::lock_guard lock(m_mutex);
      answer = answers.at(request);
    }
    answer.TrySetResult(response);
  }

  std::deque<Tasks::TaskCompletionSource<Net::HttpResponse>> answers;
  Tasks::TaskCompletionSource<std::shared_ptr<Net::IWebSocket>> connected;
  std::shared_ptr<Net::IWebSocketListener> socketListener;

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_urls;
};

// Whether `holds` comes true within a few seconds.
bool Soon(const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!holds() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return holds();
}

class OpenSocket final : public Net::IWebSocket {
 public:
  void SendText(std::string text, SendDone) override { sent.push_back(std::move(text)); }
  void Close(int, std::string) override {}
  void Kill() override {}
  void HoldReading(bool) override {}
  bool IsOpen() const override { return true; }
  std::size_t BufferedAmount() const override { return 0; }
  std::vector<std::string> sent;
};

class HeardSocket final : public Net::IWebSocketListener {
 public:
  void OnText(std::string text) override { heard.push_back(std::move(text)); }
  std::vector<std::string> heard;
};

// Each task's completion as it happens, in a list the test reads; unpaced answers come on
// the threads that bring them.
class Notes {
 public:
  void Add(std::string body) {
    std::lock_guard lock(m_mutex);
    m_bodies.push_back(std::move(body));
  }
  std::vector<std::string> Get() const {
    std::lock_guard lock(m_mutex);
    return m_bodies;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_bodies;
};

Tasks::Task<void> Note(Tasks::Task<Net::HttpResponse> task, Notes* done) {
  Net::HttpResponse response = co_await task.ConfigureAwait(false);
  done->Add(response.body);
}

Net::HttpRequest To(const std::string& url) {
  Net::HttpRequest request;
  request.url = url;
  return request;
}

TEST(PacedTransport, RequestsGoOutOneAtATimeAndTheirAnswersWaitForTheRoadInTheOrderTheyWentOut) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  Notes done;
  Note(paced->SendAsync(To("http://a/first"), {}), &done);
  Note(paced->SendAsync(To("http://a/second"), {}), &done);
  EXPECT_EQ(network->Urls(), std::vector<std::string>{"http://a/first"}) << "the second waits for the first's answer";
  EXPECT_TRUE(paced->OnTheWire());

  network->Answer(0, "first");
  ASSERT_TRUE(Soon([&] { return network->Urls().size() == 2; })) << "the second goes once the first is answered";
  EXPECT_EQ(network->Urls()[1], "http://a/second");
  EXPECT_TRUE(done.Get().empty()) << "nothing arrives before the road lets it in";
  EXPECT_TRUE(paced->OnTheWire());
  EXPECT_EQ(paced->LetIn(), 1u);
  EXPECT_EQ(done.Get(), std::vector<std::string>{"first"});
  EXPECT_TRUE(paced->OnTheWire()) << "the second is still out";
  EXPECT_EQ(paced->LetIn(), 0u);

  // The second went out on a pool thread, whose wait may take the answer a moment later.
  network->Answer(1, "second");
  std::size_t letIn = 0;
  EXPECT_TRUE(Soon([&] { return (letIn += paced->LetIn()) == 1u; }));
  EXPECT_EQ(done.Get(), (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(paced->OnTheWire());
}

TEST(PacedTransport, ASocketMessageThatAsksForAnAnswerKeepsTheWireBusyAndItsEventsComeAfterTheAnswers) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  auto heard = std::make_shared<HeardSocket>();
  auto connecting = paced->ConnectAsync(To("ws://a/ws"), heard, {});
  auto socket = std::make_shared<OpenSocket>();
  network->connected.TrySetResult(socket);
  EXPECT_FALSE(connecting.IsCompleted());
  paced->LetIn();
  ASSERT_TRUE(connecting.IsCompleted());
  auto open = connecting.Result();

  open->SendText(R"({"cid":"7","rpc":{"id":"x"}})");
  open->SendText(R"({"status_update":{}})");
  EXPECT_EQ(socket->sent.size(), 2u);
  EXPECT_TRUE(paced->OnTheWire()) << "the message with a cid waits for its answer";

  Notes done;
  Note(paced->SendAsync(To("http://a/probe"), {}), &done);
  network->socketListener->OnText(R"({"cid":"7","rpc":{}})");
  network->socketListener->OnText(R"({"notifications":{}})");
  EXPECT_TRUE(paced->OnTheWire()) << "the request is still out";
  EXPECT_EQ(paced->LetIn(), 0u) << "socket events wait behind the request still out";
  EXPECT_TRUE(heard->heard.empty());
  network->Answer(0, "probe");
  EXPECT_EQ(paced->LetIn(), 3u);
  EXPECT_FALSE(paced->OnTheWire());
  EXPECT_EQ(done.Get(), std::vector<std::string>{"probe"});
  EXPECT_EQ(heard->heard.size(), 2u);
}

TEST(PacedTransport, UnpacedAnswersPassStraightThroughAndWaitingRequestsGoOut) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  Notes done;
  Note(paced->SendAsync(To("http://a/came"), {}), &done);
  Note(paced->SendAsync(To("http://a/coming"), {}), &done);
  network->Answer(0, "came");
  ASSERT_TRUE(Soon([&] { return network->Urls().size() == 2; }));
  Note(paced->SendAsync(To("http://a/waiting"), {}), &done);
  EXPECT_EQ(network->Urls().size(), 2u) << "its turn comes after the one still out";

  paced->Unpace();
  EXPECT_EQ(done.Get(), std::vector<std::string>{"came"}) << "what had come goes in at once";
  EXPECT_EQ(network->Urls().size(), 3u) << "what waited its turn goes out at once";
  network->Answer(2, "waiting");
  network->Answer(1, "coming");
  EXPECT_TRUE(Soon([&] { return done.Get().size() == 3; })) << "it went out on a pool thread";
  EXPECT_EQ(done.Get(), (std::vector<std::string>{"came", "waiting", "coming"}));
  EXPECT_FALSE(paced->OnTheWire());
}

}  // namespace
