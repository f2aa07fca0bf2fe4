/*
 * Shakes the object in bursts using two timers: engine time modulo the period starts a burst, and
 * m_wobbleTimer counts it down until the starting rotation is restored.
 */
#include "game/ui/animations/LockWobble.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

void LockWobble::Start() { m_initRot = transform().localRotation(); }

void LockWobble::Update() {
  const float now = Platform::Time::time();
  const float frame = Platform::Time::deltaTime();
  if (!m_isWobbling) {
    m_timer = std::fmod(now, m_wobbleDuration + m_wobbleInterval);
    // The period wrapped since the last frame.
    if (m_timer < m_lastTimer) {
      m_isWobbling = true;
      m_wobbleTimer = m_wobbleDuration;
    }
    // Also stored on the frame that starts a burst, so the comparison after the burst is against a
    // small value and does not see a second wrap.
    m_lastTimer = m_timer;
    if (!m_isWobbling) return;
  }
  m_wobbleTimer -= frame;
  if (m_wobbleTimer <= 0.0f) {
    m_isWobbling = false;
    m_currentAngle = 0.0f;
    m_velocity = 0.0f;
    transform().SetLocalRotation(m_initRot);
    return;
  }
  const float target = m_wobbleAngle * std::sin(now * m_wobbleSpeed);
  // m_velocity carries the smoothing speed between frames; the default decay of 25 gives a
  // smoothing time of 0.04 s.
  m_currentAngle = Platform::Mathf::SmoothDamp(m_currentAngle, target, m_velocity, 1.0f / m_wobbleDecay, frame);
  transform().SetLocalRotation(m_initRot * Platform::Quaternion::AngleAxis(m_currentAngle, Platform::Vector3::forward));
}

}  // namespace SKV
