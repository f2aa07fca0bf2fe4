#pragma once
// Keeps the SDK client connected while a session with a valid token exists and the device is
// online. A lost connection or the network coming back arms a reconnect; the status callback
// or the per-frame check then connects again, waiting longer after each failed attempt (one
// second more each time, up to MaxReconnectWaitTime). Main thread only: the SDK's callbacks,
// the monitor's and the session holder's events all arrive there.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/operations/AsyncOperationCancellable.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"

namespace Quillarc::Providers::Discord {

AERORIG_ENUM(DiscordConnectionError, std::int32_t, (Exception, 0), (Cancelled, 1), (Error, 2), (Unauthorized, 3),
             (None, 4));

class DiscordServiceProvider;
class DiscordConnectionManager;

using ConnectionResult = Framework::OperationResult<DiscordConnectionError>;

// One connection attempt: done when the client reports ready, failed on an SDK error. It has
// no time limit of its own.
class DiscordConnectOperation final : public Framework::AsyncOperationCancellable<ConnectionResult, DiscordConnectionError> {
 public:
  static constexpr std::int32_t kNotAuthenticated = 4003;
  static constexpr std::int32_t kAuthenticationFailed = 4004;

  DiscordConnectOperation(std::weak_ptr<DiscordConnectionManager> manager,
                          std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client)
      : m_manager(std::move(manager)), m_client(std::move(client)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::weak_ptr<DiscordConnectionManager> m_manager;
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
};

class DiscordConnectionManager : public std::enable_shared_from_this<DiscordConnectionManager> {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit DiscordConnectionManager(DiscordServiceProvider& provider, Clock clock = {});

  void Initialise();
  bool CanConnect() const;
  // Starts an attempt and returns at once.
  void ConnectAsync();
  bool TryConnectAsync();
  void CancelConnect();
  void Disconnect();
  void Update();
  void Shutdown();

  Platform::Event<Platform::ChatVoice::ClientStatus, Platform::ChatVoice::ClientError, std::int32_t> OnClientStatusChanged;
  Platform::Event<> OnConnected;
  Platform::Event<DiscordConnectionError, const std::string&> OnConnectFailed;

  // For tests.
  bool ShouldTry() const noexcept { return m_tryConnect; }
  int AttemptCount() const noexcept { return m_attempts; }
  std::chrono::system_clock::time_point NextAttemptTime() const noexcept { return m_nextAttempt; }
  bool IsConnecting() const noexcept { return m_connectOperation != nullptr; }

 private:
  void OnStatusChanged(Platform::ChatVoice::ClientStatus status, Platform::ChatVoice::ClientError error, std::int32_t detail);
  void OnNetworkStatusChanged(Framework::NetworkConnectivityStatus status);
  static Framework::Task<void> RunConnectAsync(std::shared_ptr<DiscordConnectionManager> self,
                                               std::shared_ptr<DiscordConnectOperation> operation);
  std::chrono::system_clock::time_point Now() const { return m_clock ? m_clock() : std::chrono::system_clock::now(); }

  DiscordServiceProvider& m_provider;
  Clock m_clock;
  bool m_tryConnect = false;
  std::chrono::system_clock::time_point m_nextAttempt = std::chrono::system_clock::time_point::min();
  int m_attempts = 0;
  std::shared_ptr<DiscordConnectOperation> m_connectOperation;
  Platform::EventHandle m_networkHandle;
  Platform::EventHandle m_sessionHandle;
  bool m_initialised = false;
};

}  // namespace Quillarc::Providers::Discord
