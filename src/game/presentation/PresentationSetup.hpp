#pragma once
// Hands the race presentation to the rest of the game: the audio manager to the game-system
// factory, and the opponents' engine sound to the networked racer.

namespace SKV {

void RegisterPresentation();

}  // namespace SKV
