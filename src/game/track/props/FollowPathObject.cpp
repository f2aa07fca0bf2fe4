/*
 * Walks m_pathPosition along the line through m_points, which are offsets from where the object
 * stood at Start. Each call of Move takes one step toward the next point and, on arrival, moves
 * m_currentWalkPoint on, wrapping round in a loop or turning back at the ends. The object either
 * sits on that position or, without m_clampToPoints, chases it along its own forward direction.
 */
#include "game/track/props/FollowPathObject.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

void FollowPathObject::OnDrawGizmos() {
  using Platform::Gizmos;
  const Vector3 here = transform().position();
  Gizmos::SetColor(Platform::Color::yellow);
  Gizmos::DrawLine(here, here + transform().rotation() * m_forwardVector);
  if (!m_clampToPoints) Gizmos::DrawWireSphere(m_pathPosition, 0.5f);
  if (!m_started) Gizmos::DrawWireSphere(here + GetProgressPosition(m_startProgress), 0.2f);
  // Once started the object moves, so the points are drawn from the origin fixed at Start.
  const Vector3 origin = m_started ? m_relativePointPosition : here;
  Gizmos::SetColor(Platform::Color::magenta);
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    Gizmos::DrawWireSphere(origin + m_points[i], 0.5f);
    if (i > 0) Gizmos::DrawLine(origin + m_points[i - 1], origin + m_points[i]);
  }
}

void FollowPathObject::Start() {
  m_started = true;
  const int count = static_cast<int>(m_points.size());
  m_relativePointPosition = transform().position();
  m_pathPosition = m_relativePointPosition;
  if (m_randomStart && count >= 2) {
    // Picks a segment by its first point; the walk then begins a random share of the way along it.
    m_currentWalkPoint = Platform::Random::Range(0, count - 1);
    const float r = Platform::Random::value();
    const Vector3 from = m_points[m_currentWalkPoint];
    m_pathPosition = m_relativePointPosition + from + (m_points[m_currentWalkPoint + 1] - from) * r;
  } else if (m_startProgress > 0.0f) {
    m_currentWalkPoint = GetProgressNode(m_startProgress);
    m_pathPosition = transform().position() + GetProgressPosition(m_startProgress);
  }
  // Beyond the last point there is nothing to walk to without a loop, so a walk starting there
  // goes backwards.
  if (m_currentWalkPoint >= count - 1 && m_startProgress > 0.0f && !m_loop) m_walkPointOrder = -1;
  transform().SetPosition(m_pathPosition);
}

// Leaves out the stretch from the last point back to the first, so progress covers the open line
// even in a loop.
float FollowPathObject::TotalLength() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < m_points.size(); ++i) total += Vector3::Distance(m_points[i - 1], m_points[i]);
  return total;
}

// Returns the first point of the segment holding the progress. With segments of 4 and 6, a
// progress of 0.5 has its goal at 5, which lies in the second, so 1. GetProgressPosition then puts
// it 1/6 along that segment.
int FollowPathObject::GetProgressNode(float progress) const {
  const int count = static_cast<int>(m_points.size());
  const float goal = TotalLength() * progress;
  float walked = 0.0f;
  for (int i = 0; i + 1 < count; ++i) {
    walked += Vector3::Distance(m_points[i], m_points[i + 1]);
    if (walked >= goal) return i;
  }
  return count > 0 ? count - 1 : 0;
}

Vector3 FollowPathObject::GetProgressPosition(float progress) const {
  if (m_points.empty()) return Vector3::zero;
  float left = TotalLength() * progress;
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const float length = Vector3::Distance(m_points[i], m_points[i + 1]);
    // Points that coincide have no length to divide by.
    if (left <= length) return length > 0.0f ? Vector3::Lerp(m_points[i], m_points[i + 1], left / length) : m_points[i];
    left -= length;
  }
  return m_points.back();
}

int FollowPathObject::NextWalkPoint() const {
  const int last = static_cast<int>(m_points.size()) - 1;
  // With four points, forward from 3 gives 4, which becomes 0 in a loop and stays at 3 otherwise.
  // Clamping first keeps a stray index from leading outside the list.
  const int next = Mathf::Clamp(m_currentWalkPoint, 0, last) + (m_walkPointOrder < 0 ? -1 : 1);
  if (m_loop) return next > last ? 0 : (next < 0 ? last : next);
  return Mathf::Clamp(next, 0, last);
}

void FollowPathObject::Move() {
  const int count = static_cast<int>(m_points.size());
  if (count < 2) return;
  const float dt = Platform::Time::deltaTime();
  const int last = count - 1;
  const int current = Mathf::Clamp(m_currentWalkPoint, 0, last);
  const Vector3 target = m_relativePointPosition + m_points[NextWalkPoint()];

  float factor = 1.0f;
  if (m_usecurve) {
    const float segment = Vector3::Distance(m_relativePointPosition + m_points[current], target);
    // The curve is read by the share still to go: 1 at the segment's start, 0 at the target, 0.4
    // with 4 of 10 left.
    factor = m_pathspeedCurve.Evaluate(segment > 0.0f ? Vector3::Distance(m_pathPosition, target) / segment : 0.0f);
  }
  const float step = dt * factor * m_speed;
  // Decided before the move below, which changes the distance. A step of 0 counts as arrival, so a
  // curve that drops to 0 doesn't hold the walk there.
  const bool arrives = step == 0.0f || Vector3::Distance(m_pathPosition, target) <= step;
  m_pathPosition = Vector3::MoveTowards(m_pathPosition, target, step);

  if (m_clampToPoints) {
    transform().SetPosition(m_pathPosition);
    if (m_facesDirection) LookAt(target);
  } else {
    if (m_facesDirection) LookAt(m_pathPosition);
    const float gap = Vector3::Distance(transform().position(), m_pathPosition);
    // The farther behind, the faster: a gap of 20 at speed 5 gives 0.1 x 20 + 5 = 7 units per
    // second before the factor. The minimum keeps the move no longer than the gap.
    const float chase = Mathf::Min(dt * factor * (0.1f * gap + m_speed), gap);
    transform().SetPosition(transform().position() + transform().rotation() * m_forwardVector * chase);
  }

  if (!arrives) return;
  m_currentWalkPoint += m_walkPointOrder;
  if (m_loop) {
    if (m_currentWalkPoint > last) m_currentWalkPoint = 0;
    if (m_currentWalkPoint < 0) m_currentWalkPoint = last;
  } else {
    // Three points are walked 0, 1, 2, 1, 0 and so on.
    if (m_currentWalkPoint >= last) m_walkPointOrder = -1;
    if (m_currentWalkPoint <= 0) m_walkPointOrder = 1;
  }
}

void FollowPathObject::LookAt(Vector3 position) {
  Vector3 direction = position - transform().position();
  if (!m_verticalRotation) direction.y = 0.0f;
  // Too short to give a direction, as when the target is straight above and the height was
  // dropped; the rotation stays as it is.
  if (direction.sqrMagnitude() < 1e-10f) return;
  const Quaternion goal = Quaternion::LookRotation(direction) * Quaternion::Euler(m_lookOffset);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), goal, m_rotateSpeed * Platform::Time::deltaTime()));
}

}  // namespace SKV
