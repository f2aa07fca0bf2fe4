#include "platform/net/HttpServer.hpp"

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/net/BeastWebSocket.hpp"

namespace Platform::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::use_awaitable;

// An answer a handler still owes a connection: the connection's resumption, dropped at Stop
// when the handler's task outlives the server, so nothing of the server's context is held
// (and later destroyed) by a task that finishes after the context is gone.
class PendingAnswer {
 public:
  explicit PendingAnswer(std::function<void(HttpResponse)> deliver) : m_deliver(std::move(deliver)) {}
  void Deliver(HttpResponse response) {
    std::function<void(HttpResponse)> deliver;
    {
      std::lock_guard lock(m_mutex);
      deliver.swap(m_deliver);
    }
    if (deliver) deliver(std::move(response));
  }
  void Drop() {
    std::function<void(HttpResponse)> dropped;
    std::lock_guard lock(m_mutex);
    dropped.swap(m_deliver);
  }

 private:
  std::mutex m_mutex;
  std::function<void(HttpResponse)> m_deliver;
};

// The server's context, with the first half of its destruction callable at Stop: work still
// queued there (a connection's coroutine, a socket's read) holds the server's state, which owns
// the context, so destroying that work only with the state would never happen.
class ServerContext : public asio::io_context {
 public:
  // Run by one thread: Asio then wakes no other to take over the sockets' polling. Its poller
  // is made now, while descriptors are to be had: made with its first socket, once they have
  // run out, it would throw and end the accept loop.
  ServerContext() : asio::io_context(1) { tcp::socket made(*this); }
  void DropQueuedWork() { shutdown(); }
};

struct HttpServer::State {
  // One context a thread, each with its share of the connections: a request's read, its
  // handling and its answer happen on one thread, with no lock between threads and no other
  // thread woken to watch the sockets meanwhile. The first also accepts.
  explicit State(int threads) : contexts(threads) {
    for (auto& context : contexts) {
      context = std::make_unique<ServerContext>();
      serving.emplace_back(context->get_executor());
    }
    acceptor.emplace(*contexts.front());
  }
  std::vector<std::unique_ptr<ServerContext>> contexts;
  // Keep each thread at its context while no connection of its own is open, until Stop.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> serving;
  std::optional<tcp::acceptor> acceptor;
  int maxConnections = 0;
  int maxConnectionsPerAddress = 0;
  std::size_t maxBodyBytesInFlight = 0;
  std::chrono::milliseconds firstRequestTimeout{0};
  std::chrono::milliseconds idleTimeout{0};
  std::atomic<int> connections{0};
  // Open connections by peer address, under `addressMutex`; an address with none has no entry.
  std::mutex addressMutex;
  std::map<asio::ip::address, int> byAddress;
  std::atomic<std::uint64_t> failedAccepts{0};
  std::atomic<std::size_t> bodyBytes{0};  // reserved by bodies being read and handled
  std::atomic<bool> bodiesFull{false};    // logged once each time the budget runs out
  std::mutex mutex;
  std::set<std::weak_ptr<beast::tcp_stream>, std::owner_less<>> streams;  // to drop at Stop
  std::vector<std::weak_ptr<BeastWebSocket<websocket::stream<beast::tcp_stream>>>> sockets;
  std::vector<std::weak_ptr<PendingAnswer>> answers;  // to drop at Stop
  // Threads still running their context, under `mutex`: Stop waits for the last to run out of work.
  int running = 0;
  std::condition_variable ranOut;
};

namespace {

// One open connection's place in the counts, the whole server's and its peer address's;
// handed on to the socket an upgrade makes, so it is given back when the descriptor goes. None
// when the address already holds its share.
std::shared_ptr<void> ConnectionSlot(const std::shared_ptr<HttpServer::State>& state, const asio::ip::address& peer) {
  {
    std::lock_guard lock(state->addressMutex);
    int& held = state->byAddress[peer];
    if (held >= state->maxConnectionsPerAddress) {
      if (held == 0) state->byAddress.erase(peer);
      return nullptr;
    }
    ++held;
  }
  ++state->connections;
  return std::shared_ptr<void>(static_cast<void*>(state.get()), [state, peer](void*) {
    --state->connections;
    std::lock_guard lock(state->addressMutex);
    if (auto it = state->byAddress.find(peer); it != state->byAddress.end() && --it->second <= 0)
      state->byAddress.erase(it);
  });
}

// Bytes of the body budget, given back when the request is done with.
class BodyReservation {
 public:
  BodyReservation(HttpServer::State& state, std::size_t bytes) : m_state(state) {
    std::size_t held = m_state.bodyBytes.load();
    do {
      if (held + bytes > m_state.maxBodyBytesInFlight) return;
    } while (!m_state.bodyBytes.compare_exchange_weak(held, held + bytes));
    m_bytes = bytes;
    m_granted = true;
  }
  ~BodyReservation() { m_state.bodyBytes -= m_bytes; }
  BodyReservation(const BodyReservation&) = delete;
  BodyReservation& operator=(const BodyReservation&) = delete;
  bool Granted() const noexcept { return m_granted; }

 private:
  HttpServer::State& m_state;
  std::size_t m_bytes = 0;
  bool m_granted = false;
};

// The descriptors this process may still open for connections, with a few kept back for the
// store, logs and the listening socket itself.
int DescriptorBudget() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
  return std::max<int>(16, static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 64);
}

HttpRequest ToRequest(const http::request<http::string_body>& in) {
  HttpRequest request;
  request.method = std::string(in.method_string());
  request.url = std::string(in.target());
  for (const auto& field : in) request.headers.Add(std::string(field.name_string()), std::string(field.value()));
  request.body = in.body();
  return request;
}

http::response<http::string_body> ToResponse(HttpResponse response, unsigned version, bool keepAlive) {
  http::response<http::string_body> out{static_cast<http::status>(response.status), version};
  for (const auto& [name, value] : response.headers.Entries()) out.insert(name, value);
  out.body() = std::move(response.body);
  out.keep_alive(keepAlive);
  out.prepare_payload();
  return out;
}

// A handler's answer; a failed handler answers 500 rather than leaving the connection hanging.
HttpResponse Answered(const Tasks::Task<HttpResponse>& done) {
  if (done && done.IsCompletedSuccessfully()) return done.Result();
  return JsonResponse(500, R"({"error":"internal error","message":"internal error","code":13})");
}

// Waits for a task of the task core from an Asio coroutine, resuming on its executor.
auto Await(std::shared_ptr<HttpServer::State> server, Tasks::Task<HttpResponse> task) {
  return asio::async_initiate<decltype(use_awaitable), void(HttpResponse)>(
      [server = std::move(server), task](auto handler) {
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        auto executor = asio::get_associated_executor(*shared);
        auto answer = std::make_shared<PendingAnswer>([shared, executor](HttpResponse response) {
          asio::post(executor, [shared, response = std::move(response)]() mutable { (*shared)(std::move(response)); });
        });
        {
          std::lock_guard lock(server->mutex);
          std::erase_if(server->answers, [](const auto& weak) { return weak.expired(); });
          server->answers.push_back(answer);
        }
        std::weak_ptr<Tasks::Detail::TaskState<HttpResponse>> weak = task.StateHandle();
        task.StateHandle()->OnCompleted([answer, weak] {
          auto state = weak.lock();
          answer->Deliver(Answered(Tasks::Task<HttpResponse>(state)));
        });
      },
      use_awaitable);
}

HttpResponse PlainError(int status, const char* text) {
  HttpResponse response;
  response.status = status;
  response.headers.Set("Content-Type", "text/plain");
  response.body = text;
  return response;
}

asio::awaitable<void> Serve(std::shared_ptr<HttpServer::State> state, std::shared_ptr<IHttpHandler> handler,
                            tcp::socket socket, std::size_t maxBody, std::shared_ptr<void> slot) {
  auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
  {
    std::lock_guard lock(state->mutex);
    state->streams.insert(stream);
  }
  // However the connection ends, the server lets go of it.
  struct Untrack {
    HttpServer::State& state;
    std::weak_ptr<beast::tcp_stream> stream;
    ~Untrack() {
      std::lock_guard lock(state.mutex);
      state.streams.erase(stream);
    }
  } untrack{*state, stream};
  beast::flat_buffer buffer;
  bool first = true;
  try {
    for (;;) {
      // A connection that says nothing gives its place back soon: idle ones from one client
      // would otherwise keep others out.
      stream->expires_after(first ? state->firstRequestTimeout : state->idleTimeout);
      first = false;
      http::request_parser<http::string_body> parser;
      parser.body_limit(maxBody);
      parser.header_limit(16 * 1024);
      beast::error_code error;
      co_await http::async_read_header(*stream, buffer, parser, asio::redirect_error(use_awaitable, error));
      // The body's bytes come out of the shared budget before they are read: many clients
      // parking large bodies get a 503 instead of the server's memory.
      std::optional<BodyReservation> reservation;
      if (!error && !parser.is_done()) {
        std::size_t announced = parser.content_length()
                                    ? static_cast<std::size_t>(std::min<std::uint64_t>(*parser.content_length(), maxBody))
                                    : maxBody;
        reservation.emplace(*state, announced);
        if (!reservation->Granted()) {
          if (!state->bodiesFull.exchange(true))
            std::fprintf(stderr, "[Net] Request bodies being read are at their limit: requests are refused with 503\n");
          auto out = ToResponse(JsonResponse(503, R"({"error":"Server busy","message":"Server busy","code":14})"), 11, false);
          co_await http::async_write(*stream, out, asio::redirect_error(use_awaitable, error));
          break;
        }
        state->bodiesFull = false;
        stream->expires_after(state->idleTimeout);
        co_await http::async_read(*stream, buffer, parser, asio::redirect_error(use_awaitable, error));
      }
      if (error == http::error::end_of_stream || error == beast::error::timeout || error == asio::error::eof ||
          error == asio::error::connection_reset || error == asio::error::operation_aborted ||
          error == asio::error::bad_descriptor)  // closed under us as the server stops
        break;
      if (error) {
        // Framing the server cannot read: the protocol's answer, then the connection goes.
        int status = error == http::error::body_limit ? 413 : 400;
        if (status == 400) std::fprintf(stderr, "[Net] A malformed HTTP request was refused: %s\n", error.message().c_str());
        auto out = ToResponse(status == 413 ? JsonResponse(413, R"({"error":"Request body too large","message":"Request body too large","code":3})")
                                            : PlainError(400, "bad request"),
                              11, false);
        co_await http::async_write(*stream, out, asio::redirect_error(use_awaitable, error));
        break;
      }
      auto in = parser.release();
      if (websocket::is_upgrade(in)) {
        WebSocketAcceptance acceptance = handler->AcceptWebSocket(ToRequest(in));
        if (acceptance.refusal || !acceptance.open) {
          auto out = ToResponse(acceptance.refusal.value_or(PlainError(404, "not found")), in.version(), false);
          co_await http::async_write(*stream, out, asio::redirect_error(use_awaitable, error));
          break;
        }
        using Ws = websocket::stream<beast::tcp_stream>;
        stream->expires_never();
        Ws ws(std::move(*stream));
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(maxBody);
        co_await ws.async_accept(in, use_awaitable);
        auto open = std::make_shared<BeastWebSocket<Ws>>(std::move(ws));
        open->Hold(std::move(slot));
        {
          std::lock_guard lock(state->mutex);
          std::erase_if(state->sockets, [](const auto& weak) { return weak.expired(); });
          state->sockets.push_back(open);
        }
        open->Start(acceptance.open(open));
        co_return;
      }
      bool keepAlive = in.keep_alive();
      unsigned version = in.version();
      Tasks::Task<HttpResponse> handled;
      try {
        handled = handler->HandleHere(ToRequest(in));
      } catch (...) {
        handled = Tasks::Task<HttpResponse>::FromException(std::current_exception());
      }
      // Ready at once, as most answers are: written from this thread, with no hand-off. (Not
      // one conditional expression: GCC 12 mishandles a co_await inside one.)
      HttpResponse response;
      if (handled.IsCompleted())
        response = Answered(handled);
      else
        response = co_await Await(state, std::move(handled));
      auto out = ToResponse(std::move(response), version, keepAlive);
      stream->expires_after(state->idleTimeout);
      co_await http::async_write(*stream, out, use_awaitable);
      if (!keepAlive) break;
    }
  } catch (const std::exception&) {
    // The connection failed mid-exchange: it just goes.
  }
  beast::error_code ignored;
  stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream->socket().close(ignored);
}

asio::awaitable<void> Accept(std::shared_ptr<HttpServer::State> state, std::shared_ptr<IHttpHandler> handler,
                             std::size_t maxBody) {
  bool failing = false, full = false;
  // An address past its share is logged at most every ten seconds: it may knock all the time.
  std::optional<std::chrono::steady_clock::time_point> addressFullSaid;
  auto backOff = std::chrono::milliseconds(10);
  asio::steady_timer timer(state->acceptor->get_executor());
  std::size_t next = 0;  // the context of the next connection
  for (;;) {
    beast::error_code error;
    tcp::socket socket(*state->contexts[next++ % state->contexts.size()]);
    co_await state->acceptor->async_accept(socket, asio::redirect_error(use_awaitable, error));
    if (error == asio::error::operation_aborted || !state->acceptor->is_open()) co_return;
    if (error) {
      ++state->failedAccepts;
      // Out of descriptors or memory: the pending connection stays queued, so trying again at
      // once would only spin. Wait, longer each time, until an accept works again.
      if (!failing)
        std::fprintf(stderr, "[Net] Accepting a connection failed (%s): retrying, backing off\n", error.message().c_str());
      failing = true;
      timer.expires_after(backOff);
      co_await timer.async_wait(asio::redirect_error(use_awaitable, error));
      backOff = std::min(backOff * 2, std::chrono::milliseconds(1000));
      continue;
    }
    if (failing) std::fprintf(stderr, "[Net] Accepting connections again\n");
    failing = false;
    backOff = std::chrono::milliseconds(10);
    if (state->connections.load() >= state->maxConnections) {
      if (!full)
        std::fprintf(stderr, "[Net] %d connections are open, the limit: new ones are closed until some end\n",
                     state->maxConnections);
      full = true;
      socket.close(error);
      continue;
    }
    full = false;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    std::shared_ptr<void> slot = error ? nullptr : ConnectionSlot(state, peer.address());
    if (!slot) {
      const auto now = std::chrono::steady_clock::now();
      if (!error && (!addressFullSaid || now - *addressFullSaid > std::chrono::seconds(10))) {
        std::fprintf(stderr, "[Net] An address holds %d connections, its share: its new ones are closed until some end\n",
                     state->maxConnectionsPerAddress);
        addressFullSaid = now;
      }
      socket.close(error);
      continue;
    }
    socket.set_option(tcp::no_delay(true), error);
    auto executor = socket.get_executor();
    asio::co_spawn(executor, Serve(state, handler, std::move(socket), maxBody, std::move(slot)), asio::detached);
  }
}

}  // namespace

HttpServer::HttpServer(std::shared_ptr<IHttpHandler> handler, HttpServerOptions options)
    : m_handler(std::move(handler)),
      m_options(std::move(options)),
      m_state(std::make_shared<State>(std::max(1, m_options.threads))) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
  tcp::endpoint endpoint(asio::ip::make_address(m_options.host), m_options.port);
  beast::error_code error;
  m_state->acceptor->open(endpoint.protocol(), error);
  if (!error) m_state->acceptor->set_option(asio::socket_base::reuse_address(true), error);
  if (!error) m_state->acceptor->bind(endpoint, error);
  if (!error) m_state->acceptor->listen(asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port) +
                                      ": " + error.message());
  m_port = m_state->acceptor->local_endpoint().port();
  m_state->maxConnections = std::min(std::max(1, m_options.maxConnections), DescriptorBudget());
  m_state->maxConnectionsPerAddress =
      m_options.maxConnectionsPerAddress > 0 ? std::min(m_options.maxConnectionsPerAddress, m_state->maxConnections)
                                             : std::max(1, m_state->maxConnections / 4);
  m_state->firstRequestTimeout = m_options.firstRequestTimeout;
  m_state->idleTimeout = m_options.idleTimeout;
  m_state->maxBodyBytesInFlight = std::max(m_options.maxBodyBytesInFlight, m_options.maxBodyBytes);
  asio::co_spawn(*m_state->contexts.front(), Accept(m_state, m_handler, m_options.maxBodyBytes), asio::detached);
  {
    std::lock_guard lock(m_state->mutex);
    m_state->running = static_cast<int>(m_state->contexts.size());
  }
  for (auto& context : m_state->contexts)
    m_threads.emplace_back([state = m_state, &context = *context] {
      for (;;) {
        try {
          context.run();
          break;
        } catch (const std::exception& e) {
          std::fprintf(stderr, "[Net] A server handler failed: %s\n", e.what());
        }
      }
      {
        std::lock_guard lock(state->mutex);
        --state->running;
      }
      state->ranOut.notify_all();
    });
}

int HttpServer::OpenConnections() const { return m_state->connections.load(); }

std::uint64_t HttpServer::FailedAccepts() const { return m_state->failedAccepts.load(); }

std::size_t HttpServer::TrackedConnections() const {
  std::lock_guard lock(m_state->mutex);
  std::size_t sockets = 0;
  for (const auto& weak : m_state->sockets) sockets += weak.expired() ? 0 : 1;
  return m_state->streams.size() + sockets;
}

void HttpServer::Stop() {
  if (m_threads.empty()) return;
  asio::post(m_state->acceptor->get_executor(), [state = m_state] {
    beast::error_code ignored;
    state->acceptor->close(ignored);
  });
  for (auto& serving : m_state->serving) serving.reset();
  std::vector<std::shared_ptr<beast::tcp_stream>> streams;
  std::vector<std::shared_ptr<BeastWebSocket<websocket::stream<beast::tcp_stream>>>> sockets;
  {
    std::lock_guard lock(m_state->mutex);
    for (auto& weak : m_state->streams)
      if (auto s = weak.lock()) streams.push_back(std::move(s));
    for (auto& weak : m_state->sockets)
      if (auto s = weak.lock()) sockets.push_back(std::move(s));
  }
  for (auto& stream : streams)
    asio::post(stream->get_executor(), [stream] {
      beast::error_code ignored;
      stream->socket().close(ignored);
    });
  // Sockets drop without a close frame, as they would with the process gone.
  for (auto& socket : sockets) socket->Kill();
  streams.clear();
  sockets.clear();
  // With every connection gone the threads run out of work; a handler that hangs on is cut.
  {
    std::unique_lock lock(m_state->mutex);
    m_state->ranOut.wait_for(lock, std::chrono::seconds(2), [&] { return m_state->running == 0; });
  }
  for (auto& context : m_state->contexts) context->stop();
  for (auto& thread : m_threads) thread.join();
  m_threads.clear();
  // Handlers still working hold the connections' resumptions: let go of them while the
  // context they belong to still lives.
  std::vector<std::shared_ptr<PendingAnswer>> answers;
  {
    std::lock_guard lock(m_state->mutex);
    for (auto& weak : m_state->answers)
      if (auto answer = weak.lock()) answers.push_back(std::move(answer));
    m_state->answers.clear();
  }
  for (auto& answer : answers) answer->Drop();
  // Whatever the threads left queued is destroyed now, letting go of the state it holds.
  for (auto& context : m_state->contexts) context->DropQueuedWork();
}

}  // namespace Platform::Net
