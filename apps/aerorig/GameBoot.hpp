#pragma once

namespace Aerorig {

// Boots the engine, the services root on in-process services and the game root with every
// manager, signs a guest in, starts the game, switches to a second account and back, and
// quits, printing what happens. Returns the process's exit code.
int RunGame();

}  // namespace Aerorig
