#pragma once
// One end of an open WebSocket connection, client or server side, text frames only (the
// back-end's socket speaks one JSON envelope per text frame).
//
// Threading: listener calls come in order on the transport's I/O thread, never inside
// SendText or Close. OnClosed is called exactly once, whoever closed, and nothing after it.

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::Net {

class IWebSocketListener {
 public:
  virtual ~IWebSocketListener() = default;
  virtual void OnText(std::string text) {}
  // code 1006 when the connection dropped without a close frame.
  virtual void OnClosed(int code, std::string reason) {}
  // A fault that ends the connection; OnClosed follows.
  virtual void OnError(std::string message) {}
};

class IWebSocket {
 public:
  virtual ~IWebSocket() = default;
  // Queued, in order; never blocks. Dropped once the socket is closing.
  virtual void SendText(std::string text) = 0;
  // Starts the closing handshake; OnClosed follows on the I/O thread.
  virtual void Close(int code = 1000, std::string reason = {}) = 0;
  virtual bool IsOpen() const = 0;
  // Bytes queued for sending and not yet written: a slow reader shows here.
  virtual std::size_t BufferedAmount() const = 0;
};

}  // namespace Platform::Net
