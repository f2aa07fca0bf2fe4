#pragma once
// SoundProperties: the per-sound settings of a sound asset. The per-source parameters
// (volume, pitch, priority, spatial blend, stereo pan, mixer group, Doppler level, spread,
// rolloff and distances) go to the engine source before a play; minimum repeat time and
// throttling act in the cue, volume and fades in the playing context.

#include <memory>

#include "kit/audio/RangedFloat.hpp"
#include "platform/engine/audio/AudioMixerGroup.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::Audio {

// What a throttled cue does when its limit of playing instances is reached.
AERORIG_ENUM(ThrottleType, int, (KillOldest, 0), (DoNotPlay, 1));

struct SoundProperties {
  Common::RangedFloat m_volume{1.0f, 1.0f};  // linear
  Common::RangedFloat m_pitch{1.0f, 1.0f};
  int m_priority = 128;
  float m_spatialBlend = 0.0f;  // 0 is 2D, 1 is 3D
  float m_stereoPan = 0.0f;
  std::shared_ptr<Platform::AudioMixerGroup> m_audioMixerGroup;
  float m_minRepeatTime = 0.1f;  // seconds since the last play before the next may start
  float m_fadeInTime = 0.0f;
  float m_fadeOutTime = 0.0f;
  int m_throttle = 0;  // most instances playing at once; 0 is no limit
  ThrottleType m_throttleType = ThrottleType::DoNotPlay;
  float m_dopplerLevel = 1.0f;
  float m_spread = 0.0f;
  Platform::AudioRolloffMode m_volumeRolloff = Platform::AudioRolloffMode::Logarithmic;
  float m_minDistance = 1.0f;
  float m_maxDistance = 500.0f;

  SoundProperties() = default;
  // A record with the defaults and the per-source parameters of `props` (none: only the
  // defaults); repeat time, fades and throttle keep their defaults.
  explicit SoundProperties(const SoundProperties* props);

  // Multiplies the volume and pitch ranges by the parent's, end by end, and takes the
  // parent's mixer group (also when it has none).
  void InheritProperties(const SoundProperties& parent);
};

}  // namespace Tessarine::Audio
