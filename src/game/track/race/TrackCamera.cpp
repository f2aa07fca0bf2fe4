/*
 * Tests whether a racer will soon be near the watched lap distance, and draws that reach.
 */
#include "game/track/race/TrackCamera.hpp"

#include <cmath>

#include "game/track/paths/PathPoint.hpp"

namespace SKV {

bool TrackCamera::CanShipUseCamera(float racerLapDistance, Platform::Vector3 racerVelocity) const {
  // Speed is per step, so 0.5 units over 60 steps and 3 seconds puts the racer 90 units ahead.
  const float ahead = racerLapDistance + racerVelocity.magnitude() * 60.0f * 3.0f;
  const float watched = (node ? node->lapDistance : 0.0f) + raceOffset;
  return std::fabs(ahead - watched) <= interactDistance;
}

void TrackCamera::OnDrawGizmos() {
  if (!node) return;
  const PathPoint* next = node->GetFirstNeighbour();
  // Without a neighbour there is no direction, so the sphere stays on the node.
  const Platform::Vector3 along =
      next ? Platform::Vector3::Normalize(next->Position() - node->Position()) : Platform::Vector3::zero;
  Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawWireSphere(node->Position() + along * raceOffset, interactDistance);
}

}  // namespace SKV
