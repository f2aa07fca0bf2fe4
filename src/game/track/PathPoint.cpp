/*
 * Picks the next node from a node's neighbours by comparing their directions with a wanted one.
 */
#include "game/track/PathPoint.hpp"

namespace SKV {

using Platform::Vector3;

const PathPoint* PathPoint::GetNeighbourInDirection(Vector3 dir, bool _canboost) const noexcept {
  float best = -1.0f;
  const PathPoint* choice = nullptr;
  for (const PathPoint* neighbour : neighbours) {
    if (!neighbour) continue;
    const Vector3 step = neighbour->position - position;
    const float length = step.magnitude();
    // A neighbour at the same spot has no direction; the zero vector scores 0 and avoids dividing
    // by zero.
    const Vector3 u = length < 0.00001f ? Vector3::zero : step / length;
    const float score = Vector3::Dot(dir, u);
    if (neighbour->isABoostNode) {
      if (!_canboost) continue;
      choice = neighbour;
      best = score;
    } else if (best == -1.0f || score > best) {
      choice = neighbour;
      best = score;
    }
  }
  return choice;
}

}  // namespace SKV
