#pragma once
// A track's minimap drawn from the track itself: its walls over the square they span, the
// ground between a closed outer and inner wall filled as the racing surface. The picture is
// made once per track and shared under its name, so the HUD, the lobby and the results bar
// show the same one; the racers' icons land on it by the rectangle in the configuration.

#include "game/track/building/TrackAsset.hpp"
#include "game/ui/hud/MinimapConfig.hpp"

namespace SKV {

// The longer side of a minimap picture, in pixels.
inline constexpr float kMinimapPixels = 256.0f;

// The track's minimap configuration; its picture is shared under "Minimap_<track name>",
// drawn unless `drawn` is false (a race that takes no pictures, where nothing shows it: the
// picture is then of the same size, left blank). A track without walls gives none.
std::optional<MinimapConfig> TrackMinimap(const TrackAsset& track, bool drawn = true);

}  // namespace SKV
