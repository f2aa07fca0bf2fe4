/*
 * Scales its object in a loop, sampling a curve with a repeating timer.
 */
#include "game/ui/animations/HeartbeatPulse.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

void HeartbeatPulse::Start() {
  m_target = &transform();
  m_initScale = transform().localScale();
}

void HeartbeatPulse::Update() {
  Platform::Transform* target = m_target.Get();
  if (!target || m_pulseDuration <= 0.0f) return;
  m_timer += Platform::Time::deltaTime();
  const float phase = std::fmod(m_timer, m_pulseDuration) / m_pulseDuration;
  // A curve value of 0.5 with m_pulseScale 1.2 gives 1.1 times the starting scale; 0 gives the
  // starting scale.
  target->SetLocalScale(m_initScale * (1.0f + m_pulseCurve.Evaluate(phase) * (m_pulseScale - 1.0f)));
}

}  // namespace SKV
