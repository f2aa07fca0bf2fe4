#include "platform/net/NetworkTransport.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/BeastWebSocket.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/net/Url.hpp"

namespace Platform::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::use_awaitable;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

struct NetworkTransport::Connection {
  std::string key;
  std::unique_ptr<PlainStream> plain;
  std::unique_ptr<TlsStream> tls;
  beast::flat_buffer buffer;

  beast::tcp_stream& Lowest() { return plain ? *plain : beast::get_lowest_layer(*tls); }
  void Close() {
    beast::error_code ignored;
    Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
    Lowest().socket().close(ignored);
  }
};

struct NetworkTransport::Impl {
  explicit Impl(NetworkTransportOptions o) : options(std::move(o)), tls(asio::ssl::context::tls_client) {
    tls.set_default_verify_paths();
    if (!options.extraCaFile.empty()) tls.load_verify_file(options.extraCaFile);
    tls.set_verify_mode(options.verifyCertificates ? asio::ssl::verify_peer : asio::ssl::verify_none);
  }

  NetworkTransportOptions options;
  asio::ssl::context tls;
  mutable std::mutex mutex;
  std::map<std::string, std::vector<std::unique_ptr<Connection>>> idle;
  // Last: destroyed first, with the exchanges still in it, while the TLS context lives.
  IoThread io;

  std::unique_ptr<Connection> TakeIdle(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = idle.find(key);
    if (it == idle.end() || it->second.empty()) return nullptr;
    auto connection = std::move(it->second.back());
    it->second.pop_back();
    return connection;
  }

  void GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex);
    auto& list = idle[connection->key];
    if (list.size() < options.maxIdlePerHost) list.push_back(std::move(connection));
  }

  asio::awaitable<std::unique_ptr<Connection>> Connect(const Url& url, std::chrono::milliseconds timeout) {
    auto connection = std::make_unique<Connection>();
    connection->key = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
    tcp::resolver resolver(io.Context());
    auto endpoints = co_await resolver.async_resolve(url.host, std::to_string(url.port), use_awaitable);
    if (url.IsSecure()) {
      connection->tls = std::make_unique<TlsStream>(io.Context(), tls);
      if (!SSL_set_tlsext_host_name(connection->tls->native_handle(), url.host.c_str()))
        throw HttpRequestException("TLS: cannot name the server");
      connection->tls->set_verify_callback(asio::ssl::host_name_verification(url.host));
      connection->Lowest().expires_after(timeout);
      co_await connection->Lowest().async_connect(endpoints, use_awaitable);
      co_await connection->tls->async_handshake(asio::ssl::stream_base::client, use_awaitable);
    } else {
      connection->plain = std::make_unique<PlainStream>(io.Context());
      connection->Lowest().expires_after(timeout);
      co_await connection->Lowest().async_connect(endpoints, use_awaitable);
    }
    co_return connection;
  }
};

namespace {

// What an exchange in flight shares with its cancellation and its time-out.
template <typename T>
struct Pending {
  Tasks::TaskCompletionSource<T> completion;
  Tasks::CancellationTokenRegistration registration;
  Tasks::CancellationToken token;
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  NetworkTransport::Connection* connection = nullptr;  // the one in use, for a cancel

  void Use(NetworkTransport::Connection* c) {
    std::lock_guard lock(mutex);
    connection = c;
  }
  void Cancel() {
    cancelled = true;
    std::lock_guard lock(mutex);
    if (connection) connection->Close();
  }
};

std::exception_ptr Failure(const boost::system::system_error& e, bool cancelled) {
  if (e.code() == beast::error::timeout) return std::make_exception_ptr(Tasks::TimeoutException("The request timed out."));
  if (cancelled) return nullptr;
  return std::make_exception_ptr(HttpRequestException(e.code().message()));
}

std::optional<Url> CheckedUrl(const std::string& text) {
  auto url = Url::Parse(text);
  if (!url) throw HttpRequestException("Malformed URL");
  // A secret in clear text may only go where it cannot leave the machine.
  if (!url->IsSecure() && !IsLoopbackHost(url->host)) throw HttpRequestException("Plain HTTP only to loopback hosts");
  return url;
}

template <typename Stream>
asio::awaitable<HttpResponse> Exchange(Stream& stream, NetworkTransport::Connection& connection,
                                       const HttpRequest& request, const Url& url, std::size_t maxBytes,
                                       bool& keepAlive) {
  http::request<http::string_body> out{http::string_to_verb(request.method), url.target, 11};
  if (out.method() == http::verb::unknown) out.method_string(request.method);
  out.set(http::field::host, url.HostHeader());
  for (const auto& [name, value] : request.headers.Entries()) out.insert(name, value);
  out.body() = request.body;
  out.keep_alive(true);
  out.prepare_payload();
  connection.Lowest().expires_after(request.timeout);
  co_await http::async_write(stream, out, use_awaitable);
  http::response_parser<http::string_body> parser;
  parser.body_limit(maxBytes);
  if (out.method() == http::verb::head) parser.skip(true);
  co_await http::async_read(stream, connection.buffer, parser, use_awaitable);
  auto in = parser.release();
  HttpResponse response;
  response.status = static_cast<int>(in.result_int());
  for (const auto& field : in) response.headers.Add(std::string(field.name_string()), std::string(field.value()));
  response.body = std::move(in.body());
  keepAlive = in.keep_alive();
  co_return response;
}

}  // namespace

std::shared_ptr<NetworkTransport> NetworkTransport::Create(NetworkTransportOptions options) {
  return std::shared_ptr<NetworkTransport>(new NetworkTransport(std::move(options)));
}

NetworkTransport::NetworkTransport(NetworkTransportOptions options)
    : m_impl(std::make_unique<Impl>(std::move(options))) {}

NetworkTransport::~NetworkTransport() {
  m_impl->io.Stop();
  // Kept-alive streams go while the context they were made on still lives.
  std::lock_guard lock(m_impl->mutex);
  m_impl->idle.clear();
}

std::size_t NetworkTransport::IdleConnectionCount() const {
  std::lock_guard lock(m_impl->mutex);
  std::size_t count = 0;
  for (const auto& [key, list] : m_impl->idle) count += list.size();
  return count;
}

Tasks::Task<HttpResponse> NetworkTransport::SendAsync(HttpRequest request, Tasks::CancellationToken token) {
  if (token.IsCancellationRequested()) return Tasks::Task<HttpResponse>::FromCanceled(token);
  auto url = CheckedUrl(request.url);
  auto pending = std::make_shared<Pending<HttpResponse>>();
  pending->token = token;
  auto task = pending->completion.Task();
  if (token.CanBeCanceled()) {
    std::weak_ptr<Pending<HttpResponse>> weak = pending;
    pending->registration = token.Register([weak, transport = weak_from_this()] {
      if (auto self = transport.lock())
        self->m_impl->io.Post([weak] {
          if (auto p = weak.lock()) p->Cancel();
        });
    });
  }
  // The exchange does not own the transport: one let go stops its thread, and the exchange
  // goes with the thread's context.
  Impl* owner = m_impl.get();
  asio::co_spawn(
      m_impl->io.Context(),
      [owner, pending, request = std::move(request), url = *url]() -> asio::awaitable<void> {
        Impl& impl = *owner;
        std::string key = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
        // A kept-alive connection the server has meanwhile closed fails at once: one more
        // try on a fresh connection, never more.
        for (int attempt = 0; attempt < 2; ++attempt) {
          std::unique_ptr<Connection> connection = attempt == 0 ? impl.TakeIdle(key) : nullptr;
          bool reused = connection != nullptr;
          try {
            if (!connection) connection = co_await impl.Connect(url, request.timeout);
            pending->Use(connection.get());
            if (pending->cancelled) break;
            bool keepAlive = false;
            HttpResponse response;
            if (connection->tls)
              response = co_await Exchange(*connection->tls, *connection, request, url, impl.options.maxResponseBytes,
                                           keepAlive);
            else
              response = co_await Exchange(*connection->plain, *connection, request, url,
                                           impl.options.maxResponseBytes, keepAlive);
            pending->Use(nullptr);
            if (keepAlive) {
              connection->Lowest().expires_never();
              impl.GiveBack(std::move(connection));
            }
            pending->registration = {};
            pending->completion.TrySetResult(std::move(response));
            co_return;
          } catch (const boost::system::system_error& e) {
            pending->Use(nullptr);
            bool stale = reused && !pending->cancelled &&
                         (e.code() == http::error::end_of_stream || e.code() == asio::error::connection_reset ||
                          e.code() == asio::error::broken_pipe || e.code() == asio::error::eof);
            if (stale) continue;
            if (auto failure = Failure(e, pending->cancelled)) {
              pending->completion.TrySetException(failure);
              co_return;
            }
            break;
          } catch (...) {
            pending->Use(nullptr);
            pending->completion.TrySetException(std::current_exception());
            co_return;
          }
        }
        pending->completion.TrySetCanceled(pending->token);
      },
      asio::detached);
  return task;
}

Tasks::Task<std::shared_ptr<IWebSocket>> NetworkTransport::ConnectAsync(HttpRequest upgrade,
                                                                        std::shared_ptr<IWebSocketListener> listener,
                                                                        Tasks::CancellationToken token) {
  using Result = std::shared_ptr<IWebSocket>;
  if (token.IsCancellationRequested()) return Tasks::Task<Result>::FromCanceled(token);
  auto url = CheckedUrl(upgrade.url);
  auto pending = std::make_shared<Pending<Result>>();
  pending->token = token;
  auto task = pending->completion.Task();
  if (token.CanBeCanceled()) {
    std::weak_ptr<Pending<Result>> weak = pending;
    pending->registration = token.Register([weak, transport = weak_from_this()] {
      if (auto self = transport.lock())
        self->m_impl->io.Post([weak] {
          if (auto p = weak.lock()) p->Cancel();
        });
    });
  }
  Impl* owner = m_impl.get();
  asio::co_spawn(
      m_impl->io.Context(),
      [owner, pending, upgrade = std::move(upgrade), url = *url, listener]() -> asio::awaitable<void> {
        try {
          auto connection = co_await owner->Connect(url, upgrade.timeout);
          pending->Use(connection.get());
          auto handshake = [&](auto& ws) -> asio::awaitable<void> {
            ws.set_option(websocket::stream_base::decorator([&upgrade](websocket::request_type& request) {
              for (const auto& [name, value] : upgrade.headers.Entries()) request.set(name, value);
            }));
            ws.read_message_max(16 * 1024 * 1024);
            websocket::response_type response;
            try {
              co_await ws.async_handshake(response, url.HostHeader(), url.target, use_awaitable);
            } catch (const boost::system::system_error& e) {
              if (e.code() == websocket::error::upgrade_declined)
                throw WebSocketUpgradeException(static_cast<int>(response.result_int()), response.body());
              throw;
            }
            beast::get_lowest_layer(ws).expires_never();
            ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
          };
          Result socket;
          if (connection->tls) {
            using Ws = websocket::stream<TlsStream>;
            Ws ws(std::move(*connection->tls));
            co_await handshake(ws);
            auto open = std::make_shared<BeastWebSocket<Ws>>(std::move(ws));
            open->Start(listener);
            socket = open;
          } else {
            using Ws = websocket::stream<PlainStream>;
            Ws ws(std::move(*connection->plain));
            co_await handshake(ws);
            auto open = std::make_shared<BeastWebSocket<Ws>>(std::move(ws));
            open->Start(listener);
            socket = open;
          }
          pending->Use(nullptr);
          pending->registration = {};
          if (!pending->completion.TrySetResult(socket)) socket->Close(1001, "connect abandoned");
        } catch (const boost::system::system_error& e) {
          pending->Use(nullptr);
          if (auto failure = Failure(e, pending->cancelled))
            pending->completion.TrySetException(failure);
          else
            pending->completion.TrySetCanceled(pending->token);
        } catch (...) {
          pending->Use(nullptr);
          pending->completion.TrySetException(std::current_exception());
        }
      },
      asio::detached);
  return task;
}

}  // namespace Platform::Net
