/*
 * Drives the SDK client towards the ready state and reports how each attempt ends. Network,
 * session and client status events, and the per-frame Update, all pass through CanConnect before
 * ConnectAsync creates a DiscordConnectOperation. That operation subscribes to the manager's
 * OnClientStatusChanged, so client statuses travel from the SDK through OnStatusChanged to the
 * waiting attempt. m_tryConnect says whether another attempt is wanted, and m_connectOperation
 * keeps a second one from starting beside the first. Initialise needs the provider's client and
 * session manager to exist already.
 */
#include "quillarc/voice/provider/DiscordConnectionManager.hpp"

#include <algorithm>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"

namespace Quillarc::Providers::Discord {

namespace {

using Platform::ChatVoice::ClientError;
using Platform::ChatVoice::ClientStatus;
using Framework::NetworkConnectivityStatus;

constexpr const char* kCancelled = "The operation was cancelled";

std::shared_ptr<const ConnectionResult> Failure(DiscordConnectionError error, std::string message) {
  return std::make_shared<const ConnectionResult>(error, std::move(message));
}

}  // namespace

// --- one attempt --------------------------------------------------------------------------------

Framework::Task<DiscordConnectOperation::ResultPtr> DiscordConnectOperation::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return Failure(DiscordConnectionError::Cancelled, kCancelled);
  if (!m_client) co_return Failure(DiscordConnectionError::Error, "No client");
  // A client that is already ready may report no further status, so waiting for one could last
  // forever.
  if (m_client->GetStatus() == ClientStatus::Ready) co_return std::make_shared<const ConnectionResult>();
  auto manager = m_manager.lock();
  if (!manager) co_return Failure(DiscordConnectionError::Cancelled, kCancelled);

  // The awaiting code must not resume inside TrySetResult: it would remove the status handler
  // while the event is still invoking it.
  Framework::TaskCompletionSource<ResultPtr> pending(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
  auto registration = token.Register([pending]() mutable { pending.TrySetResult(Failure(DiscordConnectionError::Cancelled, kCancelled)); });
  // The handler is added before Connect, so a status reported during that call is not missed. The
  // first result set wins; a status that is neither an error nor Ready leaves the attempt waiting.
  const Platform::EventHandle handle = manager->OnClientStatusChanged.Add(
      [this, pending](ClientStatus status, ClientError error, std::int32_t detail) mutable {
        if (IsCancelRequested()) return;
        if (error != ClientError::None) {
          // Only an unexpected close with detail 4003 or 4004 counts as Unauthorized; the same
          // details with another error, or an unexpected close with 4000, give Error.
          const bool refused = error == ClientError::UnexpectedClose && (detail == kNotAuthenticated || detail == kAuthenticationFailed);
          pending.TrySetResult(Failure(refused ? DiscordConnectionError::Unauthorized : DiscordConnectionError::Error,
                                       std::string("Connect client failed: ") + Platform::ChatVoice::ToString(error) + " (" +
                                           std::to_string(detail) + ")"));
        } else if (status == ClientStatus::Ready) {
          pending.TrySetResult(std::make_shared<const ConnectionResult>());
        }
      });
  m_client->Connect();
  ResultPtr result = co_await pending.Task();
  // The manager may have gone during the wait, and its event with it, so the weak pointer is
  // locked again.
  if (auto alive = m_manager.lock()) alive->OnClientStatusChanged.Remove(handle);
  registration.Dispose();
  co_return result;
}

DiscordConnectOperation::ResultPtr DiscordConnectOperation::CreateResultOnException(std::exception_ptr exception) {
  return Failure(DiscordConnectionError::Exception, Framework::ExceptionMessage(exception));
}

// --- the manager --------------------------------------------------------------------------------

DiscordConnectionManager::DiscordConnectionManager(DiscordServiceProvider& provider, Clock clock)
    : m_provider(provider), m_clock(std::move(clock)) {}

// The handlers hold weak pointers, so they neither keep the manager alive nor touch it once it has
// gone. weak_from_this needs a shared_ptr owner, which rules out doing this in the constructor.
void DiscordConnectionManager::Initialise() {
  std::weak_ptr<DiscordConnectionManager> weak = weak_from_this();
  if (auto& client = m_provider.Client())
    client->SetStatusChangedCallback([weak](ClientStatus status, ClientError error, std::int32_t detail) {
      if (auto self = weak.lock()) self->OnStatusChanged(status, error, detail);
    });
  if (auto* monitor = m_provider.NetworkMonitor())
    m_networkHandle = monitor->StatusChanged().Add([weak](NetworkConnectivityStatus, NetworkConnectivityStatus current) {
      if (auto self = weak.lock()) self->OnNetworkStatusChanged(current);
    });
  if (auto* sessions = m_provider.SessionManager())
    m_sessionHandle = sessions->Session().ValueChanged().Add([weak](const DiscordSessionPtr& old, const DiscordSessionPtr& next) {
      auto self = weak.lock();
      if (!self) return;
      // A renewed token of the same player only changes what the client presents, which it
      // already does: dropping the connection would drop the voice call it carries.
      const bool renewal = old && next && old->CanonicalId() == next->CanonicalId() && old->UserId() == next->UserId();
      // Signing out or changing player drops the old connection first. Disconnect also clears the
      // running attempt, which would otherwise make CanConnect refuse the new session.
      if (old && !renewal) self->Disconnect();
      if (self->CanConnect()) self->ConnectAsync();
    });
  m_initialised = true;
}

// True only when a connection is wanted, no attempt is running, the client is fully disconnected,
// the network is online and the session's token is valid by the manager's clock. A missing client,
// monitor or session manager means no.
bool DiscordConnectionManager::CanConnect() const {
  const auto& client = m_provider.Client();
  auto* monitor = m_provider.NetworkMonitor();
  auto* sessions = m_provider.SessionManager();
  if (!m_tryConnect || m_connectOperation || !client || client->GetStatus() != ClientStatus::Disconnected) return false;
  if (!monitor || monitor->CurrentStatus() != NetworkConnectivityStatus::Online || !sessions) return false;
  DiscordSessionPtr session = sessions->Current();
  return session && session->Token() && session->Token()->IsValid(Now());
}

// Does not check CanConnect itself; callers do. The operation is stored before it runs, so
// statuses arriving while it starts already find an attempt in progress.
void DiscordConnectionManager::ConnectAsync() {
  ++m_attempts;
  CancelConnect();
  auto operation = std::make_shared<DiscordConnectOperation>(weak_from_this(), m_provider.Client());
  m_connectOperation = operation;
  RunConnectAsync(shared_from_this(), std::move(operation));
}

// The self parameter keeps the manager alive until the attempt has ended and its events are
// raised.
Framework::Task<void> DiscordConnectionManager::RunConnectAsync(std::shared_ptr<DiscordConnectionManager> self,
                                                                std::shared_ptr<DiscordConnectOperation> operation) {
  operation->Start();
  auto result = co_await operation->GetTask();
  // A newer attempt may have taken the field while this one was finishing, and must not be cleared
  // by it.
  if (self->m_connectOperation == operation) self->m_connectOperation = nullptr;
  if (result->IsSuccess()) {
    Framework::Log::Info("DiscordConnectionManager", "Connected client");
    self->OnConnected.Invoke();
    co_return;
  }
  const std::string message = result->ErrorMessage().value_or("");
  // A cancelled attempt is not logged as an error, but listeners of OnConnectFailed still hear of
  // it.
  if (result->Error() != DiscordConnectionError::Cancelled)
    Framework::Log::Error("DiscordConnectionManager", "Connecting client failed: {0}, {1}", Platform::EnumName(result->Error()),
                          message);
  self->OnConnectFailed.Invoke(result->Error(), message);
}

bool DiscordConnectionManager::TryConnectAsync() {
  if (!CanConnect()) return false;
  ConnectAsync();
  return true;
}

void DiscordConnectionManager::CancelConnect() {
  // The field is emptied before Cancel runs, so code reacting to the cancellation sees no attempt
  // in progress.
  if (auto operation = std::exchange(m_connectOperation, nullptr)) operation->Cancel();
}

void DiscordConnectionManager::Disconnect() {
  CancelConnect();
  if (const auto& client = m_provider.Client()) client->Disconnect();
}

void DiscordConnectionManager::Update() {
  const auto& client = m_provider.Client();
  if (!client || client->GetStatus() != ClientStatus::Disconnected) return;
  const auto now = Now();
  if (now < m_nextAttempt || !CanConnect()) return;
  ConnectAsync();
  // One armed request gives one attempt from here; an error status or the network coming online
  // must arm the next.
  m_tryConnect = false;
  // ConnectAsync has already counted this attempt: the first waits 1 second, the third 3, and the
  // eighth 5 with a maximum of 5. The wait runs from the start of the attempt, not from its
  // failure.
  const float wait = std::min(static_cast<float>(m_attempts), m_provider.Config() ? m_provider.Config()->MaxReconnectWaitTime : 5.0f);
  m_nextAttempt = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<float>(wait));
}

// Does nothing before Initialise or on a second call. The session and network handlers go first,
// so neither can start a connection while the rest is torn down.
void DiscordConnectionManager::Shutdown() {
  if (!m_initialised) return;
  m_initialised = false;
  if (auto* sessions = m_provider.SessionManager()) sessions->Session().ValueChanged().Remove(m_sessionHandle);
  if (auto* monitor = m_provider.NetworkMonitor()) monitor->StatusChanged().Remove(m_networkHandle);
  CancelConnect();
  m_tryConnect = false;
  if (const auto& client = m_provider.Client()) {
    // An empty callback replaces the manager's before disconnecting, so the resulting status
    // cannot lead to a reconnect.
    client->SetStatusChangedCallback([](ClientStatus, ClientError, std::int32_t) {});
    client->Disconnect();
  }
}

void DiscordConnectionManager::OnStatusChanged(ClientStatus status, ClientError error, std::int32_t detail) {
  // Arming comes first, so a status carrying both an error and Disconnected can pass CanConnect
  // below in the same call.
  if (error != ClientError::None) m_tryConnect = true;
  if (status == ClientStatus::Ready) {
    m_tryConnect = false;
    // Being ready ends the back-off: the next loss counts from one again, and the earliest
    // possible time lets Update try at once.
    m_attempts = 0;
    m_nextAttempt = std::chrono::system_clock::time_point::min();
  } else if (status == ClientStatus::Disconnected && CanConnect()) {
    // A connection lost after being ready has no attempt running and reconnects here. If an
    // attempt is still running, CanConnect refuses and the retry is left to Update.
    ConnectAsync();
  }
  OnClientStatusChanged.Invoke(status, error, detail);
}

void DiscordConnectionManager::OnNetworkStatusChanged(NetworkConnectivityStatus status) {
  if (status == NetworkConnectivityStatus::Online) {
    m_tryConnect = true;
    if (CanConnect()) ConnectAsync();
  } else if (status == NetworkConnectivityStatus::Offline) {
    // Disarmed before disconnecting, so the Disconnected status that follows does not connect
    // again while offline.
    m_tryConnect = false;
    Disconnect();
  }
}

}  // namespace Quillarc::Providers::Discord
