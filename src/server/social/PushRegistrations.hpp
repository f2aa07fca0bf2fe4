#pragma once
// Where a player's pushes go: the devices' push tokens, who registered each, and which game
// accounts each token is bound to. A token belongs to the account that registered it first;
// another account said to be on the same device may bind it too, but only to itself, and it
// neither takes the token over nor lets go of the owner's bindings. An account is bound to a
// token only from its own session: a device id anyone can add to an account makes nobody
// else's pushes theirs. A push to a player goes to every token bound to their account for
// that game.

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
// "updateFcmTokenBindings": binds the token to the caller, keeps the named accounts that bound
// it themselves, and (for the token's owner) lets go of the others.
nlohmann::json UpdateBindings(ServerContext& server, const std::string& caller, const nlohmann::json& data);
// Hands a kept push to the receiver's devices for the game; how many took it.
int Deliver(ServerContext& server, const std::string& receiverAccountId, const std::string& game,
            const nlohmann::json& templates, const nlohmann::json& data);

// Whether two game accounts name a device in common (ids the clients declare: an admission,
// never a proof that they are one player's).
bool SharesDevice(ServerContext& server, const std::string& accountA, const std::string& accountB);

}  // namespace Server::Push
