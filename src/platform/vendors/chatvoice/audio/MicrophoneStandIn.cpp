#include "platform/vendors/chatvoice/audio/MicrophoneStandIn.hpp"

#include <cmath>
#include <numbers>

namespace Platform::ChatVoice::Audio {

namespace {

constexpr float kVoiceAmplitude = 0.125f;
constexpr double kSyllablesPerSecond = 4.0;
constexpr float kRoomHiss = 0.0005f;  // about -72 dBFS

}  // namespace

void MicrophoneStandIn::Oscillator::SetFrequency(double hz) {
  const double step = 2.0 * std::numbers::pi * hz / kSampleRate;
  stepRe = std::cos(step);
  stepIm = std::sin(step);
}

double MicrophoneStandIn::Oscillator::Next() noexcept {
  const double value = im;
  const double nextRe = re * stepRe - im * stepIm;
  im = re * stepIm + im * stepRe;
  re = nextRe;
  return value;
}

void MicrophoneStandIn::Oscillator::Renormalise() noexcept {
  const double length = std::sqrt(re * re + im * im);
  re /= length;
  im /= length;
}

MicrophoneStandIn::MicrophoneStandIn(float pitchHz, std::uint32_t seed) : m_noise(seed | 1u) {
  for (int k = 0; k < kOvertones; ++k) m_overtones[k].SetFrequency(static_cast<double>(pitchHz) * (k + 1));
  m_syllables.SetFrequency(kSyllablesPerSecond);
}

void MicrophoneStandIn::Capture(std::span<float, kFrameSamples> pcm) {
  for (float& sample : pcm) {
    m_noise = m_noise * 1664525u + 1013904223u;  // a cheap generator is plenty for hiss
    sample = kRoomHiss * (static_cast<float>(m_noise >> 8) / 8388608.0f - 1.0f);
    if (!m_talking) continue;
    double voice = 0.0;
    for (int k = 0; k < kOvertones; ++k) voice += m_overtones[k].Next() / (k + 1);
    const double syllable = 0.6 + 0.4 * m_syllables.Next();
    sample += static_cast<float>(voice * syllable) * kVoiceAmplitude;
  }
  // Rounding would slowly change the phasors' length; a frame's worth of it is nothing.
  for (auto& overtone : m_overtones) overtone.Renormalise();
  m_syllables.Renormalise();
}

}  // namespace Platform::ChatVoice::Audio
