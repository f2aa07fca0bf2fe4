#pragma once
// The client side of WebSocket: an upgrade request (ws:// or wss:// URL, headers, time-out)
// that ends with an open socket whose events go to the given listener from the first frame
// on. A refused upgrade fails the task with WebSocketUpgradeException carrying the server's
// status; no answer at all with HttpRequestException; the time-out with TimeoutException.

#include <memory>

#include "platform/net/HttpMessages.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/net/IWebSocket.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Net {

class WebSocketUpgradeException : public HttpRequestException {
 public:
  WebSocketUpgradeException(int status, std::string body)
      : HttpRequestException("WebSocket upgrade refused with status " + std::to_string(status)),
        m_status(status),
        m_body(std::move(body)) {}
  int Status() const noexcept { return m_status; }
  const std::string& Body() const noexcept { return m_body; }

 private:
  int m_status;
  std::string m_body;
};

class IWebSocketTransport {
 public:
  virtual ~IWebSocketTransport() = default;
  virtual Tasks::Task<std::shared_ptr<IWebSocket>> ConnectAsync(HttpRequest upgrade,
                                                                std::shared_ptr<IWebSocketListener> listener,
                                                                Tasks::CancellationToken token = {}) = 0;
};

}  // namespace Platform::Net
