#pragma once
// Measuring the software mixer's output in tests: a capture of every rendered block and the
// usual meters over a channel (RMS, peak, zero crossings).

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/audio/AudioSystem.hpp"

namespace AudioTests {

constexpr int kRate = Platform::AudioSettings::kOutputSampleRate;

class OutputCapture {
 public:
  explicit OutputCapture(Platform::Engine& engine) : m_audio(Platform::AudioSystem::Of(engine)) {
    m_handle = m_audio.BlockRendered().Add([this](std::span<const float> block, int channels) {
      m_channels = channels;
      m_samples.insert(m_samples.end(), block.begin(), block.end());
    });
  }
  ~OutputCapture() { m_audio.BlockRendered().Remove(m_handle); }

  std::size_t frames() const { return m_samples.size() / 2; }
  float At(std::size_t frame, int channel) const { return m_samples[frame * 2 + channel]; }
  const std::vector<float>& samples() const { return m_samples; }
  void Clear() { m_samples.clear(); }

  double Rms(int channel, std::size_t from = 0, std::size_t count = SIZE_MAX) const {
    const std::size_t end = Clip(from, count);
    double sum = 0;
    for (std::size_t f = from; f < end; ++f) sum += double{At(f, channel)} * At(f, channel);
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
  }
  double Peak(int channel, std::size_t from = 0, std::size_t count = SIZE_MAX) const {
    double peak = 0;
    for (std::size_t f = from, end = Clip(from, count); f < end; ++f)
      peak = std::max(peak, std::fabs(double{At(f, channel)}));
    return peak;
  }
  // Sign changes between successive frames: two per period of a tone.
  int ZeroCrossings(int channel, std::size_t from = 0, std::size_t count = SIZE_MAX) const {
    int crossings = 0;
    for (std::size_t f = from + 1, end = Clip(from, count); f < end; ++f)
      if ((At(f - 1, channel) < 0) != (At(f, channel) < 0)) ++crossings;
    return crossings;
  }
  // RMS over consecutive windows of `window` frames.
  std::vector<double> WindowRms(int channel, std::size_t window) const {
    std::vector<double> out;
    for (std::size_t from = 0; from + window <= frames(); from += window)
      out.push_back(Rms(channel, from, window));
    return out;
  }
  // The first frame whose sample on either channel is not silent, or frames().
  std::size_t FirstSound(float threshold = 1e-6f) const {
    for (std::size_t f = 0; f < frames(); ++f)
      if (std::fabs(At(f, 0)) > threshold || std::fabs(At(f, 1)) > threshold) return f;
    return frames();
  }

 private:
  std::size_t Clip(std::size_t from, std::size_t count) const {
    return count > frames() - std::min(from, frames()) ? frames() : from + count;
  }

  Platform::AudioSystem& m_audio;
  Platform::EventHandle m_handle;
  std::vector<float> m_samples;
  int m_channels = 2;
};

}  // namespace AudioTests
