#pragma once
// The server side of both transports: what answers a request, and what takes a WebSocket
// upgrade. The embedded back-end implements it once; the loopback HTTP server and the
// in-process transport both call it, so a test needs no socket to reach the same code.

#include <functional>
#include <memory>
#include <optional>

#include "platform/net/HttpMessages.hpp"
#include "platform/net/IWebSocket.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Net {

struct WebSocketAcceptance {
  // Set: the upgrade is answered with this response and no socket opens.
  std::optional<HttpResponse> refusal;
  // Called once the socket is open (on the I/O thread); returns who hears its frames.
  std::function<std::shared_ptr<IWebSocketListener>(std::shared_ptr<IWebSocket>)> open;
};

class IHttpHandler {
 public:
  virtual ~IHttpHandler() = default;
  // request.url is the target as received ("/v2/account?x=1").
  virtual Tasks::Task<HttpResponse> HandleAsync(HttpRequest request) = 0;
  // The same, for a caller whose thread may do the work and block on it (the loopback
  // server's I/O threads, several of them): a handler that can answers on the calling thread,
  // sparing the request two hand-offs. An answer that must wait may then complete on whatever
  // thread ends the wait, so its awaiter only hands it on from there.
  virtual Tasks::Task<HttpResponse> HandleHere(HttpRequest request) { return HandleAsync(std::move(request)); }
  virtual WebSocketAcceptance AcceptWebSocket(const HttpRequest& upgrade) = 0;
};

}  // namespace Platform::Net
