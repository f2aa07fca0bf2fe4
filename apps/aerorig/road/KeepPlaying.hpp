#pragma once
// A season level whose reward waits (a new player's first-time flow) turns the results to the
// way back to the menus. A road with races of its session still to run has its player press
// the results' keep playing button instead.

namespace Aerorig {

// On the device, while its results show: presses keep playing when the results are taking
// the player back to the menus; true when it pressed.
bool KeepPlayingForTheNextRace();

}  // namespace Aerorig
