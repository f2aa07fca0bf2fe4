/*
 * Moves a child sound trigger each frame to the point nearest the listener on the line between the
 * two closest waypoints. Awake finds the listener and trigger and copies the waypoints; Update
 * does nothing if one of the three is lacking.
 */
#include "kit/audio/SoundEmitterPath.hpp"

#include <algorithm>

#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

Platform::Vector3 SoundEmitterPath::ClosestPointOnLine(const Platform::Vector3 &vA,
                                                       const Platform::Vector3 &vB,
                                                       const Platform::Vector3 &vPoint) {
  const Platform::Vector3 along = vB - vA;
  const float length = along.magnitude();
  const Platform::Vector3 direction = length > 1e-5f ? along / length : Platform::Vector3::zero;
  // Distance along the segment of the point's projection. From (0,0,0) to (10,0,0), the point
  // (4,3,0) gives 4 and so (4,0,0). When the ends coincide the direction is zero, d is 0 and vA is
  // returned.
  const float d = Platform::Vector3::Dot(vPoint - vA, direction);
  if (d <= 0.0f) return vA;
  if (d >= Platform::Vector3::Distance(vA, vB)) return vB;
  return vA + direction * d;
}

void SoundEmitterPath::Awake() {
  if (auto *listener = Platform::Object::FindFirstObjectOfType<Platform::AudioListener>())
    m_listener = listener->transform();
  m_trigger = GetComponentInChildren<SoundCueTrigger>(true);
  m_hasWaypoints = !Waypoints.empty();
  if (m_hasWaypoints) m_sortedWaypoints = Waypoints;
}

void SoundEmitterPath::Update() {
  const Platform::Transform *listener = m_listener.Get();
  SoundCueTrigger *trigger = m_trigger.Get();
  if (!m_hasWaypoints || !listener || !trigger) return;
  const Platform::Vector3 ear = listener->position();
  // Sorts the copy made in Awake, so Waypoints keeps its path order.
  std::sort(m_sortedWaypoints.begin(), m_sortedWaypoints.end(),
            [&ear](const Platform::Vector3 &a, const Platform::Vector3 &b) {
              return (a - ear).sqrMagnitude() < (b - ear).sqrMagnitude();
            });
  // A single waypoint is a path of one point: the trigger stays on it.
  const Platform::Vector3 &second =
      m_sortedWaypoints.size() > 1 ? m_sortedWaypoints[1] : m_sortedWaypoints[0];
  trigger->transform().SetPosition(ClosestPointOnLine(m_sortedWaypoints[0], second, ear));
}

}  // namespace Tessarine::Audio
