/*
 * Sends a device's HTTP and WebSocket traffic in numbered turns and holds what comes back until it
 * is let in, so the timing of the I/O threads does not reorder it. WireTurns is the queue that
 * several transports can share: Take queues a send, and SendNext lets one out under the next turn
 * number. PacedTransport counts the turns that have not ended: an HTTP answer ends its own, and a
 * socket's text ends with the answer to a probe sent behind it. OnTheWire reads those counts, and
 * LetIn delivers what is held, sorted by turn. Each class has its own Unpace, after which its
 * traffic passes straight through.
 */
#include "road/PacedTransport.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Aerorig {

namespace {

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;
using Platform::Net::IWebSocket;
using Platform::Net::IWebSocketListener;
namespace Tasks = Platform::Tasks;

// The "cid" of a socket envelope that has one.
std::optional<std::string> CidOf(const std::string& text) {
  // With exceptions off, text that is not JSON parses to a discarded value, which is no object, so
  // it ends as "no cid" and goes on to the listener like other traffic.
  const nlohmann::json envelope = nlohmann::json::parse(text, nullptr, false);
  if (!envelope.is_object()) return std::nullopt;
  const auto cid = envelope.find("cid");
  if (cid == envelope.end() || !cid->is_string()) return std::nullopt;
  return cid->get<std::string>();
}

// What asks a socket of the back-end for an answer that carries the "cid" back: the
// chat-and-voice gateway answers a heartbeat, the game back-end's socket a ping.
std::string ProbeText(const std::string& url, const std::string& cid) {
  if (url.find("/chatvoice/v1/gateway") != std::string::npos)
    return nlohmann::json{{"op", "heartbeat"}, {"cid", cid}}.dump();
  return nlohmann::json{{"ping", nlohmann::json::object()}, {"cid", cid}}.dump();
}

}  // namespace

// One socket as this layer follows it. Touched under the transport's lock.
struct PacedTransport::Socket {
  // Orders deliveries of the same turn. Sockets count from 1 in the order ConnectAsync was called;
  // HTTP answers and the opening of a socket use 0 and so come first.
  int rank = 0;
  std::string url;
  // Weak, so that this state, which the listener also holds, does not keep the socket alive. The
  // PacedSocket given to the caller holds the strong reference.
  std::weak_ptr<IWebSocket> raw;
  bool closed = false;
  int closeTurns = 0;                  // turns that end when it has closed
  std::map<std::string, bool> probes;  // cid -> whether its answer ends a turn (else a drain's)
};

namespace {

// Sends in turn. Once closing, it is no longer open to its caller, though its close waits
// for its turn behind what was sent before.
class PacedSocket final : public IWebSocket {
 public:
  PacedSocket(std::shared_ptr<IWebSocket> socket, std::weak_ptr<PacedTransport> transport,
              std::shared_ptr<PacedTransport::Socket> state, std::shared_ptr<WireTurns> turns, int device)
      : m_socket(std::move(socket)),
        m_transport(std::move(transport)),
        m_state(std::move(state)),
        m_turns(std::move(turns)),
        m_device(device) {}

  void SendText(std::string text, SendDone done) override {
    // The queued send holds the raw socket itself, so it still goes out if the caller drops this
    // wrapper before its turn.
    m_turns->Take(m_device, [socket = m_socket, transport = m_transport, state = m_state, text = std::move(text),
                  done = std::move(done)](std::uint64_t) mutable {
      auto paced = transport.lock();
      if (paced) paced->Began();
      socket->SendText(std::move(text), std::move(done));
      // The probe must follow the text on the same socket: its answer then shows that the back-end
      // has got past the text, and that ends the turn begun above.
      if (paced) paced->ProbeBehind(state);
    });
  }
  void Close(int code, std::string reason) override {
    // Set at the call and not at the turn, so IsOpen turns false at once while the close itself
    // still waits in the queue.
    m_closing = true;
    m_turns->Take(m_device, [socket = m_socket, transport = m_transport, state = m_state, code,
                  reason = std::move(reason)](std::uint64_t) mutable {
      auto paced = transport.lock();
      if (paced) paced->Began();
      socket->Close(code, std::move(reason));
      if (paced) paced->CloseTurn(state);
    });
  }
  void Kill() override {
    m_closing = true;
    m_turns->Take(m_device, [socket = m_socket, transport = m_transport, state = m_state](std::uint64_t) {
      auto paced = transport.lock();
      if (paced) paced->Began();
      socket->Kill();
      if (paced) paced->CloseTurn(state);
    });
  }
  void HoldReading(bool hold) override { m_socket->HoldReading(hold); }
  bool IsOpen() const override { return !m_closing && m_socket->IsOpen(); }
  // Counts what the raw socket has been given. Text still waiting for its turn is not in it.
  std::size_t BufferedAmount() const override { return m_socket->BufferedAmount(); }

 private:
  std::shared_ptr<IWebSocket> m_socket;
  std::weak_ptr<PacedTransport> m_transport;
  std::shared_ptr<PacedTransport::Socket> m_state;
  std::shared_ptr<WireTurns> m_turns;
  int m_device;
  std::atomic<bool> m_closing{false};
};

// Hears the socket on its I/O thread and hands each event to the transport to hold.
class PacedListener final : public IWebSocketListener {
 public:
  PacedListener(std::shared_ptr<IWebSocketListener> listener, std::weak_ptr<PacedTransport> transport,
                std::shared_ptr<PacedTransport::Socket> state)
      : m_listener(std::move(listener)), m_transport(std::move(transport)), m_state(std::move(state)) {}
  void OnText(std::string text) override {
    auto transport = m_transport.lock();
    // Without the transport there is nowhere to hold the event, so the listener hears it directly
    // on the calling thread.
    if (!transport) return m_listener->OnText(std::move(text));
    transport->Arrived(m_state, &text, [listener = m_listener, text] { listener->OnText(text); });
  }
  void OnClosed(int code, std::string reason) override {
    auto event = [listener = m_listener, code, reason = std::move(reason)] { listener->OnClosed(code, reason); };
    if (auto transport = m_transport.lock())
      transport->Closed(m_state, std::move(event));
    else
      event();
  }
  void OnError(std::string message) override {
    auto event = [listener = m_listener, message = std::move(message)] { listener->OnError(message); };
    if (auto transport = m_transport.lock())
      transport->Arrived(m_state, nullptr, std::move(event));
    else
      event();
  }

 private:
  std::shared_ptr<IWebSocketListener> m_listener;
  std::weak_ptr<PacedTransport> m_transport;
  std::shared_ptr<PacedTransport::Socket> m_state;
};

}  // namespace

// --- the turns ------------------------------------------------------------------------------

int WireTurns::Join() {
  // Numbers devices from 0 in the order they join. SendNext favours the lower number, so the order
  // in which transports are created is part of the order of the traffic.
  std::lock_guard lock(m_mutex);
  return m_devices++;
}

void WireTurns::Take(int device, Traffic traffic) {
  {
    std::lock_guard lock(m_mutex);
    if (m_paced) {
      m_waiting.push_back({device, m_made++, std::move(traffic)});
      return;
    }
  }
  // Reached only when unpaced, with the lock released: the traffic runs on the caller's thread and
  // may itself call Take.
  Send(traffic);
}

// Lets out one piece of traffic: the lowest device first, and within a device the oldest. With
// device 1 made 0, device 0 made 1 and device 1 made 2 waiting, they leave as made 1, 0, 2.
// Returns false when nothing waits.
bool WireTurns::SendNext() {
  Traffic next;
  {
    std::lock_guard lock(m_mutex);
    const auto first = std::min_element(m_waiting.begin(), m_waiting.end(), [](const Queued& a, const Queued& b) {
      return a.device != b.device ? a.device < b.device : a.made < b.made;
    });
    if (first == m_waiting.end()) return false;
    next = std::move(first->traffic);
    m_waiting.erase(first);
  }
  Send(next);
  return true;
}

void WireTurns::Send(Traffic& traffic) {
  // Outside any device's main thread: nothing of the sending may be posted to one.
  Platform::SynchronizationContextScope outside(nullptr);
  traffic(++m_turn);
}

bool WireTurns::Waiting() const {
  std::lock_guard lock(m_mutex);
  return !m_waiting.empty();
}

void WireTurns::Unpace() {
  std::vector<Queued> waiting;
  {
    std::lock_guard lock(m_mutex);
    m_paced = false;
    waiting.swap(m_waiting);
  }
  // These go out in the order they were made, across devices, since the queue is only appended to
  // and erased from; the device order of SendNext no longer applies.
  for (auto& each : waiting) Send(each.traffic);
}

// --- the transport --------------------------------------------------------------------------

std::shared_ptr<PacedTransport> PacedTransport::Create(std::shared_ptr<Platform::Net::IHttpTransport> http,
                                                       std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                                                       std::shared_ptr<WireTurns> turns) {
  // Without shared turns the transport gets a queue of its own and is device 0 on it.
  if (!turns) turns = std::make_shared<WireTurns>();
  return std::shared_ptr<PacedTransport>(new PacedTransport(std::move(http), std::move(webSockets), std::move(turns)));
}

PacedTransport::PacedTransport(std::shared_ptr<Platform::Net::IHttpTransport> http,
                               std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                               std::shared_ptr<WireTurns> turns)
    : m_http(std::move(http)), m_webSockets(std::move(webSockets)), m_turns(std::move(turns)), m_device(m_turns->Join()) {}

PacedTransport::~PacedTransport() = default;

// Opens a turn in the count. It is called before the traffic is handed down, as the answer may
// come on another thread at once and would otherwise be counted off first.
void PacedTransport::Began() {
  std::lock_guard lock(m_mutex);
  if (m_paced) ++m_turnsOut;
}

// Static in effect: a wait that outlives the transport still completes its caller's task, by
// running the delivery right here.
void PacedTransport::Hand(const std::weak_ptr<PacedTransport>& transport, std::uint64_t turn,
                          std::function<void()> delivery) {
  if (auto self = transport.lock())
    self->Held(turn, 0, std::move(delivery), true);
  else
    delivery();
}

void PacedTransport::Held(std::uint64_t turn, int rank, std::function<void()> delivery, bool endsTurn) {
  {
    std::lock_guard lock(m_mutex);
    if (m_paced) {
      m_held.push_back({turn, rank, std::move(delivery)});
      delivery = nullptr;
      // Done under the same lock as the push, so whoever sees the count reach zero also finds the
      // delivery among the held ones.
      if (endsTurn) --m_turnsOut;
    }
  }
  // Still set only when unpaced. It runs outside the lock because a delivery may send again, and
  // Began takes that lock.
  if (delivery) delivery();
  Ring();
}

Tasks::Task<HttpResponse> PacedTransport::SendAsync(HttpRequest request, Tasks::CancellationToken token) {
  Tasks::TaskCompletionSource<HttpResponse> done;
  // Counted from the call, so a request still queued for its turn is in flight too. It is counted
  // off only after the caller's task has been completed, not when the answer arrives.
  ++*m_requestsInFlight;
  // The answer is awaited without a context: it is kept on the I/O thread that brings it.
  // The wait holds this layer weakly: the transport below holds the wait.
  const auto wait = [](Tasks::Task<HttpResponse> sent, Tasks::TaskCompletionSource<HttpResponse> done,
                       std::weak_ptr<PacedTransport> self, std::shared_ptr<std::atomic<int>> inFlight,
                       std::uint64_t turn) -> Tasks::Task<void> {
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
    // Success and failure both come through here, so a failed request ends its turn just as an
    // answered one does.
    Hand(self, turn, std::move(deliver));
  };
  // The token goes down with the request, so a cancellation made while the request is queued
  // reaches the transport below only at its turn.
  m_turns->Take(m_device, [http = m_http, request = std::move(request), token = std::move(token), done, self = weak_from_this(),
                 inFlight = m_requestsInFlight, wait](std::uint64_t turn) mutable {
    if (auto paced = self.lock()) paced->Began();
    // The wait captures nothing and gets all it needs as by-value parameters, which the coroutine
    // keeps in its own frame; captures would die with the lambda while the answer is still
    // awaited.
    wait(http->SendAsync(std::move(request), std::move(token)), done, self, inFlight, turn);
  });
  return done.Task();
}

Tasks::Task<std::shared_ptr<IWebSocket>> PacedTransport::ConnectAsync(HttpRequest upgrade,
                                                                      std::shared_ptr<IWebSocketListener> listener,
                                                                      Tasks::CancellationToken token) {
  Tasks::TaskCompletionSource<std::shared_ptr<IWebSocket>> done;
  auto state = std::make_shared<Socket>();
  state->url = upgrade.url;
  {
    std::lock_guard lock(m_mutex);
    // Taken at the call, not when the connection opens, so two sockets keep their ranks whichever
    // of them connects first.
    state->rank = ++m_socketsOpened;
  }
  auto paced = std::make_shared<PacedListener>(std::move(listener), weak_from_this(), state);
  const auto wait = [](Tasks::Task<std::shared_ptr<IWebSocket>> connecting,
                       Tasks::TaskCompletionSource<std::shared_ptr<IWebSocket>> done, std::shared_ptr<Socket> state,
                       std::weak_ptr<PacedTransport> self, std::uint64_t turn) -> Tasks::Task<void> {
    std::function<void()> deliver;
    try {
      std::shared_ptr<IWebSocket> socket = co_await connecting.ConfigureAwait(false);
      auto transport = self.lock();
      if (!transport) {
        // With the transport gone there is no pacing left to do, and the caller gets the raw
        // socket unwrapped.
        done.TrySetResult(socket);
        co_return;
      }
      transport->Opened(state, std::move(socket), turn,
                        [done](std::shared_ptr<IWebSocket> wrapped) mutable { done.TrySetResult(std::move(wrapped)); });
      co_return;
    } catch (...) {
      deliver = [done, error = std::current_exception()]() mutable { done.TrySetException(error); };
    }
    Hand(self, turn, std::move(deliver));
  };
  m_turns->Take(m_device, [webSockets = m_webSockets, upgrade = std::move(upgrade), paced, token = std::move(token), done, state,
                 self = weak_from_this(), wait](std::uint64_t turn) mutable {
    if (auto transport = self.lock()) transport->Began();
    wait(webSockets->ConnectAsync(std::move(upgrade), paced, std::move(token)), done, state, self, turn);
  });
  return done.Task();
}

void PacedTransport::Opened(const std::shared_ptr<Socket>& socket, std::shared_ptr<IWebSocket> raw, std::uint64_t turn,
                            std::function<void(std::shared_ptr<IWebSocket>)> deliver) {
  auto wrapped = std::make_shared<PacedSocket>(raw, weak_from_this(), socket, m_turns, m_device);
  auto delivery = [deliver = std::move(deliver), wrapped] { deliver(wrapped); };
  {
    std::lock_guard lock(m_mutex);
    // Set before the probe below, which finds the socket through this pointer and would otherwise
    // take it for closed and end the turn early.
    socket->raw = raw;
    m_sockets.push_back(socket);
  }
  // The back-end may push to others as a socket opens (a player comes online): the turn
  // ends with the probe's answer.
  Held(turn, 0, std::move(delivery), false);
  ProbeBehind(socket);
}

// Call with the lock held. It returns the text to send, or an empty string when unpaced or closed,
// which means no answer is to be waited for. A probe that ends a turn adds nothing to a count,
// since Began has counted that turn; a drain's probe belongs to no turn and is counted here.
std::string PacedTransport::RegisterProbe(Socket& socket, bool endsTurn) {
  if (!m_paced || socket.closed) return {};
  std::string cid = "paced-" + std::to_string(++m_probes);
  socket.probes.emplace(cid, endsTurn);
  if (!endsTurn) ++m_drainsOut;
  return ProbeText(socket.url, cid);
}

void PacedTransport::ProbeBehind(const std::shared_ptr<Socket>& socket) {
  std::string probe;
  std::shared_ptr<IWebSocket> raw;
  {
    std::lock_guard lock(m_mutex);
    if (!m_paced) return;
    raw = socket->raw.lock();
    if (raw) probe = RegisterProbe(*socket, true);
    // Closed: nothing of it is left to serve.
    if (probe.empty()) --m_turnsOut;
  }
  // Sent after the lock is released but registered before it, so even an immediate answer is
  // recognised by its cid and kept from the listener.
  if (!probe.empty()) raw->SendText(std::move(probe));
  Ring();
}

// Ends the turn of a Close or Kill. If the socket has already closed, no further event will end
// it, so it is counted off now; otherwise it is left in closeTurns for Closed to take off.
void PacedTransport::CloseTurn(const std::shared_ptr<Socket>& socket) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_paced) return;
    if (socket->closed || socket->raw.expired())
      --m_turnsOut;
    else
      ++socket->closeTurns;
  }
  Ring();
}

// Probes each open socket without taking a turn. Once the answers are in, what the back-end had
// sent on those sockets before them has arrived as well, because a socket keeps its order.
void PacedTransport::Drain() {
  std::vector<std::pair<std::shared_ptr<IWebSocket>, std::string>> probes;
  {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_sockets, [](const std::weak_ptr<Socket>& socket) {
      auto open = socket.lock();
      return !open || open->closed;
    });
    for (const auto& weak : m_sockets) {
      auto socket = weak.lock();
      auto raw = socket->raw.lock();
      if (!raw) continue;
      if (std::string probe = RegisterProbe(*socket, false); !probe.empty()) probes.emplace_back(raw, std::move(probe));
    }
  }
  for (auto& [raw, probe] : probes) raw->SendText(std::move(probe));
}

void PacedTransport::Arrived(const std::shared_ptr<Socket>& socket, const std::string* text,
                             std::function<void()> delivery) {
  std::optional<std::string> cid = text ? CidOf(*text) : std::nullopt;
  {
    std::lock_guard lock(m_mutex);
    if (cid) {
      // A probe's answer, paced or not, is this layer's own.
      if (auto probe = socket->probes.find(*cid); probe != socket->probes.end()) {
        // The probe remembers which count it was entered in: a turn's answer lowers m_turnsOut, a
        // drain's lowers m_drainsOut.
        if (m_paced) --(probe->second ? m_turnsOut : m_drainsOut);
        socket->probes.erase(probe);
        delivery = nullptr;
      }
    }
    if (delivery && m_paced) {
      // A push does not say which send caused it, so it is filed under the latest turn sent when
      // it arrives.
      m_held.push_back({m_turns->Turn(), socket->rank, std::move(delivery)});
      delivery = nullptr;
    }
  }
  if (delivery) delivery();
  Ring();
}

void PacedTransport::Closed(const std::shared_ptr<Socket>& socket, std::function<void()> delivery) {
  {
    std::lock_guard lock(m_mutex);
    socket->closed = true;
    // Nothing more comes on it: its probes are answered by its close.
    if (m_paced) {
      // Settles all that waited on this socket. With one turn's probe, one drain's probe and one
      // closeTurns, m_turnsOut falls by 2 and m_drainsOut by 1; without this OnTheWire would stay
      // true.
      for (const auto& [cid, endsTurn] : socket->probes) --(endsTurn ? m_turnsOut : m_drainsOut);
      m_turnsOut -= socket->closeTurns;
      m_held.push_back({m_turns->Turn(), socket->rank, std::move(delivery)});
      delivery = nullptr;
    }
    // Cleared when unpaced too, where the counts are already zero and must not be lowered again.
    socket->probes.clear();
    socket->closeTurns = 0;
  }
  if (delivery) delivery();
  Ring();
}

bool PacedTransport::OnTheWire() const {
  std::lock_guard lock(m_mutex);
  return m_turnsOut > 0 || m_drainsOut > 0;
}

// Runs the held deliveries on the calling thread and returns how many there were. The list is
// swapped out first, so what arrives during a delivery is held for the next call.
std::size_t PacedTransport::LetIn() {
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(m_mutex);
    deliveries.swap(m_held);
  }
  // For turn 5 an HTTP answer of rank 0 comes before pushes of ranks 1 and 2, and all of them
  // before turn 6. The sort is stable because events of one socket in one turn compare equal and
  // must stay in the order they arrived.
  std::stable_sort(deliveries.begin(), deliveries.end(), [](const Delivery& a, const Delivery& b) {
    return a.turn != b.turn ? a.turn < b.turn : a.rank < b.rank;
  });
  for (auto& delivery : deliveries) delivery.deliver();
  return deliveries.size();
}

void PacedTransport::Unpace() {
  {
    std::lock_guard lock(m_mutex);
    m_paced = false;
    // Answers still to come no longer touch the counts once unpaced, so these would never fall to
    // zero by themselves.
    m_turnsOut = 0;
    m_drainsOut = 0;
  }
  // What came while paced goes in now; what is still coming passes through when it comes.
  LetIn();
}

}  // namespace Aerorig
