/*
 * Moves the object at a steady speed until a timer runs out, then places it beside the start
 * position remembered in Start and begins again.
 */
#include "game/race/devtools/TarvishShipMoveTest.hpp"

#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void TarvishShipMoveTest::Start() { m_startPosition = transform().position(); }

void TarvishShipMoveTest::Update() {
  const float dt = Platform::Time::deltaTime();
  transform().SetPosition(transform().position() + m_moveDirection.normalized() * m_moveSpeed * dt);
  m_moveTimer += dt;
  if (m_moveTimer >= m_moveTime) {
    // Not normalized, so the spread grows with the length of m_moveDirection: a horizontal
    // direction of length 2 shifts by up to 6 units. A direction parallel to up gives no shift.
    Vector3 sideways = Vector3::Cross(m_moveDirection, Vector3::up);
    // Measured from the start position, so the random shifts do not add up over the runs.
    transform().SetPosition(m_startPosition + sideways * Platform::Random::Range(-3.0f, 3.0f));
    m_moveTimer = 0.0f;
  }
}

}  // namespace SKV
