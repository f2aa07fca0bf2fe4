/*
 * Splits presence into requests and pushes. Subscribing names the players, and changes then reach
 * the objects on the service's listener list, so a receiver needs both the subscription and a
 * place on that list. Snapshots answer a single question through their operation instead.
 */
#pragma once
// A provider's presence channel: subscriptions to other players' presence, snapshots and the
// local player's heartbeat.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/profiles/UserPresenceModels.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::UserPresence {

class UserPresenceSubscribeOperation : public AsyncOperationNoValueCancellable<UserPresenceError> {};
class UserPresenceUnsubscribeOperation : public AsyncOperationNoValueCancellable<UserPresenceError> {};
class UserPresenceSendHeartbeatOperation : public AsyncOperationNoValueCancellable<UserPresenceError> {};
// The one presence operation that yields a value; the other three report just success or a
// UserPresenceError.
class UserPresenceGetSnapshotsOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const UserPresenceSnapshotsResult>,
                                                UserPresenceError> {};

class IUserPresenceServiceListener {
 public:
  virtual ~IUserPresenceServiceListener() = default;
  // Every pushed change, on the main thread.
  virtual void OnPresenceUpdate(std::shared_ptr<const UserPresence> snapshot) {}
};

// Pushes are not sorted by listener: one that follows a single player has to compare the
// snapshot's UserId itself, as UserPresenceCollection does.
class IUserPresenceService : public virtual IServiceWithListeners<IUserPresenceServiceListener> {
 public:
  // Starts pushing these players' presence changes to the listeners.
  virtual std::shared_ptr<UserPresenceSubscribeOperation> Subscribe(std::vector<std::string> userIds) = 0;
  virtual std::shared_ptr<UserPresenceUnsubscribeOperation> Unsubscribe(std::vector<std::string> userIds) = 0;
  virtual std::shared_ptr<UserPresenceGetSnapshotsOperation> GetSnapshots(std::vector<std::string> userIds) = 0;
  // Takes no user id parameter, unlike the three calls above.
  virtual std::shared_ptr<UserPresenceSendHeartbeatOperation> SendHeartbeat(UserPresenceHeartbeatArgs args) = 0;
};

}  // namespace Quillarc::Framework::Services::UserPresence
