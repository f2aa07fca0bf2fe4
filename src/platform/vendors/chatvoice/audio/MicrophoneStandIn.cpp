#include "platform/vendors/chatvoice/audio/MicrophoneStandIn.hpp"

#include <cmath>
#include <numbers>

namespace Platform::ChatVoice::Audio {

namespace {

constexpr int kOvertones = 6;
constexpr float kVoiceAmplitude = 0.25f;
constexpr float kSyllablesPerSecond = 4.0f;
constexpr float kRoomHiss = 0.0005f;  // about -72 dBFS

}  // namespace

void MicrophoneStandIn::Capture(std::span<float, kFrameSamples> pcm) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  for (float& sample : pcm) {
    m_noise = m_noise * 1664525u + 1013904223u;  // a cheap generator is plenty for hiss
    const float hiss = kRoomHiss * (static_cast<float>(m_noise >> 8) / 8388608.0f - 1.0f);
    float voice = 0.0f;
    if (m_talking) {
      const double t = static_cast<double>(m_sample) / kSampleRate;
      const float syllable = 0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * kSyllablesPerSecond * t));
      for (int k = 1; k <= kOvertones; ++k)
        voice += static_cast<float>(std::sin(kTwoPi * m_pitchHz * k * t)) / static_cast<float>(k);
      voice *= kVoiceAmplitude * syllable * 0.5f;
    }
    sample = voice + hiss;
    ++m_sample;
  }
}

}  // namespace Platform::ChatVoice::Audio
