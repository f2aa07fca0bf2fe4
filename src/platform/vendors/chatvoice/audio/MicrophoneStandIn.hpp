#pragma once
// The device's microphone: while the player talks it hears a voiced sound (a pitch with its
// overtones, rising and falling in syllables), otherwise the faint hiss of a quiet room.
// Each speaker has their own pitch, so a listener's frames can be told apart.

#include <cstdint>
#include <span>

#include "platform/vendors/chatvoice/audio/VoiceFormat.hpp"

namespace Platform::ChatVoice::Audio {

class MicrophoneStandIn {
 public:
  explicit MicrophoneStandIn(float pitchHz = 140.0f, std::uint32_t seed = 1) : m_pitchHz(pitchHz), m_noise(seed | 1u) {}

  void SetTalking(bool talking) noexcept { m_talking = talking; }
  bool Talking() const noexcept { return m_talking; }
  // The next 20 ms of what the microphone hears.
  void Capture(std::span<float, kFrameSamples> pcm);

 private:
  float m_pitchHz;
  std::uint32_t m_noise;
  bool m_talking = false;
  std::int64_t m_sample = 0;
};

}  // namespace Platform::ChatVoice::Audio
