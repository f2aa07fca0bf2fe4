#pragma once
// Where a player's pushes go: the devices' push tokens, who registered each, and which game
// accounts each token is bound to. Only the token's own player (or an account on the same
// device) binds or moves a token, and a player binds only accounts that are their own: the
// signed-in one, or one that shares a device with it. A push to a player goes to every token
// bound to their account for that game.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerContext.hpp"

namespace Server::Push {

// Answers of the cloud functions; throw PushRefusal for the callable errors.
struct PushRefusal {
  std::string status;
  std::string message;
};

// "updateFcmToken": the caller's device registration. caller: the ID token's account id.
nlohmann::json UpdateToken(ServerContext& server, const std::string& caller, const nlohmann::json& data);
// "updateFcmTokenBindings": binds the token to those of the named accounts the caller owns.
nlohmann::json UpdateBindings(ServerContext& server, const std::string& caller, const nlohmann::json& data);
// Hands a kept push to the receiver's devices for the game; how many took it.
int Deliver(ServerContext& server, const std::string& receiverAccountId, const std::string& game,
            const nlohmann::json& templates, const nlohmann::json& data);

// Whether two game accounts are one player's: the same, or signed in on one device.
bool SameOwner(ServerContext& server, const std::string& accountA, const std::string& accountB);

}  // namespace Server::Push
