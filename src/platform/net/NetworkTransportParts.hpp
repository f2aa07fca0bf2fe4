#pragma once
// What the transport's units share: the kept-alive connections, the I/O thread and the
// record of an exchange in flight. The HTTP and WebSocket halves are compiled apart, since
// each instantiates the whole of Beast's streams for plain and TLS sockets.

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

#include "platform/net/HttpRequestException.hpp"
#include "platform/net/NetworkTransport.hpp"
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

// What one read of a connection takes at most (Beast's own cap for a read).
constexpr std::size_t kReadBufferBytes = 64 * 1024;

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

  asio::awaitable<std::unique_ptr<Connection>> Connect(const Url& url, std::chrono::milliseconds timeout);
};

namespace TransportDetail {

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

std::exception_ptr Failure(const boost::system::system_error& e, bool cancelled);

std::optional<Url> CheckedUrl(const std::string& text);

asio::awaitable<std::shared_ptr<IWebSocket>> UpgradePlain(NetworkTransport::Connection& connection,
                                                          const HttpRequest& upgrade, const Url& url,
                                                          std::shared_ptr<IWebSocketListener> listener);
asio::awaitable<std::shared_ptr<IWebSocket>> UpgradeTls(NetworkTransport::Connection& connection,
                                                        const HttpRequest& upgrade, const Url& url,
                                                        std::shared_ptr<IWebSocketListener> listener);

}  // namespace TransportDetail

}  // namespace Platform::Net
