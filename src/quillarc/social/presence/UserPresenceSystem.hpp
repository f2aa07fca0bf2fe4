#pragma once
// The services layer's presence system, "UserPresenceSystem". It tells the presence services
// what the signed-in player is doing and answers queries for the presence of any set of
// players, one collection per player that stays current through the services' pushes when
// asked for live updates. It works over one primary service, the game back-end's, and any
// number of secondary ones that other providers offer: the primary decides success, a
// secondary's failure is only logged.
//
// Per-account state goes at a sign-out or a change of account: the live collections stop
// listening and their players are unsubscribed, and a status heartbeat queued for one account
// is never sent under another's session (or none). The own-presence query that the sign-in
// asks for while the primary is not yet available is asked again once it is.
//
// Main thread only; queries and updates complete on it in later frames.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tasks/Task.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"

namespace Quillarc::Systems::UserPresence {

using namespace Framework::Systems::UserPresence;
using Framework::Services::UserPresence::IUserPresenceService;
using Framework::Services::UserPresence::UserPresenceGetSnapshotsOperation;
using Framework::Services::UserPresence::UserPresenceSendHeartbeatOperation;
using Framework::Services::UserPresence::UserPresenceStatus;

// What the status heartbeats say of the game: the options asset's game name and the
// engine's name for the platform.
struct UserPresenceSystemSettings {
  std::function<std::string()> gameName;
  std::string platformName = "Android";
};

class UserPresenceSystem final : public Framework::Systems::SystemWithListenerBase<IUserPresenceSystemListener>,
                                 public IUserPresenceSystem,
                                 public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  // The provider whose presence service is the primary one.
  static constexpr const char* kPrimaryProviderName = "HeroicLabs";

  explicit UserPresenceSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                              UserPresenceSystemSettings settings = {});
  ~UserPresenceSystem() override;

  std::string Name() const override { return "UserPresenceSystem"; }
  Framework::Systems::SystemType Type() const override { return Framework::Systems::SystemType::UserPresence; }
  Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  Framework::Systems::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override;
  void Pause() override;
  void Resume() override;

  bool GetUserPresences(std::vector<std::string> userIds, bool receiveLiveUpdates, std::any context) override;
  bool UpdatePresence(UserPresenceHeartbeatArgs args, std::any context) override;
  std::shared_ptr<UserPresenceCollection> CurrentUserPresence() const override { return _currentUserPresence; }

  void OnStateChanged(Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) override;

 private:
  using ServicePtr = std::shared_ptr<IUserPresenceService>;
  template <typename Operation>
  using Started = std::vector<std::pair<std::shared_ptr<Operation>, ServicePtr>>;
  struct IssuedPresence {
    std::string userId;
    std::weak_ptr<UserPresenceCollection> collection;
  };

  static Framework::Task<void> CompleteQueryAsync(UserPresenceSystem* self, std::weak_ptr<int> alive,
                                                  Started<UserPresenceGetSnapshotsOperation> operations,
                                                  bool receiveLiveUpdates, std::any context);
  static Framework::Task<void> CompleteUpdateAsync(UserPresenceSystem* self, std::weak_ptr<int> alive,
                                                   Started<UserPresenceSendHeartbeatOperation> operations,
                                                   std::any context);
  void MergeQuery(const Started<UserPresenceGetSnapshotsOperation>& operations, bool receiveLiveUpdates,
                  std::vector<std::shared_ptr<UserPresenceCollection>>& collections,
                  std::vector<std::pair<ServicePtr, std::vector<std::string>>>& toSubscribe);
  void ForgetQuery(const Started<UserPresenceGetSnapshotsOperation>& operations);
  void CleanUpSubscriptions(bool force, bool unsubscribe = true);
  void QueueCurrentUserStatusUpdate(UserPresenceStatus status);
  std::optional<std::string> CurrentAccountId() const;
  std::vector<ServicePtr> AllServices() const;

  std::shared_ptr<Framework::INetworkConnectivityMonitor> _networkMonitor;
  UserPresenceSystemSettings m_settings;
  ServicePtr _primaryService;
  std::vector<ServicePtr> _secondaryServices;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::vector<std::shared_ptr<UserPresenceGetSnapshotsOperation>> _getPresencesOperations;
  std::shared_ptr<UserPresenceSendHeartbeatOperation> _updatePresenceOperation;
  std::shared_ptr<UserPresenceCollection> _currentUserPresence;
  std::vector<IssuedPresence> _issuedPresencesWithLiveUpdates;
  std::vector<std::string> _tempUserIdsToUnsubscribe;
  std::optional<UserPresenceHeartbeatArgs> _heartbeatQueued;
  // The account the queued heartbeat speaks for; it is dropped once another (or none) is active.
  std::optional<std::string> m_heartbeatQueuedFor;
  // The signed-in account whose own-presence query has not been started yet.
  std::optional<std::string> m_ownQueryPending;
  // Work resuming after a wait checks it, so nothing runs on a system that is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Systems::UserPresence
