/*
 * Checks the host, copies the HTTP settings, builds the back-end and starts the HTTP server that
 * hands it requests. Starting comes before the base URL is worked out, because the real port is
 * known only once the server is bound.
 */
#include "server/EmbeddedBackend.hpp"

#include "platform/net/Url.hpp"

namespace Server {

EmbeddedBackend::EmbeddedBackend(ServerOptions options) {
  // Plain HTTP carries tokens: it listens on loopback only.
  if (!Platform::Net::IsLoopbackHost(options.host))
    throw std::runtime_error("the embedded back-end serves loopback addresses only");
  Platform::Net::HttpServerOptions http;
  http.host = options.host;
  http.port = options.port;
  http.threads = options.ioThreads;
  http.maxBodyBytes = options.maxBodyBytes;
  http.maxConnections = options.maxConnections;
  http.maxBodyBytesInFlight = options.maxBodyBytesInFlight;
  http.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
  http.firstRequestTimeout = options.firstRequestTimeout;
  http.idleTimeout = options.idleTimeout;
  // The options are moved away here, so every HTTP setting has to be copied out above.
  m_backend = std::make_shared<BackendServer>(std::move(options));
  m_http = std::make_unique<Platform::Net::HttpServer>(m_backend, http);
  m_http->Start();
  // With port 0 the setting names no usable port, so links take the bound one. A configured public
  // address is left alone.
  if (m_backend->Context().Options().publicBaseUrl.empty()) m_backend->Context().SetPublicBaseUrl(BaseUrl());
}

EmbeddedBackend::~EmbeddedBackend() { Stop(); }

void EmbeddedBackend::Stop() { m_http->Stop(); }

std::string EmbeddedBackend::BaseUrl() const {
  return "http://" + m_backend->Context().Options().host + ":" + std::to_string(Port());
}

}  // namespace Server
