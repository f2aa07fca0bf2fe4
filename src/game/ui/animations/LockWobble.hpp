#pragma once
// A lock icon that shakes about its z axis for m_wobbleDuration every
// m_wobbleDuration + m_wobbleInterval seconds of engine time, then rests.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

class LockWobble : public Platform::Behaviour {
 public:
  // --- editor settings ---
  float m_wobbleAngle = 5.0f;
  float m_wobbleSpeed = 50.0f;
  float m_wobbleDecay = 25.0f;
  float m_wobbleInterval = 2.0f;
  float m_wobbleDuration = 1.0f;

  bool IsWobbling() const noexcept { return m_isWobbling; }
  float CurrentAngle() const noexcept { return m_currentAngle; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool m_isWobbling = false;
  float m_wobbleTimer = 0.0f;
  float m_timer = 0.0f;
  float m_lastTimer = 0.0f;
  float m_currentAngle = 0.0f;
  float m_velocity = 0.0f;
  Platform::Quaternion m_initRot = Platform::Quaternion::identity;
};

}  // namespace SKV
