#pragma once
// The scenery of a track asset as the race presentation shows it: each piece a block of its
// size with the component that animates it (a spinner, a mover, a security camera, a
// scientist, a gate that opens for racers). The track's prop builder calls it once it is set.
// And the boost pads' plates, whose glow the boost-zone flash lights.

namespace Platform {
class GameObject;
class Transform;
}

namespace SKV {

struct TrackScenery;
struct TrackZone;

void BuildTrackScenery(const TrackScenery& scenery, Platform::Transform& parent);
// A pad's plate and the reference to its materials, on the pad's own zone object.
void BuildZoneMesh(Platform::GameObject& zone, const TrackZone& asset);
// Hands BuildTrackScenery to the track's prop builder and BuildZoneMesh to the track builder.
void RegisterTrackScenery();

}  // namespace SKV
