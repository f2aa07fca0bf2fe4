// The WebSocket half of the network transport: the connection, its upgrade and the open
// socket (the TLS upgrade is in a unit of its own).

#include "platform/net/NetworkTransportUpgrade.hpp"

namespace Platform::Net {

using namespace TransportDetail;

namespace TransportDetail {

// Upgrade moves the stream out of connection, which afterwards holds only the moved-from object
// and cannot serve HTTP again. connection, upgrade and url are references, so the caller keeps
// them alive until the coroutine ends.
asio::awaitable<std::shared_ptr<IWebSocket>> UpgradePlain(NetworkTransport::Connection& connection,
                                                          const HttpRequest& upgrade, const Url& url,
                                                          std::shared_ptr<IWebSocketListener> listener) {
  co_return co_await Upgrade(*connection.plain, upgrade, url, std::move(listener));
}

}  // namespace TransportDetail

// Each call opens a connection of its own through Connect: no idle one is taken, none is given
// back and a failure is not tried again. The task completes with a socket already started on the
// listener.
Tasks::Task<std::shared_ptr<IWebSocket>> NetworkTransport::ConnectAsync(HttpRequest upgrade,
                                                                        std::shared_ptr<IWebSocketListener> listener,
                                                                        Tasks::CancellationToken token) {
  using Result = std::shared_ptr<IWebSocket>;
  if (token.IsCancellationRequested()) return Tasks::Task<Result>::FromCanceled(token);
  auto url = CheckedUrl(upgrade.url);
  auto pending = std::make_shared<Pending<Result>>();
  pending->token = token;
  auto task = pending->completion.Task();
  if (token.CanBeCanceled()) {
    std::weak_ptr<Pending<Result>> weak = pending;
    pending->registration = token.Register([weak, transport = weak_from_this()] {
      if (auto self = transport.lock())
        self->m_impl->io.Post([weak] {
          if (auto p = weak.lock()) p->Cancel();
        });
    });
  }
  Impl* owner = m_impl.get();
  asio::co_spawn(
      m_impl->io.Context(),
      [owner, pending, upgrade = std::move(upgrade), url = *url, listener]() -> asio::awaitable<void> {
        try {
          auto connection = co_await owner->Connect(url, upgrade.timeout);
          pending->Use(connection.get());
          Result socket;
          if (connection->tls)
            socket = co_await UpgradeTls(*connection, upgrade, url, listener);
          else
            socket = co_await UpgradePlain(*connection, upgrade, url, listener);
          // connection dies with this block, so pending must drop its pointer to it first.
          pending->Use(nullptr);
          pending->registration = {};
          // False means the task was already settled; nobody will receive this socket, so it is
          // closed with 1001, WebSocket's code for going away.
          if (!pending->completion.TrySetResult(socket)) socket->Close(1001, "connect abandoned");
        } catch (const boost::system::system_error& e) {
          pending->Use(nullptr);
          // A null Failure ends the task as cancelled rather than failed.
          if (auto failure = Failure(e, pending->cancelled))
            pending->completion.TrySetException(failure);
          else
            pending->completion.TrySetCanceled(pending->token);
        } catch (...) {
          // The spawn is detached and drops what escapes the coroutine, so without this catch the
          // caller's task would not complete.
          pending->Use(nullptr);
          pending->completion.TrySetException(std::current_exception());
        }
      },
      asio::detached);
  return task;
}

}  // namespace Platform::Net
