#pragma once
// The experience multiplier of a player's loyalty tier, as the features that grant
// experience apply it.

#include <string>

namespace Server {
class ServerContext;
}

namespace Server::MetaGame {

// 1 for a tier without a multiplier of its own.
double TierXpMultiplier(ServerContext& server, const std::string& userId);

}  // namespace Server::MetaGame
