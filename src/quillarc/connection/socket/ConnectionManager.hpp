#pragma once
// Keeps the game back-end's real-time socket connected while a session exists and the
// network is up. It follows four sources: the connectivity monitor, the session manager's
// session, the socket's own events and the provider's life cycle. Each event that leaves it
// able to connect schedules an immediate attempt; a failed attempt schedules the next one
// after a back-off of 2, 4, 8, 16, 32 and then 60 seconds, without end, reset to 1 s by every
// success and every event. Attempts stop while there is no valid session or network, and for
// good after Shutdown.
//
// Every session change closes the socket (500 ms at most), drops it and, with a session left,
// connects a fresh one; so Socket observers see none and then the new socket. Status changes
// and Socket changes reach their handlers on the main thread.
//
// All reconnect work is fire and forget: its failures are logged, never raised.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/backend/ISession.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/sessions/ISessionManager.hpp"
#include "quillarc/connection/socket/AsyncMutex.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Quillarc::Providers::HeroicLabs {

class ConnectionManager final : public std::enable_shared_from_this<ConnectionManager> {
 public:
  AERORIG_NESTED_ENUM(ConnectionStatus, int, (Offline, 0), (InternetReachable, 1), (Connected, 2));

  using SessionPtr = std::shared_ptr<Platform::Backend::ISession>;
  using SocketPtr = std::shared_ptr<Platform::Backend::ISocket>;
  using SocketFactory = std::function<SocketPtr()>;
  using SessionManager = ISessionManager<SessionPtr>;

  // How long a socket's close is waited for.
  static constexpr std::chrono::milliseconds SocketCloseTimeoutMax{500};

  // ArgumentNullException naming "sessionManager", "socketFactory" or "networkMonitor".
  // Makes the first socket; connects nothing before Start.
  static std::shared_ptr<ConnectionManager> Create(std::shared_ptr<SessionManager> sessionManager,
                                                   SocketFactory socketFactory,
                                                   Framework::NetworkConnectivityMonitor* networkMonitor);
  ~ConnectionManager();

  ConnectionStatus Status() const { return _status.load(); }
  Framework::IReadOnlyObservable<SocketPtr>& Socket() { return _socket; }
  Framework::LockFreeEvent<ConnectionStatus>& ConnectivityChanged() { return m_connectivityChanged; }

  void Start();
  // A connected socket stays connected while the application is paused.
  void Pause() {}
  void Resume();
  void Shutdown();

 private:
  struct SocketHandlers {
    Platform::EventHandle connected, closed, error;
  };

  ConnectionManager(std::shared_ptr<SessionManager> sessionManager, SocketFactory socketFactory,
                    Framework::NetworkConnectivityMonitor& networkMonitor);

  void UpdateStatus(ConnectionStatus status, const std::string& reason);
  void UpdateStatusFromMonitor(const std::string& reason);
  void ResetBackoff() { _currentBackoff.store(_initialBackoff); }
  void ScheduleReconnect(bool immediate, const std::string& reason);
  void CancelReconnect(bool dispose);
  void Subscribe(const SocketPtr& socket);
  void Unsubscribe(const SocketPtr& socket);

  static Framework::Task<void> ReconnectLoopAsync(std::shared_ptr<ConnectionManager> self, bool immediate,
                                                  Framework::CancellationToken token, std::string reason);
  static Framework::Task<void> TryConnectAsync(std::shared_ptr<ConnectionManager> self,
                                               Framework::CancellationToken token);
  static Framework::Task<void> TeardownAsync(std::shared_ptr<ConnectionManager> self,
                                             std::chrono::milliseconds delay);
  static Framework::Task<void> RecreateSocketAsync(std::shared_ptr<ConnectionManager> self);
  static Framework::Task<void> OnSessionChangedAsync(std::shared_ptr<ConnectionManager> self,
                                                     SessionPtr session);
  // Waits for the close, or SocketCloseTimeoutMax; true when the close came first.
  static Framework::Task<bool> CloseWithin(SocketPtr socket);

  void OnNetworkStatusChanged(const Framework::NetworkStatusChangedEventArgs& args);
  void OnSocketConnected();
  void OnSocketClosed(const std::string& reason);
  void OnSocketError(const std::string& error);

  AsyncMutex _socketMutex;
  SocketFactory _socketFactory;
  Framework::Observable<SocketPtr> _socket;
  SocketHandlers m_socketHandlers;
  std::shared_ptr<SessionManager> _sessionManager;
  Framework::NetworkConnectivityMonitor& _networkMonitor;
  const std::chrono::milliseconds _initialBackoff{1000};
  const std::chrono::milliseconds _maximumBackoff{60000};
  std::atomic<std::chrono::milliseconds> _currentBackoff{std::chrono::milliseconds(1000)};
  std::optional<Framework::CancellationTokenSource> _reconnectCancellationTokenSource;
  std::recursive_mutex _reconnectLock;
  std::atomic<bool> _isShuttingDown{false};
  std::atomic<bool> _closingForSwap{false};
  std::atomic<int> _isConnectingFlag{0};
  std::atomic<ConnectionStatus> _status{ConnectionStatus::Offline};
  Framework::LockFreeEvent<ConnectionStatus> m_connectivityChanged;
  std::mutex m_teardownMutex;
  Framework::Task<void> tearDownTask;
  Platform::EventHandle m_monitorSubscription;
  Platform::EventHandle m_sessionSubscription;
};

}  // namespace Quillarc::Providers::HeroicLabs
