// What the results ask of a racer when the party moves on: whose account it is and whether
// its player stays for the next race.

#include "game/net/NetworkedShip.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace SKV {

std::string NetworkedShip::BackendUserId() const { return BackendID; }

// A player who left the session is marked before the ship goes; a ship marked for removal
// is going whatever its player does.
bool NetworkedShip::AboutToLeave() const { return WillLeave || m_bots->destroyThisShip; }

}  // namespace SKV
