#pragma once
// TrackBuilder: a track scene from its asset (TrackAsset.hpp). Walls become mesh colliders
// extruded from their polylines, so ships slide along them on the physics' 2D wall path;
// zones and the finish line become trigger boxes with their tags and marker components
// (InstantBoostAmount, TimedCutoutZone, TrackZoneDir); start slots become
// SpawnPoint objects. A piece the asset gets wrong is logged and left out, the rest is
// built.
//
// Scene layout: one root named after the track with the children "Walls", "Zones",
// "FinishLine" and "SpawnPoints", and "Props" when the track has props (TrackPropBuilder).
// A timed cutout zone sits under an object of its own ("<name> Hazard"), which the zone
// destroys when a ship uses it up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/track/building/TrackAsset.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class TrackBuilder {
 public:
  // Builds the track into the scene being built (else the active scene); returns its root.
  static Platform::GameObject& Build(const TrackAsset& track);

  // Registers a scene builder under the track's name with the current engine's scenes.
  static void RegisterScene(std::shared_ptr<const TrackAsset> track);
  // Loads "tracks/<name>" and registers it; false, with an error on the console, when the
  // asset cannot be read.
  static bool RegisterScene(std::string_view trackName);

  // Gives a zone marked ColliderMeshReference its mesh and the reference to its materials;
  // the race presentation sets it. Unset, the pads race the same without a look.
  using ZoneMeshBuilder = std::function<void(Platform::GameObject& zone, const TrackZone& asset)>;
  static void SetZoneMeshBuilder(ZoneMeshBuilder builder);
};

}  // namespace SKV
