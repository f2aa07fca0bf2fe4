#pragma once

namespace Aerorig {

// Boots the engine, the embedded back-end, the services root and the game root with every
// manager; the splash signs the device's account in against the back-end (a new guest on a
// new device); starts the game, switches to a second account on the device and back, and
// quits, printing what happens. Returns the process's exit code.
int RunGame();

}  // namespace Aerorig
