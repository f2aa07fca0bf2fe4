// The road's network layer: every device's traffic takes its turn, one at a time, device by
// device in the order it was made; a socket message's turn ends when the probe behind it is
// answered; what comes back waits until the road lets it in, by turn, answers before each
// socket's events; probes never reach the device.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "road/PacedTransport.hpp"

namespace {

namespace Net = Platform::Net;
namespace Tasks = Platform::Tasks;
using Aerorig::PacedTransport;
using Aerorig::WireTurns;
using nlohmann::json;

// What a socket was given to send, read by the test.
class OpenSocket final : public Net::IWebSocket {
 public:
  void SendText(std::string text, SendDone) override { sent.push_back(std::move(text)); }
  void Close(int, std::string) override { closes.push_back("close"); }
  void Kill() override { closes.push_back("kill"); }
  void HoldReading(bool) override {}
  bool IsOpen() const override { return true; }
  std::size_t BufferedAmount() const override { return 0; }
  // The probe's cid of the last frame sent, when it is a probe.
  std::string LastCid() const { return json::parse(sent.back()).value("cid", ""); }
  std::vector<std::string> sent;
  std::vector<std::string> closes;
};

// A network whose answers the test gives, in the order it likes, on the test's thread.
class HeldNetwork final : public Net::IHttpTransport, public Net::IWebSocketTransport {
 public:
  Tasks::Task<Net::HttpResponse> SendAsync(Net::HttpRequest request, Tasks::CancellationToken) override {
    sent.push_back(request.url);
    answers.emplace_back();
    return answers.back().Task();
  }
  Tasks::Task<std::shared_ptr<Net::IWebSocket>> ConnectAsync(Net::HttpRequest upgrade,
                                                             std::shared_ptr<Net::IWebSocketListener> listener,
                                                             Tasks::CancellationToken) override {
    sent.push_back(upgrade.url);
    listeners.push_back(std::move(listener));
    connections.emplace_back();
    return connections.back().Task();
  }
  void Answer(std::size_t request, const std::string& body) {
    Net::HttpResponse response;
    response.body = body;
    answers.at(request).TrySetResult(response);
  }
  // Opens the n-th socket asked for.
  std::shared_ptr<OpenSocket> Open(std::size_t n) {
    auto socket = std::make_shared<OpenSocket>();
    connections.at(n).TrySetResult(socket);
    return socket;
  }

  std::vector<std::string> sent;  // urls, in the order they reached the network
  std::deque<Tasks::TaskCompletionSource<Net::HttpResponse>> answers;
  std::deque<Tasks::TaskCompletionSource<std::shared_ptr<Net::IWebSocket>>> connections;
  std::vector<std::shared_ptr<Net::IWebSocketListener>> listeners;
};

class Heard final : public Net::IWebSocketListener {
 public:
  explicit Heard(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  void OnText(std::string text) override { m_log.push_back(m_name + " " + text); }
  void OnClosed(int, std::string) override { m_log.push_back(m_name + " closed"); }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

Tasks::Task<void> Note(Tasks::Task<Net::HttpResponse> task, std::vector<std::string>* log) {
  Net::HttpResponse response = co_await task.ConfigureAwait(false);
  log->push_back(response.body);
}

Net::HttpRequest To(const std::string& url) {
  Net::HttpRequest request;
  request.url = url;
  return request;
}

// A socket of the transport, opened through its turn and let in.
std::shared_ptr<Net::IWebSocket> Connect(PacedTransport& paced, HeldNetwork& network, const std::string& url,
                                         std::shared_ptr<Net::IWebSocketListener> listener,
                                         std::shared_ptr<OpenSocket>& raw) {
  auto connecting = paced.ConnectAsync(To(url), std::move(listener), {});
  EXPECT_TRUE(paced.Turns().SendNext());
  raw = network.Open(network.connections.size() - 1);
  // The open's turn ends with the probe's answer.
  EXPECT_TRUE(paced.OnTheWire());
  network.listeners.back()->OnText(json{{"cid", raw->LastCid()}, {"pong", json::object()}}.dump());
  EXPECT_FALSE(paced.OnTheWire());
  paced.LetIn();
  return connecting.IsCompleted() ? connecting.Result() : nullptr;
}

// However two devices' traffic interleaved as it was made (on the pool's threads, at once),
// it goes out in one order: the first device's, then the second's, each in its own order.
TEST(PacedTransport, EveryDevicesTrafficTakesItsTurnOneAtATimeDeviceByDeviceInTheOrderItWasMade) {
  for (const std::vector<int>& making : {std::vector<int>{1, 0, 1}, std::vector<int>{1, 1, 0}, std::vector<int>{0, 1, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(making));
    auto network = std::make_shared<HeldNetwork>();
    auto turns = std::make_shared<WireTurns>();
    auto first = PacedTransport::Create(network, network, turns);
    auto second = PacedTransport::Create(network, network, turns);
    std::vector<std::string> done;
    int made[2] = {0, 0};
    for (int device : making) {
      const std::string name = (device == 0 ? "first-" : "second-") + std::to_string(++made[device]);
      Note((device == 0 ? first : second)->SendAsync(To("http://a/" + name), {}), &done);
    }
    EXPECT_TRUE(network->sent.empty()) << "nothing goes before its turn";
    EXPECT_FALSE(first->OnTheWire());

    ASSERT_TRUE(turns->SendNext());
    EXPECT_EQ(network->sent, std::vector<std::string>{"http://a/first-1"});
    EXPECT_TRUE(first->OnTheWire());
    EXPECT_FALSE(second->OnTheWire());
    network->Answer(0, "first-1");
    EXPECT_FALSE(first->OnTheWire()) << "answered, its turn is over";
    EXPECT_TRUE(done.empty()) << "nothing arrives before the road lets it in";

    ASSERT_TRUE(turns->SendNext());
    ASSERT_TRUE(turns->SendNext());
    EXPECT_EQ(network->sent, (std::vector<std::string>{"http://a/first-1", "http://a/second-1", "http://a/second-2"}));
    EXPECT_FALSE(turns->SendNext());
    network->Answer(2, "second-2");
    network->Answer(1, "second-1");
    EXPECT_EQ(first->LetIn(), 1u);
    EXPECT_EQ(second->LetIn(), 2u);
    EXPECT_EQ(done, (std::vector<std::string>{"first-1", "second-1", "second-2"})) << "let in by turn";
  }
}

// Each socket of the back-end is probed with what it answers: the game back-end's socket a
// ping, the chat-and-voice gateway a heartbeat, both carrying the probe's cid back.
TEST(PacedTransport, ASocketMessagesTurnEndsWhenTheProbeBehindItIsAnsweredAndProbesGoNoFurther) {
  struct Case {
    const char* url;
    const char* probe;  // the member that names the probe
    json answer;
  };
  for (const Case& c : {Case{"ws://a/ws?token=t", "ping", json{{"pong", json::object()}}},
                        Case{"ws://a/chatvoice/v1/gateway", "op", json{{"op", "heartbeat_ack"}}}}) {
    SCOPED_TRACE(c.url);
    auto network = std::make_shared<HeldNetwork>();
    auto paced = PacedTransport::Create(network, network);
    std::vector<std::string> log;
    std::shared_ptr<OpenSocket> raw;
    auto socket = Connect(*paced, *network, c.url, std::make_shared<Heard>("socket", log), raw);
    ASSERT_TRUE(socket);
    ASSERT_EQ(raw->sent.size(), 1u);
    EXPECT_TRUE(json::parse(raw->sent[0]).contains(c.probe)) << raw->sent[0];
    if (std::string(c.probe) == "op") {
      EXPECT_EQ(json::parse(raw->sent[0])["op"], "heartbeat");
    }

    socket->SendText(R"({"party_data_send":{}})");
    EXPECT_EQ(raw->sent.size(), 1u) << "it waits for its turn";
    ASSERT_TRUE(paced->Turns().SendNext());
    ASSERT_EQ(raw->sent.size(), 3u) << "the message, then the probe behind it";
    EXPECT_EQ(raw->sent[1], R"({"party_data_send":{}})");
    EXPECT_TRUE(paced->OnTheWire()) << "served only once the probe is answered";
    network->listeners[0]->OnText(R"({"party_data":{}})");
    EXPECT_TRUE(paced->OnTheWire());
    json answer = c.answer;
    answer["cid"] = raw->LastCid();
    network->listeners[0]->OnText(answer.dump());
    EXPECT_FALSE(paced->OnTheWire());

    // A drain probes every open socket; the socket's close answers what it still owes.
    paced->Drain();
    ASSERT_EQ(raw->sent.size(), 4u);
    EXPECT_TRUE(paced->OnTheWire());
    network->listeners[0]->OnClosed(1006, "");
    EXPECT_FALSE(paced->OnTheWire());
    paced->Drain();
    EXPECT_EQ(raw->sent.size(), 4u) << "a closed socket is not probed";

    EXPECT_EQ(paced->LetIn(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{R"(socket {"party_data":{}})", "socket closed"})) << "no probe's answer";
  }
}

TEST(PacedTransport, WhatCameBackIsLetInByTurnTheAnswerFirstThenEachSocketInTheOrderItOpened) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  std::vector<std::string> log;
  std::shared_ptr<OpenSocket> rawA, rawB;
  auto a = Connect(*paced, *network, "ws://a/ws", std::make_shared<Heard>("a", log), rawA);
  auto b = Connect(*paced, *network, "ws://a/chatvoice/v1/gateway", std::make_shared<Heard>("b", log), rawB);
  ASSERT_TRUE(a && b);
  const auto listenerA = network->listeners[0], listenerB = network->listeners[1];

  Note(paced->SendAsync(To("http://a/request"), {}), &log);
  b->SendText("{}");
  ASSERT_TRUE(paced->Turns().SendNext());  // the request
  // Within the turn, the other socket's push came first and the answer last.
  listenerB->OnText("1");
  listenerA->OnText("2");
  network->Answer(0, "answer");
  ASSERT_TRUE(paced->Turns().SendNext());  // b's message
  listenerA->OnText("3");
  listenerB->OnText("4");
  listenerB->OnText(json{{"op", "heartbeat_ack"}, {"cid", rawB->LastCid()}}.dump());
  EXPECT_FALSE(paced->OnTheWire());

  EXPECT_EQ(paced->LetIn(), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"answer", "a 2", "b 1", "a 3", "b 4"}));
}

TEST(PacedTransport, ASocketClosesInItsTurnBehindWhatWasSentBeforeAndIsNoLongerOpenMeanwhile) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  std::vector<std::string> log;
  std::shared_ptr<OpenSocket> raw;
  auto socket = Connect(*paced, *network, "ws://a/ws", std::make_shared<Heard>("socket", log), raw);
  ASSERT_TRUE(socket);
  socket->SendText("last words");
  socket->Close(1000, "bye");
  EXPECT_FALSE(socket->IsOpen());
  EXPECT_TRUE(raw->closes.empty());
  ASSERT_TRUE(paced->Turns().SendNext());
  EXPECT_EQ(raw->sent[1], "last words");
  network->listeners[0]->OnText(json{{"cid", raw->LastCid()}, {"pong", json::object()}}.dump());
  ASSERT_TRUE(paced->Turns().SendNext());
  EXPECT_EQ(raw->closes, std::vector<std::string>{"close"});
  EXPECT_TRUE(paced->OnTheWire()) << "until the socket has closed";
  network->listeners[0]->OnClosed(1000, "bye");
  EXPECT_FALSE(paced->OnTheWire());
}

TEST(PacedTransport, UnpacedWhatCameGoesInAtOnceAndWhatWaitedGoesOut) {
  auto network = std::make_shared<HeldNetwork>();
  auto paced = PacedTransport::Create(network, network);
  std::vector<std::string> done;
  Note(paced->SendAsync(To("http://a/came"), {}), &done);
  Note(paced->SendAsync(To("http://a/coming"), {}), &done);
  Note(paced->SendAsync(To("http://a/waiting"), {}), &done);
  ASSERT_TRUE(paced->Turns().SendNext());
  ASSERT_TRUE(paced->Turns().SendNext());
  network->Answer(0, "came");

  paced->Unpace();
  EXPECT_EQ(done, std::vector<std::string>{"came"}) << "what had come goes in at once";
  EXPECT_FALSE(paced->OnTheWire());
  paced->Turns().Unpace();
  EXPECT_EQ(network->sent.size(), 3u) << "what waited its turn goes out at once";
  network->Answer(2, "waiting");
  network->Answer(1, "coming");
  EXPECT_EQ(done, (std::vector<std::string>{"came", "waiting", "coming"})) << "straight through";
  Note(paced->SendAsync(To("http://a/later"), {}), &done);
  EXPECT_EQ(network->sent.size(), 4u);
  network->Answer(3, "later");
  EXPECT_EQ(done.back(), "later");
}

}  // namespace
