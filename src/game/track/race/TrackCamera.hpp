#pragma once
// A trackside camera the spectator view may cut to: it watches the stretch around a node of
// the track path, offset along the lap, within its reach.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

class PathPoint;

class TrackCamera : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // Its reach, around the watched point of its node's segment.
  void OnDrawGizmos() override;

  PathPoint* node = nullptr;
  float interactDistance = 10.0f;
  float raceOffset = 0.0f;

  // Whether a racer at this lap distance, going this fast (units per 1/60 s step), will be
  // within reach three seconds from now.
  bool CanShipUseCamera(float racerLapDistance, Platform::Vector3 racerVelocity) const;
};

}  // namespace SKV
