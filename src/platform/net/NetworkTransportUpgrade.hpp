#pragma once
// The WebSocket upgrade over a connection made for it, and the socket it opens. A template,
// instantiated once for plain and once for TLS streams, each in a unit of its own: together
// they were the slowest unit of the build.

#include "platform/net/BeastWebSocket.hpp"
#include "platform/net/NetworkTransportParts.hpp"

namespace Platform::Net::TransportDetail {

template <typename Stream>
asio::awaitable<std::shared_ptr<IWebSocket>> Upgrade(Stream& lower, const HttpRequest& upgrade, const Url& url,
                                                     std::shared_ptr<IWebSocketListener> listener) {
  using Ws = websocket::stream<Stream>;
  Ws ws(std::move(lower));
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
  auto open = std::make_shared<BeastWebSocket<Ws>>(std::move(ws));
  open->Start(std::move(listener));
  co_return open;
}

}  // namespace Platform::Net::TransportDetail
