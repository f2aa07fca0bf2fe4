#pragma once
// The menu scene's camera set-ups, as the rig on the main camera follows them: the hub's view
// of its party ships for a player alone, for a small party and for a large one, each wider than
// the last so the places a party fills stay in sight, and the garage's view of its stand.
// The handler switches them by menu state and party size.

namespace SKV {

class GarageVisualizer;
class MainMenuCameraHandler;
class MainMenuPartyShips;

MainMenuCameraHandler& CreateMenuCameras(const MainMenuPartyShips& ships, const GarageVisualizer& stand);

}  // namespace SKV
