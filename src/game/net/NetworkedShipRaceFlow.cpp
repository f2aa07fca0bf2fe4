// The racer's steps that its spawn and its render callback run and that come with the bots
// in the session and the racer visuals: making room for a player, a bot's made-up
// statistics, and the rebuilds of model, trails and pilot. Until then they do nothing.

#include "game/net/NetworkedShip.hpp"

namespace SKV {

void NetworkedShip::RemoveBot() {}
void NetworkedShip::GenerateBotStats() {}
void NetworkedShip::UpdateModel(int model) {}
void NetworkedShip::UpdateTrails(int trail) {}
void NetworkedShip::UpdateCharacter(int character) {}

}  // namespace SKV
