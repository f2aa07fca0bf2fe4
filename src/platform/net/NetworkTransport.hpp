#pragma once
// HTTP/1.1 (kept-alive connections, reused per host) and WebSocket over real sockets, with TLS
// through OpenSSL: certificates are checked against the system's roots and the host name,
// and plain HTTP goes only to loopback hosts. One I/O thread carries every connection; each
// request has its time-out and its cancellation.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "platform/net/IoThread.hpp"

namespace Platform::Net {

struct NetworkTransportOptions {
  // Off only for tests against a loopback server with a certificate of their own.
  bool verifyCertificates = true;
  std::string extraCaFile;  // a PEM file of roots trusted beside the system's
  std::size_t maxResponseBytes = 64 * 1024 * 1024;
  std::size_t maxIdlePerHost = 64;
};

class NetworkTransport final : public IHttpTransport,
                               public IWebSocketTransport,
                               public std::enable_shared_from_this<NetworkTransport> {
 public:
  static std::shared_ptr<NetworkTransport> Create(NetworkTransportOptions options = {});
  ~NetworkTransport() override;

  Tasks::Task<HttpResponse> SendAsync(HttpRequest request, Tasks::CancellationToken token = {}) override;
  Tasks::Task<std::shared_ptr<IWebSocket>> ConnectAsync(HttpRequest upgrade,
                                                        std::shared_ptr<IWebSocketListener> listener,
                                                        Tasks::CancellationToken token = {}) override;

  // Kept-alive connections waiting for their next request.
  std::size_t IdleConnectionCount() const;

  struct Connection;
  struct Impl;

 private:
  explicit NetworkTransport(NetworkTransportOptions options);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Platform::Net
