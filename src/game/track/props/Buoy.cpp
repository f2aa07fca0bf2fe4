/*
 * Each frame works out height and lean afresh from the global time, both through m_heightCurve.
 */
#include "game/track/props/Buoy.hpp"

#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

void Buoy::Start() { m_startY = transform().position().y; }

void Buoy::Update() {
  const float time = Platform::Time::time();
  const float cycle = time * m_bobSpeed;
  Vector3 position = transform().position();
  // A curve value of 0.5 is the rest height; with an amplitude of 0.2, a value of 1 lifts it by
  // 0.1.
  position.y = m_startY + (m_heightCurve.Evaluate(cycle - std::floor(cycle)) - 0.5f) * m_bobAmplitude;
  transform().SetPosition(position);

  const float t = Mathf::Repeat(cycle - m_tiltAnimationOffset, 1.0f);
  // The phase falls only when it wraps, which marks a new cycle. The negative infinity it starts
  // from keeps the first frame from counting as one.
  if (t < m_lastTiltTime) {
    const float yaw = Platform::Random::Range(m_tiltRange.x, m_tiltRange.y);
    const float pitch = Platform::Random::Range(m_tiltRange.x, m_tiltRange.y);
    m_tiltRotation = m_baseRotation * Quaternion::AngleAxis(yaw, Vector3::up) * Quaternion::AngleAxis(pitch, Vector3::right);
  }
  transform().SetRotation(Quaternion::Slerp(m_baseRotation, m_tiltRotation, m_heightCurve.Evaluate(t)));
  m_lastTiltTime = t;
}

}  // namespace SKV
