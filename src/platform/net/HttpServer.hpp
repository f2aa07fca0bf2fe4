#pragma once
// A loopback HTTP/1.1 and WebSocket server over Beast that hands every request and upgrade to
// an IHttpHandler: kept-alive connections, a body limit (413 past it), malformed requests
// answered 400 and closed, a new connection closed when its first request has not come whole
// within a time-out, a kept-alive one after a longer idle time. Each I/O thread has its
// share of the connections, and a request is handled on the thread that read it
// (IHttpHandler::HandleHere), its answer written from there when it is ready at once: a
// hand-off to a worker and one back, or a wake-up of another thread, cost more than the work
// of most requests. A handler that blocks holds up only its own thread's connections. What
// clients may hold is capped: open connections, sockets included (past the cap, the
// descriptor limit or the share one peer address may hold, new ones are closed at once), and
// the bytes of request bodies being read (past it, 503). A failing accept backs off; each is
// logged once each time it begins.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "platform/net/IHttpHandler.hpp"

namespace Platform::Net {

struct HttpServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0: a free port
  int threads = 2;
  std::size_t maxBodyBytes = 256 * 1024;
  int maxConnections = 4096;  // also kept under the process's descriptor limit
  std::size_t maxBodyBytesInFlight = 64 * 1024 * 1024;
  // Connections one peer address may hold of the cap; 0: a quarter of it.
  int maxConnectionsPerAddress = 0;
  // How long a new connection may take to send its first request's head, and how long a
  // kept-alive one may wait for its next.
  std::chrono::milliseconds firstRequestTimeout{std::chrono::seconds(10)};
  std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
};

class HttpServer {
 public:
  HttpServer(std::shared_ptr<IHttpHandler> handler, HttpServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; throws std::runtime_error when the address cannot be had.
  void Start();
  // Stops accepting and drops every connection, open sockets included.
  void Stop();
  std::uint16_t Port() const noexcept { return m_port; }
  // Connections open now, sockets included.
  int OpenConnections() const;
  // Connections the server keeps a handle of, to drop at Stop: no more than are open.
  std::size_t TrackedConnections() const;
  // Accepts that failed (out of descriptors or memory) since Start: a loop that spins on one
  // runs this up by thousands a second.
  std::uint64_t FailedAccepts() const;

  struct State;

 private:
  std::shared_ptr<IHttpHandler> m_handler;
  HttpServerOptions m_options;
  std::shared_ptr<State> m_state;
  std::vector<std::thread> m_threads;
  std::uint16_t m_port = 0;
};

}  // namespace Platform::Net
