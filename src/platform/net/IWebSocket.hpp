#pragma once
// One end of an open WebSocket connection, client or server side, text frames only (the
// back-end's socket speaks one JSON envelope per text frame).
//
// Threading: listener calls come in order on the transport's I/O thread, never inside
// SendText or Close. OnClosed is called exactly once, whoever closed, and nothing after it.

#include <cstdint>
#include <functional>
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
  // Hears once whether a frame was written to the connection (false: dropped or failed), on
  // the I/O thread, never inside SendText.
  using SendDone = std::function<void(bool written)>;

  virtual ~IWebSocket() = default;
  // Queued, in order; never blocks. Dropped once the socket is closing.
  virtual void SendText(std::string text, SendDone done = {}) = 0;
  // Starts the closing handshake; OnClosed follows on the I/O thread.
  virtual void Close(int code = 1000, std::string reason = {}) = 0;
  // Ends the connection at once, without the handshake: a peer that reads nothing would hold
  // the close frame back for good. OnClosed (1006) follows on the I/O thread.
  virtual void Kill() = 0;
  // While held, no further frame is read: what the peer sends waits in the connection, and
  // the peer's sends back up once it is full. Releasing reads on.
  virtual void HoldReading(bool hold) = 0;
  virtual bool IsOpen() const = 0;
  // Bytes queued for sending and not yet written: a slow reader shows here.
  virtual std::size_t BufferedAmount() const = 0;
};

}  // namespace Platform::Net
