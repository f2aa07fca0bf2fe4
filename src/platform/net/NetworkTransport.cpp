// The network transport's own half: its connections, made and kept alive per host.

#include "platform/net/NetworkTransportParts.hpp"

namespace Platform::Net {

namespace TransportDetail {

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

}  // namespace TransportDetail

asio::awaitable<std::unique_ptr<NetworkTransport::Connection>> NetworkTransport::Impl::Connect(
    const Url& url, std::chrono::milliseconds timeout) {
  auto connection = std::make_unique<NetworkTransport::Connection>();
  connection->key = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
  // Beast reads only as much as the buffer has room for (512 bytes at least): an answer of
  // tens of kilobytes would come in a hundred reads, each with its poll and its timer.
  connection->buffer.reserve(kReadBufferBytes);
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
  // Small frames (a socket's party data, a presence) go out at once, not held for an ACK.
  boost::system::error_code ignored;
  connection->Lowest().socket().set_option(tcp::no_delay(true), ignored);
  co_return connection;
}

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

}  // namespace Platform::Net
