#pragma once
// HTTP and WebSocket without sockets: requests go straight to a server's IHttpHandler, and
// socket pairs pass frames between the two ends. Completions and frames are delivered on
// the transport's own I/O thread, in order, as a network transport would, so clients see
// the same threading either way.
//
// Faults for tests: refuse new connections, hold answers back (a server that hangs until
// the time-out), and drop every open socket as a killed server would.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/IHttpHandler.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "platform/net/IoThread.hpp"

namespace Platform::Net {

class InProcessWebSocket;

class InProcessTransport final : public IHttpTransport,
                                 public IWebSocketTransport,
                                 public std::enable_shared_from_this<InProcessTransport> {
 public:
  static std::shared_ptr<InProcessTransport> Create(std::shared_ptr<IHttpHandler> server);
  ~InProcessTransport() override;

  Tasks::Task<HttpResponse> SendAsync(HttpRequest request, Tasks::CancellationToken token = {}) override;
  Tasks::Task<std::shared_ptr<IWebSocket>> ConnectAsync(HttpRequest upgrade,
                                                        std::shared_ptr<IWebSocketListener> listener,
                                                        Tasks::CancellationToken token = {}) override;

  // Later requests and upgrades fail as a refused connection would.
  void SetRefusing(bool refusing) noexcept { m_refusing = refusing; }
  // Later requests reach no server and wait for their time-out or cancellation.
  void SetHanging(bool hanging) noexcept { m_hanging = hanging; }
  // Every open socket drops without a close frame (1006 on both ends).
  void DropAllSockets();
  std::size_t OpenSocketCount() const;

  IoThread& Io() noexcept { return m_io; }

 private:
  explicit InProcessTransport(std::shared_ptr<IHttpHandler> server) : m_server(std::move(server)) {}
  void Track(const std::shared_ptr<InProcessWebSocket>& end);

  std::shared_ptr<IHttpHandler> m_server;
  std::atomic<bool> m_refusing{false};
  std::atomic<bool> m_hanging{false};
  mutable std::mutex m_mutex;
  std::vector<std::weak_ptr<InProcessWebSocket>> m_clientEnds;
  IoThread m_io;
};

}  // namespace Platform::Net
