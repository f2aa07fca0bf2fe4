#pragma once
// TrackPropBuilder: a track's props and hazards (TrackProps.hpp) as scene objects under one
// parent, each with its component, the pieces it drives and the templates it copies. A
// prop the asset gets wrong is logged and left out.
//
// What a prop does to ships comes from the colliders and tags of its pieces: the cutouts
// of an alternating cutout are cutout zones, a sponge is a sponge zone, a cannon's shots,
// sliding obstacles and moving objects carry the tag their record names. They sit on the
// zones layer. Scenery changes nothing for ships: the race presentation builds it through the
// scenery builder it sets.

#include <functional>
#include <string>

#include "game/track/props/TrackProps.hpp"

namespace Platform {
class Transform;
}

namespace SKV {

class TrackPropBuilder {
 public:
  // Builds one piece of scenery under the parent; the race presentation sets it.
  using SceneryBuilder = std::function<void(const TrackScenery& scenery, Platform::Transform& parent)>;

  static void Build(const TrackProps& props, Platform::Transform& parent, const std::string& trackName);
  // Scenery is left out while no builder is set: a track then races the same without it.
  static void SetSceneryBuilder(SceneryBuilder builder);
};

}  // namespace SKV
