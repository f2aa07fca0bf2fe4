#pragma once
// An endless pulse of the object's own rectangle along the pulse curve, once per
// m_pulseDuration, swelling to m_pulseScale at the curve's peak.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Transform;
}

namespace SKV {

class HeartbeatPulse : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::AnimationCurve m_pulseCurve;
  float m_pulseDuration = 1.0f;
  float m_pulseScale = 1.2f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<Platform::Transform> m_target;
  Platform::Vector3 m_initScale = Platform::Vector3::one;
  float m_timer = 0.0f;
};

}  // namespace SKV
