/*
 * Events from the monitor, the session and the socket end in ScheduleReconnect, which cancels the
 * attempt before it and starts ReconnectLoopAsync; that waits out the back-off when asked to and
 * hands over to TryConnectAsync, which connects or schedules the next try. TeardownAsync and
 * RecreateSocketAsync change the socket under _socketMutex, and tearDownTask lets an attempt wait
 * for a teardown still running. The coroutines take the manager as a shared pointer and so keep it
 * alive across their waits, while the event handlers hold it weakly. _isShuttingDown is set once
 * and not cleared.
 */
#include "quillarc/connection/socket/ConnectionManager.hpp"

#include <algorithm>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs {

using Framework::Log;
using Framework::NetworkConnectivityStatus;

// Subscribing happens here rather than in the constructor, because Subscribe calls weak_from_this,
// which is empty until a shared_ptr owns the object. The handlers lock the weak pointer on each
// event, so a subscription does not keep the manager alive and an event after its end does
// nothing.
std::shared_ptr<ConnectionManager> ConnectionManager::Create(
    std::shared_ptr<SessionManager> sessionManager, SocketFactory socketFactory,
    Framework::NetworkConnectivityMonitor* networkMonitor) {
  if (!sessionManager) throw Framework::ArgumentNullException("sessionManager");
  if (!socketFactory) throw Framework::ArgumentNullException("socketFactory");
  if (!networkMonitor) throw Framework::ArgumentNullException("networkMonitor");
  std::shared_ptr<ConnectionManager> manager(
      new ConnectionManager(std::move(sessionManager), std::move(socketFactory), *networkMonitor));
  SocketPtr first = manager->_socketFactory();
  manager->_socket.SetValue(first);
  manager->Subscribe(first);
  std::weak_ptr<ConnectionManager> weak = manager;
  manager->m_monitorSubscription =
      networkMonitor->StatusChanged().Add([weak](const Framework::NetworkConnectivityMonitor&,
                                                 const Framework::NetworkStatusChangedEventArgs& args) {
        if (auto self = weak.lock()) self->OnNetworkStatusChanged(args);
      });
  manager->m_sessionSubscription = manager->_sessionManager->Session().ValueChanged().Add(
      [weak](const SessionPtr&, const SessionPtr& current) {
        if (auto self = weak.lock()) OnSessionChangedAsync(self, current);
      });
  return manager;
}

ConnectionManager::ConnectionManager(std::shared_ptr<SessionManager> sessionManager,
                                     SocketFactory socketFactory,
                                     Framework::NetworkConnectivityMonitor& networkMonitor)
    : _socketFactory(std::move(socketFactory)),
      _sessionManager(std::move(sessionManager)),
      _networkMonitor(networkMonitor) {}

ConnectionManager::~ConnectionManager() {
  _networkMonitor.StatusChanged().Remove(m_monitorSubscription);
  _sessionManager->Session().ValueChanged().Remove(m_sessionSubscription);
  if (SocketPtr socket = _socket.Value()) Unsubscribe(socket);
}

// --- status ----------------------------------------------------------------------------------

void ConnectionManager::UpdateStatus(ConnectionStatus status, const std::string& reason) {
  // The exchange yields the previous value in one step, so of two threads setting the same status
  // just one sees a change and raises the event.
  ConnectionStatus previous = _status.exchange(status);
  if (previous == status) return;
  Log::Debug(this, "status changed from {0} to {1} (Reason: {2})", previous, status, reason);
  std::weak_ptr<ConnectionManager> weak = weak_from_this();
  // Raised with the status as it is when the handlers run: two quick changes may both give
  // the later one.
  Framework::MainThreadRunner::Run([weak] {
    if (auto self = weak.lock())
      self->m_connectivityChanged.InvokeEach(
          [&](std::exception_ptr error) {
            Log::Error(self.get(), "ConnectivityChanged handler failed: {0}",
                       Framework::ExceptionText(error));
          },
          self->_status.load());
  });
}

// Any monitor status other than Offline gives InternetReachable, never Connected; calling this
// while the socket is up would therefore lower the status, which is why Resume checks first.
void ConnectionManager::UpdateStatusFromMonitor(const std::string& reason) {
  UpdateStatus(_networkMonitor.CurrentStatus() != NetworkConnectivityStatus::Offline
                   ? ConnectionStatus::InternetReachable
                   : ConnectionStatus::Offline,
               reason);
}

// --- life cycle ------------------------------------------------------------------------------

void ConnectionManager::Start() {
  _networkMonitor.ForceProbeAsync();
  UpdateStatusFromMonitor("Booting");
  ScheduleReconnect(true, "booting");
}

void ConnectionManager::Resume() {
  if (_isShuttingDown.load(std::memory_order_acquire)) return;
  if (Status() != ConnectionStatus::Connected) UpdateStatusFromMonitor("Resuming");
  ResetBackoff();
  ScheduleReconnect(true, "Resuming");
}

void ConnectionManager::Shutdown() {
  // The exchange lets the first call through and makes later ones return. The flag is set before
  // anything is cancelled, so a ScheduleReconnect that comes after it starts nothing.
  if (_isShuttingDown.exchange(true, std::memory_order_acq_rel)) return;
  _networkMonitor.StatusChanged().Remove(m_monitorSubscription);
  _sessionManager->Session().ValueChanged().Remove(m_sessionSubscription);
  CancelReconnect(true);
  {
    std::lock_guard lock(m_teardownMutex);
    // This teardown waits 500 ms before it touches the socket, and the shared pointer keeps the
    // manager alive meanwhile. With the close allowed another 500 ms, it may take about a second.
    tearDownTask = TeardownAsync(shared_from_this(), SocketCloseTimeoutMax);
  }
  UpdateStatus(ConnectionStatus::Offline, "Shutting down");
}

// --- reconnecting ----------------------------------------------------------------------------

void ConnectionManager::CancelReconnect(bool dispose) {
  std::lock_guard lock(_reconnectLock);
  if (!_reconnectCancellationTokenSource) return;
  _reconnectCancellationTokenSource->Cancel();
  if (dispose) {
    _reconnectCancellationTokenSource->Dispose();
    _reconnectCancellationTokenSource.reset();
  }
}

void ConnectionManager::ScheduleReconnect(bool immediate, const std::string& reason) {
  if (_isShuttingDown.load(std::memory_order_acquire)) return;
  // Re-entrant: an attempt runs up to its first wait inside this lock and may schedule again.
  std::lock_guard lock(_reconnectLock);
  if (_reconnectCancellationTokenSource) {
    _reconnectCancellationTokenSource->Cancel();
    _reconnectCancellationTokenSource->Dispose();
  }
  // The new source must be in place before the loop starts, since the loop runs at once on this
  // thread and may call back into ScheduleReconnect, which would replace it.
  _reconnectCancellationTokenSource.emplace();
  ReconnectLoopAsync(shared_from_this(), immediate, _reconnectCancellationTokenSource->Token(), reason);
}

Framework::Task<void> ConnectionManager::ReconnectLoopAsync(std::shared_ptr<ConnectionManager> self,
                                                            bool immediate,
                                                            Framework::CancellationToken token,
                                                            std::string reason) {
  try {
    if (immediate) {
      Log::Info(self.get(), "Scheduling immediate reconnect. Reason: {0}", reason);
    } else {
      auto backoff = self->_currentBackoff.load();
      Log::Info(self.get(), "Scheduling reconnect after {0} seconds. Reason: {1}",
                static_cast<double>(backoff.count()) / 1000.0, reason);
      co_await Framework::Task<>::Delay(backoff, token).ConfigureAwait(false);
    }
    if (token.IsCancellationRequested()) {
      Log::Debug(self.get(), "Reconnect cancelled.");
      co_return;
    }
    co_await TryConnectAsync(self, token).ConfigureAwait(false);
  } catch (const Framework::OperationCanceledException&) {
    // A newer attempt took this one's place.
  } catch (const std::exception& error) {
    Log::Debug(self.get(), "Reconnect attempt ended: {0}", std::string(error.what()));
  }
}

Framework::Task<void> ConnectionManager::TryConnectAsync(std::shared_ptr<ConnectionManager> self,
                                                         Framework::CancellationToken token) {
  if (self->_isShuttingDown.load(std::memory_order_acquire)) {
    Log::Debug(self.get(), "Reconnect cancelled. Manager is shutting down.");
    co_return;
  }
  if (token.IsCancellationRequested()) {
    Log::Debug(self.get(), "Reconnect cancelled.");
    co_return;
  }
  if (!self->_sessionManager->Session().Value()) {
    Log::Debug(self.get(), "Reconnect cancelled. No session available.");
    co_return;
  }
  // Lets one attempt through at a time: 0 becomes 1 for the winner, and a second attempt finds 1
  // and returns without scheduling another. ConnectAsync is not given the token, so a cancel does
  // not stop an attempt already inside it, and the token alone would not prevent two connects on
  // one socket.
  int expected = 0;
  if (!self->_isConnectingFlag.compare_exchange_strong(expected, 1)) {
    Log::Debug(self.get(), "Reconnect cancelled. Another attempt already in progress.");
    co_return;
  }
  // Resets the flag on every way out, early returns and exceptions included; a flag left at 1
  // would turn away every later attempt.
  struct Clear {
    std::atomic<int>& flag;
    ~Clear() { flag.exchange(0); }
  } clear{self->_isConnectingFlag};

  std::exception_ptr failure;
  try {
    auto cancelled = [&] {
      if (!token.IsCancellationRequested()) return false;
      Log::Debug(self.get(), "Reconnect cancelled.");
      return true;
    };
    if (cancelled()) co_return;
    Framework::Task<void> teardown;
    {
      // The task is copied under the mutex and awaited outside it, because a std::mutex held over
      // a wait could be unlocked on another thread. It is empty until the first teardown, hence
      // the check before the wait.
      std::lock_guard lock(self->m_teardownMutex);
      teardown = self->tearDownTask;
    }
    if (teardown) co_await teardown.ConfigureAwait(false);
    SocketPtr socket = self->_socket.Value();
    // A teardown leaves none here, so the attempt makes the new socket itself. It can still be
    // none afterwards, as RecreateSocketAsync makes nothing during shutdown.
    if (!socket) {
      co_await RecreateSocketAsync(self).ConfigureAwait(false);
      socket = self->_socket.Value();
      if (!socket) {
        Log::Debug(self.get(), "Reconnect cancelled. Socket is null.");
        co_return;
      }
    }
    if (socket->IsConnected()) {
      Log::Debug(self.get(), "Reconnect cancelled. Socket is already connected.");
      co_return;
    }
    if (cancelled()) co_return;
    bool valid = co_await self->_sessionManager->TryRefreshSessionAsync().ConfigureAwait(false);
    // Not treated as a failure: the back-off is not doubled and nothing is scheduled, so the next
    // attempt has to come from an event such as a session change.
    if (!valid) {
      Log::Warn(self.get(),
                "No valid session; stopping reconnect attempts until a new session is available.");
      co_return;
    }
    if (cancelled()) co_return;
    co_await socket->ConnectAsync(self->_sessionManager->Session().Value(), true, 30, "en")
        .ConfigureAwait(false);
    Log::Debug(self.get(), "Socket connected successfully.");
    self->ResetBackoff();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  Log::Warn(self.get(), "Connect failed: {0}", Framework::ExceptionText(failure));
  // Doubled before scheduling, so from 1000 ms the first wait is 2000 ms; after 32000 ms the
  // doubling gives 64000, which the maximum cuts to 60000.
  self->_currentBackoff.store(std::min(self->_currentBackoff.load() * 2, self->_maximumBackoff));
  // Has to be the delayed kind: the connecting flag is still held here, and an immediate attempt
  // would run inside this call, find the flag at 1 and give up.
  self->ScheduleReconnect(false, "Previous attempt failed");
}

// --- the socket ------------------------------------------------------------------------------

void ConnectionManager::Subscribe(const SocketPtr& socket) {
  if (!socket) return;
  std::weak_ptr<ConnectionManager> weak = weak_from_this();
  m_socketHandlers.connected = socket->Connected().Add([weak] {
    if (auto self = weak.lock()) self->OnSocketConnected();
  });
  m_socketHandlers.closed = socket->Closed().Add([weak](const std::string& reason) {
    if (auto self = weak.lock()) self->OnSocketClosed(reason);
  });
  m_socketHandlers.error = socket->ReceivedError().Add([weak](const std::string& error) {
    if (auto self = weak.lock()) self->OnSocketError(error);
  });
}

void ConnectionManager::Unsubscribe(const SocketPtr& socket) {
  socket->Connected().Remove(m_socketHandlers.connected);
  socket->Closed().Remove(m_socketHandlers.closed);
  socket->ReceivedError().Remove(m_socketHandlers.error);
  m_socketHandlers = {};
}

Framework::Task<bool> ConnectionManager::CloseWithin(SocketPtr socket) {
  Framework::Task<void> close = socket->CloseAsync();
  Framework::Task<void> timeout = Framework::Task<>::Delay(SocketCloseTimeoutMax);
  Framework::Task<void> first = co_await Framework::Task<>::WhenAny(close, timeout).ConfigureAwait(false);
  // Compares which task finished first and not how it ended, so a close slower than 500 ms gives
  // false but goes on running.
  co_return first == close;
}

Framework::Task<void> ConnectionManager::TeardownAsync(std::shared_ptr<ConnectionManager> self,
                                                       std::chrono::milliseconds delay) {
  if (delay > std::chrono::milliseconds::zero())
    co_await Framework::Task<>::Delay(delay).ConfigureAwait(false);
  self->CancelReconnect(true);
  // Keeps this teardown and RecreateSocketAsync from handling the same socket at once; the permit
  // is given back after the catch, so a logged failure does not hold it.
  co_await self->_socketMutex.WaitAsync().ConfigureAwait(false);
  try {
    if (SocketPtr socket = self->_socket.Value()) {
      // Unsubscribed first, so this close raises no Closed handling.
      self->Unsubscribe(socket);
      Framework::Task<bool> closed = CloseWithin(socket);
      self->_socket.SetValue(nullptr);
      if (!co_await closed.ConfigureAwait(false))
        Log::Warn(self.get(), "TeardownAsync: CloseAsync timed out after 500ms (Teardown). Continuing.");
    }
  } catch (const std::exception& error) {
    Log::Warn(self.get(), "TeardownAsync: {0}", std::string(error.what()));
  }
  self->_socketMutex.Release();
}

Framework::Task<void> ConnectionManager::RecreateSocketAsync(std::shared_ptr<ConnectionManager> self) {
  if (self->_isShuttingDown.load(std::memory_order_acquire)) co_return;
  co_await self->_socketMutex.WaitAsync().ConfigureAwait(false);
  std::exception_ptr failure;
  try {
    if (SocketPtr old = self->_socket.Value()) {
      self->Unsubscribe(old);
      // While this is set OnSocketClosed returns early, so closing the old socket on purpose is
      // not taken for a lost connection and starts no reconnect.
      self->_closingForSwap.store(true, std::memory_order_release);
      if (!co_await CloseWithin(old).ConfigureAwait(false))
        Log::Warn(self.get(),
                  "RecreateSocketAsync: CloseAsync timed out after 500ms (Teardown). Continuing.");
    }
    if (!self->_isShuttingDown.load(std::memory_order_acquire)) {
      SocketPtr fresh = self->_socketFactory();
      self->_socket.SetValue(fresh);
      self->Subscribe(fresh);
    }
  } catch (...) {
    // Kept rather than thrown on, so that the swap flag is cleared and the permit released first.
    // Without that, later closes would be ignored and the next WaitAsync would not complete.
    // TryConnectAsync catches the rethrown error and backs off.
    failure = std::current_exception();
  }
  self->_closingForSwap.store(false, std::memory_order_release);
  self->_socketMutex.Release();
  if (failure) std::rethrow_exception(failure);
}

// --- events ----------------------------------------------------------------------------------

Framework::Task<void> ConnectionManager::OnSessionChangedAsync(std::shared_ptr<ConnectionManager> self,
                                                               SessionPtr session) {
  if (self->_isShuttingDown.load(std::memory_order_acquire)) co_return;
  self->CancelReconnect(true);
  Framework::Task<void> teardown = TeardownAsync(self, std::chrono::milliseconds::zero());
  {
    std::lock_guard lock(self->m_teardownMutex);
    self->tearDownTask = teardown;
  }
  co_await teardown;  // back on the main thread, where immediate attempts are scheduled
  self->UpdateStatusFromMonitor("Session changed");
  if (session) {
    self->ResetBackoff();
    self->ScheduleReconnect(true, "Session changed");
  }
}

void ConnectionManager::OnNetworkStatusChanged(const Framework::NetworkStatusChangedEventArgs& args) {
  Log::Debug(this, "Network status changed from {0} to {1}", args.PreviousStatus, args.CurrentStatus);
  if (args.CurrentStatus != NetworkConnectivityStatus::Offline) {
    if (Status() == ConnectionStatus::Connected) {
      ResetBackoff();
      return;
    }
    UpdateStatus(ConnectionStatus::InternetReachable, "Network status changed");
    ResetBackoff();
    ScheduleReconnect(true, "Network status changed");
    return;
  }
  UpdateStatus(ConnectionStatus::Offline, "Network status changed");
  CancelReconnect(false);
  std::lock_guard lock(m_teardownMutex);
  tearDownTask = TeardownAsync(shared_from_this(), std::chrono::milliseconds::zero());
}

void ConnectionManager::OnSocketConnected() {
  UpdateStatus(ConnectionStatus::Connected, "Socket connected");
  ResetBackoff();
}

void ConnectionManager::OnSocketClosed(const std::string&) {
  if (_isShuttingDown.load(std::memory_order_acquire)) {
    UpdateStatus(ConnectionStatus::Offline, "Socket closed and shutting down");
    return;
  }
  if (_closingForSwap.load(std::memory_order_acquire)) return;
  UpdateStatusFromMonitor("Socket closed");
  ResetBackoff();
  // The closed socket is still the current one, so the attempt connects the same object again
  // instead of making a new one.
  ScheduleReconnect(true, "Socket closed");
}

// Logged and nothing more: status and reconnecting follow from the closed event, not from errors.
void ConnectionManager::OnSocketError(const std::string& error) {
  Log::Error(this, "Socket error: {0}", error);
}

}  // namespace Quillarc::Providers::HeroicLabs
