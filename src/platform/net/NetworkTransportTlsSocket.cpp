// The WebSocket upgrade over TLS, apart from the plain one for the build's sake.

#include "platform/net/NetworkTransportUpgrade.hpp"

namespace Platform::Net::TransportDetail {

asio::awaitable<std::shared_ptr<IWebSocket>> UpgradeTls(NetworkTransport::Connection& connection,
                                                        const HttpRequest& upgrade, const Url& url,
                                                        std::shared_ptr<IWebSocketListener> listener) {
  co_return co_await Upgrade(*connection.tls, upgrade, url, std::move(listener));
}

}  // namespace Platform::Net::TransportDetail
