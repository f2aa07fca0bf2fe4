/*
 * Hands out a racer's path follower as its bot driver, and its placement's current node.
 */
#include "game/net/NetworkedShip.hpp"
#include "game/track/bots/ShipFollowPath.hpp"

namespace SKV {

IBotDriver* NetworkedShip::RacerBotDriver() const { return followPath.Get(); }

const IPathNode* NetworkedShip::PlacementNode() const noexcept { return placement.CurrentNode(); }

}  // namespace SKV
