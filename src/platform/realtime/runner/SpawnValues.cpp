/*
 * Checks the position and rotation of a spawn and returns none for unusable values; an accepted
 * position comes back unchanged, a rotation may be rescaled.
 */
#include "platform/realtime/runner/SpawnValues.hpp"

#include <cmath>

namespace Platform::Realtime::SpawnValues {

namespace {
bool Within(float v) { return std::isfinite(v) && std::fabs(v) <= kFarthest; }
}  // namespace

std::optional<Vector3> Place(const Vector3& position) {
  if (!Within(position.x) || !Within(position.y) || !Within(position.z)) return std::nullopt;
  return position;
}

std::optional<Quaternion> Turn(const Quaternion& rotation) {
  const float parts[] = {rotation.x, rotation.y, rotation.z, rotation.w};
  double length = 0.0;
  for (const float part : parts) {
    if (!std::isfinite(part)) return std::nullopt;
    // Summed in double, because a finite float near 3e38 squares to about 1e77, beyond what a
    // float holds.
    length += static_cast<double>(part) * part;
  }
  length = std::sqrt(length);
  if (!(length > 1e-6)) return std::nullopt;
  if (std::fabs(length - 1.0) < 1e-4) return rotation;  // as the engine made it: kept exactly
  // For example, (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1).
  const auto unit = [&](float part) { return static_cast<float>(part / length); };
  return Quaternion(unit(rotation.x), unit(rotation.y), unit(rotation.z), unit(rotation.w));
}

}  // namespace Platform::Realtime::SpawnValues
