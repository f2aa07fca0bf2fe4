#pragma once
// MusicCue: a clip with its music settings, played by the music player: its own volume and
// output group, and where in the clip each play starts.

#include <memory>
#include <vector>

#include "kit/audio/SoundClip.hpp"
#include "platform/engine/audio/AudioMixerGroup.hpp"

namespace Tessarine::Audio {

class MusicCue : public SoundClip {
 public:
  using SoundClip::SoundClip;

  // --- editor settings ---
  float m_volume = 1.0f;
  std::shared_ptr<Platform::AudioMixerGroup> m_audioMixerGroup;
  int m_firstPlaySampleCountStartPoint = 0;           // the first play starts at this sample
  std::vector<int> m_possibleSampleCountStartPoints;  // later plays start at one of these

  // Plays so far; 0 again whenever the asset is loaded.
  int PlayCount() const noexcept { return m_playCount; }
  void SetPlayCount(int count) noexcept { m_playCount = count; }

 private:
  int m_playCount = 0;
};

}  // namespace Tessarine::Audio
