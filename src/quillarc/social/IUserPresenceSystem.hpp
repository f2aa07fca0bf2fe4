#pragma once
// The services layer's presence system as its callers see it: what the signed-in player tells
// the presence services about itself, and queries for the presence of any set of players.
// Every answer goes to every listener, on the main thread, with the context its request was
// given; a caller recognises its own answers by it.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/profiles/UserPresenceCollection.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::UserPresence {

using Services::UserPresence::UserPresenceHeartbeatArgs;

class IUserPresenceSystemListener {
 public:
  virtual ~IUserPresenceSystemListener() = default;
  // On success one collection per user (possibly none) and no message; on failure none.
  virtual void OnGetUserPresencesCompleted(std::optional<std::vector<std::shared_ptr<UserPresenceCollection>>> collections,
                                           UserPresenceError error, std::optional<std::string> errorMessage,
                                           std::any context) {}
  virtual void OnUpdatePresenceCompleted(UserPresenceError error, std::optional<std::string> errorMessage,
                                         std::any context) {}
};

class IUserPresenceSystem : public virtual ISystemWithListeners<IUserPresenceSystemListener> {
 public:
  // False when the query could not start; the answer is OnGetUserPresencesCompleted.
  virtual bool GetUserPresences(std::vector<std::string> userIds, bool receiveLiveUpdates, std::any context) = 0;
  // False when the update could not start; the answer is OnUpdatePresenceCompleted.
  virtual bool UpdatePresence(UserPresenceHeartbeatArgs args, std::any context) = 0;
  // None while nobody is signed in.
  virtual std::shared_ptr<UserPresenceCollection> CurrentUserPresence() const = 0;
};

}  // namespace Quillarc::Framework::Systems::UserPresence
