#include "road/PacedTransport.hpp"

#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/tasks/ThreadPool.hpp"

namespace Aerorig {

namespace {

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;
using Platform::Net::IWebSocket;
using Platform::Net::IWebSocketListener;
namespace Tasks = Platform::Tasks;

// The "cid" of a socket envelope that has one.
std::optional<std::string> CidOf(const std::string& text) {
  const nlohmann::json envelope = nlohmann::json::parse(text, nullptr, false);
  if (!envelope.is_object()) return std::nullopt;
  const auto cid = envelope.find("cid");
  if (cid == envelope.end() || !cid->is_string()) return std::nullopt;
  return cid->get<std::string>();
}

class PacedSocket final : public IWebSocket {
 public:
  PacedSocket(std::shared_ptr<IWebSocket> socket, std::weak_ptr<PacedTransport> transport)
      : m_socket(std::move(socket)), m_transport(std::move(transport)) {}
  void SendText(std::string text, SendDone done) override {
    if (auto transport = m_transport.lock(); transport && m_socket->IsOpen()) transport->Sent(text);
    m_socket->SendText(std::move(text), std::move(done));
  }
  void Close(int code, std::string reason) override { m_socket->Close(code, std::move(reason)); }
  void Kill() override { m_socket->Kill(); }
  void HoldReading(bool hold) override { m_socket->HoldReading(hold); }
  bool IsOpen() const override { return m_socket->IsOpen(); }
  std::size_t BufferedAmount() const override { return m_socket->BufferedAmount(); }

 private:
  std::shared_ptr<IWebSocket> m_socket;
  std::weak_ptr<PacedTransport> m_transport;
};

// Hears the socket on its I/O thread and hands each event to the transport to hold.
class PacedListener final : public IWebSocketListener {
 public:
  PacedListener(std::shared_ptr<IWebSocketListener> listener, std::weak_ptr<PacedTransport> transport)
      : m_listener(std::move(listener)), m_transport(std::move(transport)) {}
  void OnText(std::string text) override {
    Hand([listener = m_listener, text] { listener->OnText(text); }, &text);
  }
  void OnClosed(int code, std::string reason) override {
    Hand([listener = m_listener, code, reason = std::move(reason)] { listener->OnClosed(code, reason); }, nullptr);
    if (auto transport = m_transport.lock()) transport->Closed();
  }
  void OnError(std::string message) override {
    Hand([listener = m_listener, message = std::move(message)] { listener->OnError(message); }, nullptr);
  }

 private:
  void Hand(std::function<void()> event, const std::string* text) {
    if (auto transport = m_transport.lock())
      transport->Arrived(std::move(event), text);
    else
      event();
  }
  std::shared_ptr<IWebSocketListener> m_listener;
  std::weak_ptr<PacedTransport> m_transport;
};

}  // namespace

std::shared_ptr<PacedTransport> PacedTransport::Create(std::shared_ptr<Platform::Net::IHttpTransport> http,
                                                       std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                                                       std::shared_ptr<WireBell> bell) {
  return std::shared_ptr<PacedTransport>(new PacedTransport(std::move(http), std::move(webSockets), std::move(bell)));
}

PacedTransport::PacedTransport(std::shared_ptr<Platform::Net::IHttpTransport> http,
                               std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                               std::shared_ptr<WireBell> bell)
    : m_http(std::move(http)), m_webSockets(std::move(webSockets)), m_bell(std::move(bell)) {}

std::shared_ptr<PacedTransport::Answer> PacedTransport::Expect() {
  auto answer = std::make_shared<Answer>();
  std::lock_guard lock(m_mutex);
  if (m_paced) m_answers.push_back(answer);
  return answer;
}

void PacedTransport::Hand(const std::weak_ptr<PacedTransport>& transport, const std::shared_ptr<Answer>& answer,
                          std::function<void()> deliver) {
  if (auto self = transport.lock())
    self->Came(answer, std::move(deliver));
  else
    deliver();
}

void PacedTransport::Came(const std::shared_ptr<Answer>& answer, std::function<void()> deliver) {
  {
    std::lock_guard lock(m_mutex);
    if (m_paced) {
      answer->came = true;
      answer->deliver = std::move(deliver);
      deliver = nullptr;
    }
  }
  if (deliver) deliver();
  Ring();
}

Tasks::Task<HttpResponse> PacedTransport::SendAsync(HttpRequest request, Tasks::CancellationToken token) {
  Tasks::TaskCompletionSource<HttpResponse> done;
  auto answer = Expect();
  ++*m_requestsInFlight;
  // The answer is awaited without a context: it is kept on the I/O thread that brings it.
  // The wait holds this layer weakly: the transport below holds the wait.
  const auto wait = [](Tasks::Task<HttpResponse> sent, Tasks::TaskCompletionSource<HttpResponse> done,
                       std::shared_ptr<Answer> answer, std::weak_ptr<PacedTransport> self,
                       std::shared_ptr<std::atomic<int>> inFlight) -> Tasks::Task<void> {
    std::function<void()> deliver;
    try {
      HttpResponse response = co_await sent.ConfigureAwait(false);
      deliver = [done, response = std::move(response), inFlight]() mutable {
        done.TrySetResult(std::move(response));
        --*inFlight;
      };
    } catch (...) {
      deliver = [done, error = std::current_exception(), inFlight]() mutable {
        done.TrySetException(error);
        --*inFlight;
      };
    }
    if (auto transport = self.lock()) transport->Answered();
    Hand(self, answer, std::move(deliver));
  };
  Send([http = m_http, request = std::move(request), token = std::move(token), done, answer, self = weak_from_this(),
        inFlight = m_requestsInFlight, wait]() mutable {
    wait(http->SendAsync(std::move(request), std::move(token)), done, answer, self, inFlight);
  });
  return done.Task();
}

void PacedTransport::Send(std::function<void()> send) {
  {
    std::lock_guard lock(m_mutex);
    if (m_paced && m_sending) {
      m_sends.push_back(std::move(send));
      return;
    }
    m_sending = m_paced;
  }
  send();
}

void PacedTransport::Answered() {
  std::function<void()> next;
  {
    std::lock_guard lock(m_mutex);
    if (m_sends.empty()) {
      m_sending = false;
      return;
    }
    next = std::move(m_sends.front());
    m_sends.pop_front();
  }
  // Not from inside the transport's completion on its I/O thread.
  if (!Quillarc::Framework::ThreadPool::QueueUserWorkItem(std::move(next))) {
    std::lock_guard lock(m_mutex);
    m_sending = false;
  }
}

PacedTransport::~PacedTransport() {
  // Whatever still waited its turn goes out now, so no caller waits for good.
  for (auto& send : m_sends) send();
}

Tasks::Task<std::shared_ptr<IWebSocket>> PacedTransport::ConnectAsync(HttpRequest upgrade,
                                                                      std::shared_ptr<IWebSocketListener> listener,
                                                                      Tasks::CancellationToken token) {
  Tasks::TaskCompletionSource<std::shared_ptr<IWebSocket>> done;
  auto answer = Expect();
  auto paced = std::make_shared<PacedListener>(std::move(listener), weak_from_this());
  [](Tasks::Task<std::shared_ptr<IWebSocket>> connecting, Tasks::TaskCompletionSource<std::shared_ptr<IWebSocket>> done,
     std::shared_ptr<Answer> answer, std::weak_ptr<PacedTransport> self) -> Tasks::Task<void> {
    std::function<void()> deliver;
    try {
      std::shared_ptr<IWebSocket> socket = co_await connecting.ConfigureAwait(false);
      auto wrapped = std::make_shared<PacedSocket>(std::move(socket), self);
      deliver = [done, wrapped]() mutable { done.TrySetResult(wrapped); };
    } catch (...) {
      deliver = [done, error = std::current_exception()]() mutable { done.TrySetException(error); };
    }
    Hand(self, answer, std::move(deliver));
  }(m_webSockets->ConnectAsync(std::move(upgrade), paced, std::move(token)), done, answer, weak_from_this());
  return done.Task();
}

void PacedTransport::Sent(const std::string& text) {
  std::optional<std::string> cid = CidOf(text);
  if (!cid) return;
  std::lock_guard lock(m_mutex);
  if (m_paced) m_awaitedCids.insert(*cid);
}

void PacedTransport::Arrived(std::function<void()> delivery, const std::string* text) {
  std::optional<std::string> cid = text ? CidOf(*text) : std::nullopt;
  {
    std::lock_guard lock(m_mutex);
    if (m_paced) {
      m_socketEvents.push_back(std::move(delivery));
      if (cid) m_awaitedCids.erase(*cid);
      delivery = nullptr;
    }
  }
  if (delivery) delivery();
  Ring();
}

void PacedTransport::Closed() {
  {
    std::lock_guard lock(m_mutex);
    // Nothing more comes on that socket.
    m_awaitedCids.clear();
  }
  Ring();
}

bool PacedTransport::OnTheWire() const {
  std::lock_guard lock(m_mutex);
  return !m_answers.empty() || !m_awaitedCids.empty();
}

std::size_t PacedTransport::LetIn() {
  std::vector<std::function<void()>> deliveries;
  {
    std::lock_guard lock(m_mutex);
    std::size_t ready = 0;
    while (ready < m_answers.size() && m_answers[ready]->came) ++ready;
    for (std::size_t i = 0; i < ready; ++i) deliveries.push_back(std::move(m_answers[i]->deliver));
    m_answers.erase(m_answers.begin(), m_answers.begin() + static_cast<std::ptrdiff_t>(ready));
    // A socket's events wait behind every answer still to come, so the two keep one order.
    if (m_answers.empty()) {
      for (auto& event : m_socketEvents) deliveries.push_back(std::move(event));
      m_socketEvents.clear();
    }
  }
  for (auto& deliver : deliveries) deliver();
  return deliveries.size();
}

void PacedTransport::Unpace() {
  std::vector<std::shared_ptr<Answer>> answers;
  std::vector<std::function<void()>> events;
  std::deque<std::function<void()>> sends;
  {
    std::lock_guard lock(m_mutex);
    m_paced = false;
    answers.swap(m_answers);
    sends.swap(m_sends);
    events.swap(m_socketEvents);
    m_awaitedCids.clear();
  }
  // What has come goes in now; what is still coming passes through when it comes.
  for (auto& answer : answers) {
    std::function<void()> deliver;
    {
      std::lock_guard lock(m_mutex);
      if (answer->came) deliver = std::move(answer->deliver);
    }
    if (deliver) deliver();
  }
  for (auto& event : events) event();
  for (auto& send : sends) send();
}

}  // namespace Aerorig
