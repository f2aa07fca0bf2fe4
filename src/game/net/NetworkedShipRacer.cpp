#include "game/net/NetworkedShip.hpp"
#include "game/track/bots/ShipFollowPath.hpp"

namespace SKV {

IBotDriver* NetworkedShip::RacerBotDriver() const { return followPath.Get(); }

}  // namespace SKV
