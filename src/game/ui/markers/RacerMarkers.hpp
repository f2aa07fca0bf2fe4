#pragma once
// The place markers a racer carries: the place text over its ship, facing the camera beside
// the racer's avatar, and the marker at the screen's edge that points at it while it is out
// of sight in the neighbouring place. Neither shows for the player's own ship.

namespace Platform {
class GameObject;
}

namespace SKV::UI {

void AddRacerMarkers(Platform::GameObject& racer);

}  // namespace SKV::UI
