#pragma once
// AudioFilter: implemented by a component on the audio listener's object to see, and change,
// every block the mixer produces before it goes out: interleaved samples, `channels` per
// frame. The screen recorder taps the game's sound here.

#include <span>

namespace Platform {

class AudioFilter {
 public:
  virtual ~AudioFilter() = default;
  virtual void OnAudioFilterRead(std::span<float> data, int channels) = 0;
};

}  // namespace Platform
