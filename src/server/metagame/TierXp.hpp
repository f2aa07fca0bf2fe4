#pragma once
// A player's loyalty tier as other features read it: its name (the public profile shows it)
// and the experience multiplier the features that grant experience apply.

#include <string>

namespace Server {
class ServerContext;
}

namespace Server::MetaGame {

// "Base" for a player who completed no task.
std::string TierOf(ServerContext& server, const std::string& userId);
// 1 for a tier without a multiplier of its own.
double TierXpMultiplier(ServerContext& server, const std::string& userId);

}  // namespace Server::MetaGame
