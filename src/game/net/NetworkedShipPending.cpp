// What some remote calls do where they run, for the parts of the racer that other work
// builds: each definition is a placeholder that does nothing until its owner replaces it.

#include "game/net/NetworkedShip.hpp"

namespace SKV {

// Replaced by the netvis branch: the stun of a ship (velocity, spin, thrust lock).
void NetworkedShip::Stunned(Platform::Vector3 linearVelocity, float angularVelocity, float duration) {}

// Replaced by the netvis branch: the emote feed line and the bots' answers.
void NetworkedShip::EmoteFeed(int emote, NetworkedShip* player) {}

// Replaced by the netvis branch: the teleport onto `pos` with yaw `rot`, visuals shown.
void NetworkedShip::MoveShip(Platform::Vector3 pos, float rot) {}

// Replaced by the netvis branch: a spectator's ship is hidden and stops colliding.
void NetworkedShip::SpectatorShip() {}

// Replaced by the netvis branch: the ship collides again.
void NetworkedShip::LeaveSpectator() {}

// Replaced by the netvis branch: the placement goes back to its nearest node.
void NetworkedShip::UpdatePlacement() {}

// Replaced by the netvis branch: a device in the party `partyId` leaves the race.
void NetworkedShip::LeaveWithParty(const std::string& partyId) {}

// Replaced by the netvis branch: the emote over the ship.
void NetworkedShip::ShowGameEmote(int emote) {}

// Replaced by the netvis branch: the spectator emote display.
void NetworkedShip::ShowSpectateEmote(int emote) {}

// Replaced by the netvis branch: the zone particles of the model.
void NetworkedShip::UpdateZoneParticles() {}

}  // namespace SKV
