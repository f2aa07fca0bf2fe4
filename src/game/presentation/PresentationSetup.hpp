#pragma once
// Hands the race presentation to the rest of the game: the audio manager to the game-system
// factory, the opponents' engine sound to the networked racer, and the player's engine
// sounds, the name tag over the racer, its pilot, the model's motions and the bots' emotes to
// the racer template, and names the racers' layer.

namespace SKV {

void RegisterPresentation();

}  // namespace SKV
