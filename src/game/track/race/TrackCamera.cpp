#include "game/track/race/TrackCamera.hpp"

#include <cmath>

#include "game/track/paths/PathPoint.hpp"

namespace SKV {

bool TrackCamera::CanShipUseCamera(float racerLapDistance, Platform::Vector3 racerVelocity) const {
  const float ahead = racerLapDistance + racerVelocity.magnitude() * 60.0f * 3.0f;
  const float watched = (node ? node->lapDistance : 0.0f) + raceOffset;
  return std::fabs(ahead - watched) <= interactDistance;
}

}  // namespace SKV
