#pragma once
// An open WebSocket over Beast, client or server side, plain or TLS: frames queued and written
// one at a time on the stream's executor, a read loop that feeds the listener, and one
// OnClosed however the connection ends. A reader too slow to take what is queued for it
// (more than kMaxBuffered bytes) is dropped rather than allowed to eat memory.

#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/net/IWebSocket.hpp"

namespace Platform::Net {

inline constexpr std::size_t kMaxBuffered = 8 * 1024 * 1024;

template <typename WsStream>
class BeastWebSocket final : public IWebSocket, public std::enable_shared_from_this<BeastWebSocket<WsStream>> {
 public:
  explicit BeastWebSocket(WsStream stream) : m_ws(std::move(stream)) {}

  // Starts reading; every frame from here on goes to the listener.
  void Start(std::shared_ptr<IWebSocketListener> listener) {
    {
      std::lock_guard lock(m_mutex);
      m_listener = std::move(listener);
    }
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this()] { self->Read(); });
  }

  void SendText(std::string text, SendDone done) override {
    if (!m_open) return Unsent(std::move(done));
    std::size_t size = text.size();
    if (m_buffered.fetch_add(size) + size > kMaxBuffered) {
      m_buffered -= size;
      Drop("the reader is too slow");
      return Unsent(std::move(done));
    }
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this(), text = std::move(text),
                                            done = std::move(done)]() mutable {
      self->m_queue.push_back({std::move(text), std::move(done)});
      if (!self->m_writing) self->Write();
    });
  }

  void Close(int code, std::string reason) override {
    if (!m_open.exchange(false)) return;
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this(), code, reason = std::move(reason)] {
      self->m_closeReason.code = static_cast<std::uint16_t>(code);
      self->m_closeReason.reason = reason.substr(0, 123);
      self->m_closeRequested = true;
      if (!self->m_writing) self->SendClose();
    });
  }

  bool IsOpen() const override { return m_open; }
  // Keeps `held` as long as the socket lives (a server's count of its connections).
  void Hold(std::shared_ptr<void> held) { m_held = std::move(held); }
  std::size_t BufferedAmount() const override { return m_buffered; }

  // Ends the connection without a close frame, as a process that died would.
  void Kill() override {
    m_open = false;
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this()] {
      self->Abort();
      // A held reader still hears the end: its read fails at once.
      if (self->m_readParked) {
        self->m_readParked = false;
        self->Read();
      }
    });
  }

  void HoldReading(bool hold) override {
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this(), hold] {
      self->m_holdReading = hold;
      if (!hold && self->m_readParked) {
        self->m_readParked = false;
        self->Read();
      }
    });
  }

 private:
  void Read() {
    m_ws.async_read(m_buffer, [self = this->shared_from_this()](boost::beast::error_code error, std::size_t) {
      if (error) {
        auto reason = self->m_ws.reason();
        int code = error == boost::beast::websocket::error::closed && reason.code != 0 ? reason.code : 1006;
        if (error == boost::beast::websocket::error::closed && reason.code == 0) code = 1005;
        self->Finish(code, std::string(reason.reason.c_str()), error);
        return;
      }
      std::string text = boost::beast::buffers_to_string(self->m_buffer.data());
      self->m_buffer.consume(self->m_buffer.size());
      if (auto listener = self->Listener()) {
        try {
          listener->OnText(std::move(text));
        } catch (const std::exception& e) {
          // A listener that cannot take a frame would leave the socket unread for good:
          // the connection ends instead, and the listener hears of it.
          std::fprintf(stderr, "[Net] A socket's listener failed, the socket is closed: %s\n", e.what());
          self->Abort();
        }
      }
      if (self->m_holdReading) {
        self->m_readParked = true;
        return;
      }
      self->Read();
    });
  }

  void Write() {
    m_writing = true;
    m_ws.text(true);
    m_ws.async_write(boost::asio::buffer(m_queue.front().text),
                     [self = this->shared_from_this()](boost::beast::error_code error, std::size_t) {
                       Frame frame = std::move(self->m_queue.front());
                       self->m_queue.pop_front();
                       self->m_buffered -= frame.text.size();
                       if (frame.done) frame.done(!error);
                       if (error) {
                         self->m_writing = false;
                         // What was queued behind it will not be written either.
                         while (!self->m_queue.empty()) {
                           Frame unsent = std::move(self->m_queue.front());
                           self->m_queue.pop_front();
                           self->m_buffered -= unsent.text.size();
                           if (unsent.done) unsent.done(false);
                         }
                         self->Abort();
                         return;
                       }
                       if (!self->m_queue.empty()) return self->Write();
                       self->m_writing = false;
                       if (self->m_closeRequested) self->SendClose();
                     });
  }

  // A frame refused before it was queued still hears so, though never inside SendText.
  void Unsent(SendDone done) {
    if (done) boost::asio::post(m_ws.get_executor(), [done = std::move(done)] { done(false); });
  }

  void SendClose() {
    if (m_closeSent) return;
    m_closeSent = true;
    m_ws.async_close(m_closeReason, [self = this->shared_from_this()](boost::beast::error_code error) {
      if (error) self->Abort();
      // Otherwise the read loop ends with the peer's close and reports it.
    });
  }

  void Drop(const char* why) {
    m_open = false;
    boost::asio::post(m_ws.get_executor(), [self = this->shared_from_this(), why] {
      if (auto listener = self->Listener()) listener->OnError(why);
      self->Abort();
    });
  }

  void Abort() {
    boost::beast::error_code ignored;
    boost::beast::get_lowest_layer(m_ws).socket().close(ignored);
  }

  void Finish(int code, std::string reason, boost::beast::error_code error) {
    if (m_finished.exchange(true)) return;
    m_open = false;
    std::shared_ptr<IWebSocketListener> listener;
    {
      std::lock_guard lock(m_mutex);
      listener = std::move(m_listener);
    }
    if (!listener) return;
    if (code == 1006 && error != boost::asio::error::operation_aborted) listener->OnError(error.message());
    listener->OnClosed(code, std::move(reason));
  }

  std::shared_ptr<IWebSocketListener> Listener() {
    std::lock_guard lock(m_mutex);
    return m_listener;
  }

  struct Frame {
    std::string text;
    SendDone done;
  };

  WsStream m_ws;
  boost::beast::flat_buffer m_buffer;
  std::deque<Frame> m_queue;  // touched on the executor only, as are the flags below
  bool m_writing = false;
  bool m_holdReading = false;
  bool m_readParked = false;
  bool m_closeRequested = false;
  bool m_closeSent = false;
  boost::beast::websocket::close_reason m_closeReason;
  std::atomic<bool> m_open{true};
  std::atomic<bool> m_finished{false};
  std::atomic<std::size_t> m_buffered{0};
  std::mutex m_mutex;
  std::shared_ptr<IWebSocketListener> m_listener;
  std::shared_ptr<void> m_held;
};

}  // namespace Platform::Net
