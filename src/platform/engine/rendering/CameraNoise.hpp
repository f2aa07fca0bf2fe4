#pragma once
// CameraNoise: the shake of a virtual camera. The rig reads its gains when it poses the real
// camera; code that shakes a camera only sets them.

#include "platform/engine/core/Behaviour.hpp"

namespace Platform {

class CameraNoise final : public Behaviour {
 public:
  float AmplitudeGain() const noexcept { return m_amplitudeGain; }
  void SetAmplitudeGain(float gain) noexcept { m_amplitudeGain = gain; }
  float FrequencyGain() const noexcept { return m_frequencyGain; }
  void SetFrequencyGain(float gain) noexcept { m_frequencyGain = gain; }

 private:
  float m_amplitudeGain = 0.0f;
  float m_frequencyGain = 1.0f;
};

}  // namespace Platform
