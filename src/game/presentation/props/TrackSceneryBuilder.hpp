#pragma once
// The scenery of a track asset as the race presentation shows it: each piece a block of its
// size with the component that animates it (a spinner, a mover, a security camera, a
// scientist, a gate that opens for racers). The track's prop builder calls it once it is set.

namespace Platform {
class Transform;
}

namespace SKV {

struct TrackScenery;

void BuildTrackScenery(const TrackScenery& scenery, Platform::Transform& parent);
// Hands BuildTrackScenery to the track's prop builder.
void RegisterTrackScenery();

}  // namespace SKV
