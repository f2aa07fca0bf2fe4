#pragma once
// The device's microphone: while the player talks it hears a voiced sound (a pitch with its
// overtones, rising and falling in syllables), otherwise the faint hiss of a quiet room.
// Each speaker has their own pitch, so a listener's frames can be told apart.

#include <array>
#include <cstdint>
#include <span>

#include "platform/vendors/chatvoice/audio/VoiceFormat.hpp"

namespace Platform::ChatVoice::Audio {

class MicrophoneStandIn {
 public:
  static constexpr int kOvertones = 6;

  explicit MicrophoneStandIn(float pitchHz = 140.0f, std::uint32_t seed = 1);

  void SetTalking(bool talking) noexcept { m_talking = talking; }
  bool Talking() const noexcept { return m_talking; }
  // The next 20 ms of what the microphone hears.
  void Capture(std::span<float, kFrameSamples> pcm);

 private:
  // A sine as a turning phasor: one rotation a sample instead of a sin() call.
  struct Oscillator {
    double re = 1.0, im = 0.0;
    double stepRe = 1.0, stepIm = 0.0;
    void SetFrequency(double hz);
    double Next() noexcept;
    void Renormalise() noexcept;
  };

  std::array<Oscillator, kOvertones> m_overtones;
  Oscillator m_syllables;
  std::uint32_t m_noise;
  bool m_talking = false;
};

}  // namespace Platform::ChatVoice::Audio
