// The racer's steps that its spawn and its render callback run and that come with the racer
// visuals: the rebuilds of model, trails and pilot. Until then they do nothing.

#include "game/net/NetworkedShip.hpp"

namespace SKV {

void NetworkedShip::UpdateModel(int model) {}
void NetworkedShip::UpdateTrails(int trail) {}
void NetworkedShip::UpdateCharacter(int character) {}

}  // namespace SKV
