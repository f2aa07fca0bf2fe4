/*
 * Carries HTTP requests and WebSocket frames between a client and an IHttpHandler in the same
 * process, with one I/O thread standing in for the wire. SendAsync and ConnectAsync each tie the
 * caller's task to a shared pending exchange, which an answer, a time-out or a cancellation may
 * settle; the first wins and later ones change nothing. A successful connect builds two socket
 * ends that know each other weakly and hold the transport strongly. What one end does to the other
 * is posted, so the order of posts is the order in which events are heard.
 */
#include "platform/net/InProcessTransport.hpp"

#include <deque>

#include <boost/asio/steady_timer.hpp>

#include "platform/net/Url.hpp"

namespace Platform::Net {

// One end of an in-process socket pair. Frames and closes cross to the peer through the
// transport's I/O thread, so each end hears its events in order and never inside a call.
class InProcessWebSocket final : public IWebSocket, public std::enable_shared_from_this<InProcessWebSocket> {
 public:
  // Holds its transport, so the I/O thread outlives every end.
  explicit InProcessWebSocket(std::shared_ptr<InProcessTransport> owner) : m_owner(owner), m_io(owner->Io()) {}
  ~InProcessWebSocket() override {
    // An end dropped while open is a connection that vanished.
    if (m_open.exchange(false))
      if (auto peer = m_peer.lock()) m_io.Post([peer] { peer->Closed(1006, "connection dropped"); });
  }

  void Connect(std::weak_ptr<InProcessWebSocket> peer, std::shared_ptr<IWebSocketListener> listener) {
    m_peer = std::move(peer);
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
  }

  void SendText(std::string text, SendDone done) override {
    // The strong reference taken here travels with the frame, so the receiving end lives until the
    // frame has been delivered.
    auto peer = m_open ? m_peer.lock() : nullptr;
    if (!peer) {
      if (done) m_io.Post([done = std::move(done)] { done(false); });
      return;
    }
    // Counted on the caller's thread and taken off when the posted work runs: a 5-byte text adds 5
    // to BufferedAmount until then. The size must be read before the text is moved on to the peer.
    m_buffered += text.size();
    m_io.Post([self = shared_from_this(), peer, text = std::move(text), done = std::move(done)]() mutable {
      self->m_buffered -= text.size();
      const bool written = peer->Deliver(std::move(text));
      if (done) done(written);
    });
  }

  void Kill() override {
    // m_open stays true until the posted drop runs, so frames queued before Kill are still
    // delivered and those queued after it find the peer closed.
    if (m_open) Drop();
  }

  // Runs on the I/O thread, in order with the frames it holds back.
  void HoldReading(bool hold) override {
    m_io.Post([self = shared_from_this(), hold] {
      std::deque<std::string> held;
      {
        std::lock_guard lock(self->m_mutex);
        self->m_holdReading = hold;
        // The held frames are taken out under the lock but delivered after it, because Deliver
        // locks the same mutex. The flag is already false by then, so they reach the listener
        // instead of being held again, and no newer frame overtakes them since deliveries run on
        // this one thread.
        if (!hold) held.swap(self->m_held);
      }
      for (auto& text : held) self->Deliver(std::move(text));
    });
  }

  void Close(int code, std::string reason) override {
    // The exchange lets only the first Close through and stops further sends at once. Frames
    // posted earlier still arrive, since Deliver looks at the peer's m_open, which falls only when
    // the work below runs.
    if (!m_open.exchange(false)) return;
    m_io.Post([self = shared_from_this(), peer = m_peer.lock(), code, reason] {
      if (peer) peer->Closed(code, reason);
      self->Closed(code, reason);
    });
  }

  bool IsOpen() const override { return m_open; }
  std::size_t BufferedAmount() const override { return m_buffered; }

  // Both ends drop at once, as when the server process dies.
  void Drop() {
    m_io.Post([self = shared_from_this(), peer = m_peer.lock()] {
      if (peer) peer->Closed(1006, "connection dropped");
      self->Closed(1006, "connection dropped");
    });
  }

  // Whether the frame reached this end: heard, or held until reading resumes.
  bool Deliver(std::string text) {
    {
      std::lock_guard lock(m_mutex);
      // A held frame counts as written although no listener has heard it yet. Once this end is
      // closed nothing is held any more, and the frame is reported as not written below.
      if (m_holdReading && m_open) {
        m_held.push_back(std::move(text));
        return true;
      }
    }
    auto listener = Listener();
    if (!listener || !m_open) return false;
    listener->OnText(std::move(text));
    return true;
  }

  // Close, Drop and a vanished peer can all lead here for the same end. The listener is moved out
  // on the first call, so a second one finds none and OnClosed is not repeated. It is called
  // outside the lock, which leaves it free to use the socket.
  void Closed(int code, std::string reason) {
    m_open = false;
    std::shared_ptr<IWebSocketListener> listener;
    {
      std::lock_guard lock(m_mutex);
      listener = std::move(m_listener);  // nothing after OnClosed; breaks the socket-listener cycle
    }
    if (listener) listener->OnClosed(code, std::move(reason));
  }

 private:
  std::shared_ptr<IWebSocketListener> Listener() {
    std::lock_guard lock(m_mutex);
    return m_listener;
  }

  std::shared_ptr<InProcessTransport> m_owner;
  IoThread& m_io;
  // Weak, so that letting go of one end really destroys it and its destructor can tell the other.
  std::weak_ptr<InProcessWebSocket> m_peer;
  // Guards the listener, the hold flag and the held frames.
  std::mutex m_mutex;
  std::shared_ptr<IWebSocketListener> m_listener;
  bool m_holdReading = false;
  std::deque<std::string> m_held;
  std::atomic<bool> m_open{true};
  std::atomic<std::size_t> m_buffered{0};
};

namespace {

// Server side sees the target only, with the host in its header, as over a real socket.
bool ToServerRequest(HttpRequest& request) {
  // A URL that does not parse gives false, which both callers report as a refused connection.
  auto url = Url::Parse(request.url);
  if (!url) return false;
  request.headers.Set("Host", url->HostHeader());
  request.url = url->target;
  return true;
}

template <typename T>
struct PendingExchange {
  Tasks::TaskCompletionSource<T> completion;
  std::unique_ptr<boost::asio::steady_timer> timer;
  Tasks::CancellationTokenRegistration registration;
};

// Now plus the time-out, held at the clock's end when the time-out is too long to add.
std::chrono::steady_clock::time_point DeadlineAfter(std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  auto now = Clock::now();
  // Rounded down to whole milliseconds, so a time-out below it can be added without overflow. With
  // 5000 ms of room, 4999 is added and 5000 or more gives the clock's end.
  auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now);
  return timeout >= room ? Clock::time_point::max() : now + timeout;
}

// Cancellation is heard from the moment the exchange starts.
template <typename T>
std::shared_ptr<PendingExchange<T>> StartExchange(IoThread& io, const Tasks::CancellationToken& token) {
  auto pending = std::make_shared<PendingExchange<T>>();
  if (token.CanBeCanceled()) {
    // Weak, so a long-lived token does not keep a finished exchange alive. The cancellation is
    // posted because the token may be cancelled on another thread, while the task must complete on
    // the I/O thread.
    std::weak_ptr<PendingExchange<T>> weak = pending;
    pending->registration = token.Register([weak, token, &io] {
      io.Post([weak, token] {
        if (auto p = weak.lock()) p->completion.TrySetCanceled(token);
      });
    });
  }
  return pending;
}

// The exchange fails with the time-out at `deadline` unless it has finished by then.
template <typename T>
void ArmTimeout(IoThread& io, const std::shared_ptr<PendingExchange<T>>& pending,
                std::chrono::steady_clock::time_point deadline) {
  pending->timer = std::make_unique<boost::asio::steady_timer>(io.Context(), deadline);
  // The handler owns the exchange, and the exchange owns the timer, until the timer fires or
  // Finish cancels it. A cancelled wait reports an error and is ignored. If the timer had already
  // expired when it was cancelled, its handler still runs, but finds the task settled.
  pending->timer->async_wait([pending](const boost::system::error_code& error) {
    if (!error)
      pending->completion.TrySetException(
          std::make_exception_ptr(Tasks::TimeoutException("The request timed out.")));
  });
}

template <typename T>
void Finish(const std::shared_ptr<PendingExchange<T>>& pending) {
  if (pending->timer) pending->timer->cancel();
  pending->registration = {};
}

}  // namespace

std::shared_ptr<InProcessTransport> InProcessTransport::Create(std::shared_ptr<IHttpHandler> server) {
  // The constructor is private, out of reach of std::make_shared. A shared owner is needed because
  // both async methods call shared_from_this.
  return std::shared_ptr<InProcessTransport>(new InProcessTransport(std::move(server)));
}

// The last owner may be a piece of posted work, so this can run on the I/O thread itself; Stop
// then hands the thread over to be joined later instead of joining it here.
InProcessTransport::~InProcessTransport() { m_io.Stop(); }

Tasks::Task<HttpResponse> InProcessTransport::SendAsync(HttpRequest request, Tasks::CancellationToken token) {
  if (token.IsCancellationRequested()) return Tasks::Task<HttpResponse>::FromCanceled(token);
  // Fixed at the call, so time spent queued for the I/O thread counts towards the time-out.
  auto deadline = DeadlineAfter(request.timeout);
  auto pending = StartExchange<HttpResponse>(m_io, token);
  auto task = pending->completion.Task();
  // The time-out's timer is armed on the I/O thread, and only while an answer is awaited: a
  // server that answers at once costs no timer, and the caller's hand-off no timer update.
  m_io.Post([self = shared_from_this(), pending, deadline, request = std::move(request)]() mutable {
    // Cancelled while queued: the server never sees the request.
    if (pending->completion.Task().IsCompleted()) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      Finish(pending);
      pending->completion.TrySetException(
          std::make_exception_ptr(Tasks::TimeoutException("The request timed out.")));
      return;
    }
    if (self->m_refusing || !ToServerRequest(request)) {
      Finish(pending);
      pending->completion.TrySetException(
          std::make_exception_ptr(HttpRequestException("Connection refused")));
      return;
    }
    if (self->m_hanging) {
      // From here on the timer's handler is what keeps the exchange alive, so the task can still
      // time out or be cancelled.
      ArmTimeout(self->m_io, pending, deadline);
      return;
    }
    Tasks::Task<HttpResponse> answer;
    try {
      // The server runs on the I/O thread. A throw becomes a failed answer and so ends as a 500
      // like any other failed or cancelled one.
      answer = self->m_server->HandleAsync(std::move(request));
    } catch (...) {
      answer = Tasks::Task<HttpResponse>::FromException(std::current_exception());
    }
    if (!answer.IsCompleted()) ArmTimeout(self->m_io, pending, deadline);
    // The server may complete its answer on another thread; the second post brings the completion
    // back to the I/O thread.
    answer.StateHandle()->OnCompleted([self, pending, answer] {
      self->m_io.Post([pending, answer] {
        Finish(pending);
        if (answer.IsCompletedSuccessfully())
          pending->completion.TrySetResult(answer.Result());
        else
          pending->completion.TrySetResult(JsonResponse(500, R"({"error":"internal","message":"internal error","code":13})"));
      });
    });
  });
  return task;
}

Tasks::Task<std::shared_ptr<IWebSocket>> InProcessTransport::ConnectAsync(
    HttpRequest upgrade, std::shared_ptr<IWebSocketListener> listener, Tasks::CancellationToken token) {
  using Result = std::shared_ptr<IWebSocket>;
  if (token.IsCancellationRequested()) return Tasks::Task<Result>::FromCanceled(token);
  auto pending = StartExchange<Result>(m_io, token);
  ArmTimeout(m_io, pending, DeadlineAfter(upgrade.timeout));
  auto task = pending->completion.Task();
  m_io.Post([self = shared_from_this(), pending, upgrade = std::move(upgrade), listener]() mutable {
    if (pending->completion.Task().IsCompleted()) return;
    Finish(pending);
    if (self->m_refusing || !ToServerRequest(upgrade)) {
      pending->completion.TrySetException(
          std::make_exception_ptr(HttpRequestException("Connection refused")));
      return;
    }
    WebSocketAcceptance acceptance = self->m_server->AcceptWebSocket(upgrade);
    // A refusal wins even when open is set, and an acceptance with neither counts as a 404.
    if (acceptance.refusal || !acceptance.open) {
      HttpResponse refusal = acceptance.refusal.value_or(HttpResponse{404, {}, {}});
      pending->completion.TrySetException(
          std::make_exception_ptr(WebSocketUpgradeException(refusal.status, refusal.body)));
      return;
    }
    auto clientEnd = std::make_shared<InProcessWebSocket>(self);
    auto serverEnd = std::make_shared<InProcessWebSocket>(self);
    // This runs on the I/O thread and frames are posted, so neither listener hears one before both
    // ends are connected and the task is settled.
    clientEnd->Connect(serverEnd, std::move(listener));
    serverEnd->Connect(clientEnd, acceptance.open(serverEnd));
    self->Track(clientEnd);
    if (!pending->completion.TrySetResult(clientEnd)) clientEnd->Close(1001, "connect abandoned");
  });
  return task;
}

void InProcessTransport::Track(const std::shared_ptr<InProcessWebSocket>& end) {
  std::lock_guard lock(m_mutex);
  // Expired entries go on each new connection, which keeps the list from growing with every socket
  // ever made. One end per pair is enough, as Drop closes both.
  std::erase_if(m_clientEnds, [](const auto& weak) { return weak.expired(); });
  m_clientEnds.push_back(end);
}

void InProcessTransport::DropAllSockets() {
  std::vector<std::shared_ptr<InProcessWebSocket>> ends;
  {
    std::lock_guard lock(m_mutex);
    for (auto& weak : m_clientEnds)
      if (auto end = weak.lock(); end && end->IsOpen()) ends.push_back(std::move(end));
    // OpenSocketCount is 0 from here on, even though the drops posted below may not have run yet.
    m_clientEnds.clear();
  }
  for (auto& end : ends) end->Drop();
}

std::size_t InProcessTransport::OpenSocketCount() const {
  std::lock_guard lock(m_mutex);
  std::size_t count = 0;
  for (const auto& weak : m_clientEnds)
    if (auto end = weak.lock(); end && end->IsOpen()) ++count;
  return count;
}

}  // namespace Platform::Net
