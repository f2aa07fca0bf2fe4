/*
 * Moves a slot by an angle and a radius, and draws the slot with a preview of that move. Both
 * methods turn m_angle and m_radius into the same x-y offset from the current position, so the
 * small sphere on the circle marks where the next PointTowardsPoint would land, except that the
 * move also sets z to 0.
 */
#include "game/track/race/SpawnPoint.hpp"

#include <cmath>
#include <string>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Color;
using Platform::Gizmos;
using Platform::Quaternion;
using Platform::Vector3;

void SpawnPoint::PointTowardsPoint() {
  const float radians = m_angle * Platform::Mathf::Deg2Rad;
  const float r = m_radius / 100.0f;
  const Vector3 p = transform().position();
  // The step starts from the present position, so a second call moves the slot again. With angle
  // 90 and radius 200 it goes 2 units along +y.
  transform().SetPosition({p.x + std::cos(radians) * r, p.y + std::sin(radians) * r, 0.0f});
  transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, m_angle + 90.0f));
  if (Platform::UI::Text* label = m_textDisplay.Get()) label->SetText("Hit on " + std::to_string(m_angle) + "\xEF\xBF\xBD");
}

void SpawnPoint::OnDrawGizmos() {
  if (!showGizmos) return;
  const Vector3 at = transform().position();
  const Vector3 forward = transform().forward();
  const Quaternion rotation = transform().rotation();
  Gizmos::SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  Gizmos::DrawLine(at, at + forward);
  const Vector3 tip = at + forward;
  for (const Vector3 axis : {Vector3::up, Vector3::down, Vector3::right, Vector3::left}) {
    // Tilting the reversed forward by 20 degrees about four local axes gives the four barbs of an
    // arrowhead.
    const Vector3 barb = Quaternion::AngleAxis(20.0f, rotation * axis) * -forward;
    Gizmos::DrawLine(tip, tip + barb * 0.25f);
  }
  Gizmos::SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  Gizmos::DrawSphere(at, 0.1f);
  const float r = m_radius / 100.0f;
  Gizmos::SetColor(Color(0.0f, 1.0f, 1.0f, 1.0f));
  constexpr int kSegments = 24;
  // Each chord spans 15 degrees; the last one ends at i + 1 = 24, a full turn, which closes the
  // circle.
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = Platform::Mathf::PI * 2.0f * static_cast<float>(i) / kSegments;
    const float a1 = Platform::Mathf::PI * 2.0f * static_cast<float>(i + 1) / kSegments;
    Gizmos::DrawLine(at + Vector3(std::cos(a0), std::sin(a0), 0.0f) * r, at + Vector3(std::cos(a1), std::sin(a1), 0.0f) * r);
  }
  const float radians = m_angle * Platform::Mathf::Deg2Rad;
  Gizmos::DrawSphere(at + Vector3(std::cos(radians), std::sin(radians), 0.0f) * r, 0.05f);
}

}  // namespace SKV
