/*
 * Measures each frame's RMS level and turns the levels into a speaking flag that holds through
 * short pauses.
 */
#include "platform/vendors/chatvoice/audio/SpeakingDetector.hpp"

#include <algorithm>
#include <cmath>

namespace Platform::ChatVoice::Audio {

float SpeakingDetector::LevelDbfs(std::span<const float> pcm) noexcept {
  if (pcm.empty()) return -120.0f;
  double energy = 0.0;
  for (float sample : pcm) energy += static_cast<double>(sample) * sample;
  const double rms = std::sqrt(energy / static_cast<double>(pcm.size()));
  // An RMS of 1e-6 is exactly -120 dBFS, so zero never reaches log10; an RMS of 0.1 gives -20.
  return rms <= 1e-6 ? -120.0f : std::max(-120.0f, static_cast<float>(20.0 * std::log10(rms)));
}

bool SpeakingDetector::Feed(std::span<const float> pcm) noexcept {
  if (LevelDbfs(pcm) >= kThresholdDbfs) {
    m_speaking = true;
    m_quietFrames = 0;
  } else if (m_speaking && ++m_quietFrames >= kQuietFramesToStop) {
    m_speaking = false;
    m_quietFrames = 0;
  }
  return m_speaking;
}

}  // namespace Platform::ChatVoice::Audio
