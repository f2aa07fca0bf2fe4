#pragma once
// Spins steadily about z and, every two seconds, swells once along the scale curve to
// m_overscaleAmount and back over m_maxElapsedTime.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class SpinningPulseAnimation : public Platform::Behaviour {
 public:
  static constexpr float kPulseEvery = 2.0f;

  // --- editor settings ---
  float m_spinSpeed = 45.0f;
  Platform::AnimationCurve m_scaleCurve;
  float m_maxElapsedTime = 1.0f;
  float m_overscaleAmount = 1.5f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float m_scaleElapsedTime = 0.0f;
  Platform::Vector3 m_originalScale = Platform::Vector3::one;
  float m_scaleTimer = 0.0f;
};

}  // namespace SKV
