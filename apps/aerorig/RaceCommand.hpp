#pragma once

namespace Aerorig {

// `aerorig race [--track NAME] [--bots N] [--laps L] [--seed S]`: an offline race through the
// game flow (game root, managers, race states, track loading), the player's ship flown by the
// bot driver, printing the start, laps, places, the results countdown and the final
// placement. Deterministic for a seed; frames of 1/60 s, no real time. With `--devices D` the
// race is networked between D simulated devices instead (DevicesRace.hpp). Returns the exit code.
int RunRace(int argc, char** argv);

}  // namespace Aerorig
