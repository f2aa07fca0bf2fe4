#pragma once
// Speaking follows the sound: a frame louder than the threshold starts it at once, and it
// ends only after a run of quiet frames, so the pauses between words do not flicker it.

#include <span>

namespace Platform::ChatVoice::Audio {

class SpeakingDetector {
 public:
  static constexpr float kThresholdDbfs = -45.0f;
  static constexpr int kQuietFramesToStop = 8;  // 160 ms

  // Takes one frame; answers whether the speaker is speaking now.
  bool Feed(std::span<const float> pcm) noexcept;
  bool Speaking() const noexcept { return m_speaking; }
  void Reset() noexcept { m_speaking = false, m_quietFrames = 0; }

  // The frame's loudness, decibels below full scale (-120 for silence).
  static float LevelDbfs(std::span<const float> pcm) noexcept;

 private:
  bool m_speaking = false;
  int m_quietFrames = 0;
};

}  // namespace Platform::ChatVoice::Audio
