#include "game/track/props/AutoRotateAnimation.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

void AutoRotateAnimation::Start() {
  Platform::Transform* part = m_rotateTransform.Get();
  if (!part) return;
  const Vector3 euler = part->localEulerAngles();
  m_defaultRotation = Vector3(Mathf::Repeat(euler.x, 360.0f), Mathf::Repeat(euler.y, 360.0f),
                              Mathf::Repeat(euler.z, 360.0f));
}

float AutoRotateAnimation::CurrentAngle() const {
  return m_startRotation + (m_maxRotation - m_startRotation) * Mathf::Clamp01(m_currentRotation);
}

void AutoRotateAnimation::Update() {
  Platform::Transform* part = m_rotateTransform.Get();
  if (!part) return;
  m_currentRotation += Platform::Time::deltaTime() * m_rotateSpeed * m_speedCurve.Evaluate(m_currentRotation);

  const bool forwardEnd = m_rotateSpeed > 0.0f && m_currentRotation >= 1.0f;
  const bool backwardEnd = m_rotateSpeed < 0.0f && m_currentRotation <= 0.0f;
  if (forwardEnd || backwardEnd) {
    switch (m_rotateKind) {
      case RotateKind::Wrap:
        m_currentRotation = m_currentRotation > 0.0f ? 0.0f : 1.0f;
        break;
      case RotateKind::PingPong:
        m_rotateSpeed = -m_rotateSpeed;
        break;
      case RotateKind::Linear:
        // Holds the part at the end it reached. Going forward the progress takes the maximum
        // angle as the game always did (any maximum of 1 or more holds the end); a smaller
        // maximum or a backward run stops at the end itself rather than drifting off it.
        if (forwardEnd && m_maxRotation >= 1.0f)
          m_currentRotation = m_maxRotation;
        else
          m_currentRotation = forwardEnd ? 1.0f : 0.0f;
        break;
    }
  }
  part->SetLocalEulerAngles(m_defaultRotation + m_rotateAxis * CurrentAngle());
}

}  // namespace SKV
