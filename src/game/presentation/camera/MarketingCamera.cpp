/*
 * Flies through a closed loop of points. Init stores the points and puts the camera on the first;
 * Update then moves it along the current leg, turns it, and steps the two indices on arrival.
 */
#include "game/presentation/camera/MarketingCamera.hpp"

#include "game/presentation/camera/MarketingPathPoint.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

void MarketingCamera::Init(std::vector<Platform::Ref<MarketingPathPoint>> points) {
  if (points.size() < 2) {
    Platform::Console::LogWarning("[Marketing Camera] Not enough points assigned to MarketingCamera", this);
    SetEnabled(false);
    return;
  }
  m_points = std::move(points);
  m_currentIndex = 0;
  if (m_points[0]) transform().SetPosition(m_points[0]->transform().position());
  m_nextIndex = GetNextIndex();
}

int MarketingCamera::GetNextIndex() const {
  // Wraps at the end: with three points, index 2 is followed by 0.
  return m_points.empty() ? 0 : (m_currentIndex + 1) % static_cast<int>(m_points.size());
}

void MarketingCamera::Update() {
  if (m_points.size() < 2) return;
  const MarketingPathPoint* current = m_points[static_cast<std::size_t>(m_currentIndex)].Get();
  const MarketingPathPoint* next = m_points[static_cast<std::size_t>(m_nextIndex)].Get();
  if (!current || !next) return;
  Platform::Transform& own = transform();
  const float frame = Platform::Time::deltaTime();
  const Vector3 goal = next->transform().position();
  own.SetPosition(Vector3::MoveTowards(own.position(), goal, m_moveSpeed * frame));

  Vector3 look = goal;
  // A point of interest on the next stop wins. Without one the camera looks at the stop itself,
  // then past it to the following stop once a tenth of the leg is done.
  if (next->HasPOI()) {
    look = next->poi->position();
  } else {
    const float leg = Vector3::Distance(current->transform().position(), goal);
    // On a leg of 10 with 8 left, done is 0.2. A leg of zero length counts as finished, which also
    // avoids dividing by zero.
    const float done = leg > 0.0f ? 1.0f - Vector3::Distance(own.position(), goal) / leg : 1.0f;
    const MarketingPathPoint* after = m_points[static_cast<std::size_t>((m_nextIndex + 1) % m_points.size())].Get();
    if (done >= 0.1f && after) look = after->transform().position();
  }
  const Vector3 direction = look - own.position();
  if (direction.sqrMagnitude() > 0.0f) {
    Vector3 angles = Quaternion::LookRotation(direction).eulerAngles();
    // The pitch is replaced by the fixed angle, so the direction decides the heading alone.
    angles.x = m_camAngle;
    own.SetRotation(Quaternion::Slerp(own.rotation(), Quaternion::Euler(angles), m_rotateSpeed * frame));
  }
  // A tolerance, so that arrival doesn't depend on exact float equality.
  if (Vector3::Distance(own.position(), goal) <= 0.01f) {
    m_currentIndex = m_nextIndex;
    m_nextIndex = GetNextIndex();
  }
}

}  // namespace SKV
