/*
 * Turns the object at a steady rate while m_scaleTimer counts a two-second rest, after which
 * m_scaleElapsedTime drives one pulse. Both timers clear only when the pulse ends, so pulses start
 * about kPulseEvery plus m_maxElapsedTime apart.
 */
#include "game/ui/animations/SpinningPulseAnimation.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

void SpinningPulseAnimation::Awake() { m_originalScale = transform().localScale(); }

void SpinningPulseAnimation::Update() {
  const float frame = Platform::Time::deltaTime();
  transform().Rotate(Platform::Vector3::forward, m_spinSpeed * frame);
  m_scaleTimer += frame;
  if (m_scaleTimer < kPulseEvery) return;
  m_scaleElapsedTime += frame;
  if (m_scaleElapsedTime < m_maxElapsedTime) {
    const float t = m_scaleElapsedTime / m_maxElapsedTime;
    // A curve value of 0 gives the original scale and 1 gives m_overscaleAmount times it; 0.5 with
    // an amount of 1.5 gives 1.25.
    transform().SetLocalScale(m_originalScale * (1.0f + m_scaleCurve.Evaluate(t) * (m_overscaleAmount - 1.0f)));
    return;
  }
  // The last scale stays until the next pulse.
  m_scaleTimer = 0.0f;
  m_scaleElapsedTime = 0.0f;
}

}  // namespace SKV
