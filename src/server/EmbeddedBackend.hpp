#pragma once
// The embedded back-end serving on loopback: the back-end itself and the HTTP server in front
// of it, started and stopped together. What `aerorig` runs in-process by default and
// `aerorig backend` runs alone.

#include <memory>
#include <string>

#include "platform/net/HttpServer.hpp"
#include "server/http/BackendServer.hpp"

namespace Server {

class EmbeddedBackend {
 public:
  // Opens the store and binds; throws std::runtime_error when either fails.
  explicit EmbeddedBackend(ServerOptions options);
  ~EmbeddedBackend();

  std::uint16_t Port() const noexcept { return m_http->Port(); }
  std::string BaseUrl() const;
  BackendServer& Backend() noexcept { return *m_backend; }
  const BackendServer& Backend() const noexcept { return *m_backend; }
  const Platform::Net::HttpServer& Http() const noexcept { return *m_http; }
  void Stop();

 private:
  std::shared_ptr<BackendServer> m_backend;
  std::unique_ptr<Platform::Net::HttpServer> m_http;
};

}  // namespace Server
