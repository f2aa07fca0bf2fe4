#pragma once
// Buoy: scenery that bobs up and down by a curve and tilts towards a new random lean at the
// start of every bobbing cycle.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class Buoy : public Platform::Behaviour {
 public:
  Platform::AnimationCurve m_heightCurve;
  float m_bobSpeed = 0.25f;  // cycles per second
  float m_bobAmplitude = 0.2f;
  float m_startY = 0.0f;
  Platform::Vector2 m_tiltRange{-15.0f, 15.0f};  // degrees
  float m_tiltAnimationOffset = -0.25f;           // fraction of a cycle
  Platform::Quaternion m_baseRotation = Platform::Quaternion::identity;
  float m_lastTiltTime = Platform::Mathf::NegativeInfinity;
  Platform::Quaternion m_tiltRotation = Platform::Quaternion::identity;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
