#pragma once
// The game back-end's presence service, "NakamaUserPresenceService", and the presence
// system's primary one. It keeps the signed-in player present with a keep-alive heartbeat
// once a minute while the socket is connected (backing off to five minutes after failures),
// sends the system's status heartbeats, fetches snapshots, subscribes players to live
// presence over the socket, and turns the socket's presence stream into pushes for its
// listeners. It remembers whom it should be subscribed to and subscribes them again after a
// reconnection; that memory belongs to the signed-in player and goes when another player (or
// nobody) signs in.
//
// Main thread only: the life cycle, the socket's events and the listener calls; operations
// touch only their own fields.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/ISocket.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/auth/profiles/IUserPresenceService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
class ConnectionManager;
class NakamaSessionManager;
}

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

using namespace Framework::Services::UserPresence;

class NakamaUserPresenceService final : public Framework::Services::ServiceWithListenerBase<IUserPresenceServiceListener>,
                                        public IUserPresenceService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::chrono::minutes HeartbeatInterval{1};
  static constexpr std::chrono::minutes HeartbeatMaxBackoff{5};
  static constexpr int PresenceStreamMode = 100;
  static constexpr const char* PresenceChannelPrefix = "presence:";
  static constexpr std::size_t MaxResubscribeChunk = 500;
  static constexpr int MaxCountedFailures = 10;

  explicit NakamaUserPresenceService(HeroicLabsServiceProvider* provider, Clock clock = {});
  ~NakamaUserPresenceService() override;

  std::string Name() const override { return "NakamaUserPresenceService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::UserPresence; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override;
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<UserPresenceSubscribeOperation> Subscribe(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceUnsubscribeOperation> Unsubscribe(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceGetSnapshotsOperation> GetSnapshots(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceSendHeartbeatOperation> SendHeartbeat(UserPresenceHeartbeatArgs args) override;

  // For tests and the keep-alive's log: failures in a row, and when the next keep-alive is due
  // (none: not scheduled).
  int ConsecutiveHeartbeatFailures() const noexcept { return _consecutiveHeartbeatFailures; }
  std::optional<std::chrono::system_clock::time_point> NextHeartbeatTime() const;
  const std::set<std::string>& DesiredSubscriptions() const noexcept { return _desiredSubscriptions; }

  // One presence stream event; what is not a presence event is ignored.
  void OnReceivedStreamState(const Platform::Backend::StreamData& streamState);

 private:
  using SocketPtr = std::shared_ptr<Platform::Backend::ISocket>;
  using SessionPtr = std::shared_ptr<Platform::Backend::ISession>;

  void BindSocket(const SocketPtr& socket);
  void UnbindSocket();
  void OnSocketChanged(const SocketPtr& previous, const SocketPtr& current);
  void OnSocketConnected();
  void TryResubscribeDesired();
  void OnSessionChanged(const SessionPtr& previous, const SessionPtr& current);
  static Framework::Task<void> HeartbeatOnceAsync(NakamaUserPresenceService* self, std::weak_ptr<int> alive);
  void RecordHeartbeatFailure(const std::string& message, bool exception);
  std::chrono::system_clock::time_point Now() const { return _clock(); }

  HeroicLabsServiceProvider* _provider;
  Clock _clock;
  std::chrono::system_clock::time_point _nextHeartbeatTimeUtc{std::chrono::system_clock::time_point::min()};
  int _consecutiveHeartbeatFailures = 0;
  std::optional<Framework::Task<void>> _heartbeatInFlightTask;
  SocketPtr _boundSocket;
  std::set<std::string> _desiredSubscriptions;
  // The back-end user the desired subscriptions were asked for.
  std::string m_desiredFor;
  // Watched from Initialise to Shutdown; the provider may be gone before this service is.
  std::weak_ptr<ConnectionManager> m_connection;
  std::weak_ptr<NakamaSessionManager> m_sessions;
  Platform::EventHandle m_socketValueHandle, m_sessionValueHandle, m_streamHandle, m_connectedHandle;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
