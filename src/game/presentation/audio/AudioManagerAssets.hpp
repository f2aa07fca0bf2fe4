#pragma once
// What the audio manager's configuration carries: one sound cue per ESoundName value, the
// pilots' voice sets, one music cue per EMusicName value, the engine-sound values and the mixer.

#include <memory>
#include <vector>

#include "game/core/managers/VoiceData.hpp"
#include "game/presentation/audio/MixerData.hpp"
#include "game/presentation/audio/RTPCSData.hpp"
#include "kit/audio/SoundCue.hpp"
#include "kit/audio/music/MusicCue.hpp"

namespace SKV {

struct SoundData {
  std::vector<std::shared_ptr<Tessarine::Audio::SoundCue>> soundCues;  // index = ESoundName value
};

struct MusicData {
  std::vector<std::shared_ptr<Tessarine::Audio::MusicCue>> musicCues;  // index = EMusicName value
};

class AudioManagerAssets {
 public:
  SKV::SoundData SoundData;
  SKV::VoiceData VoiceData;
  SKV::MusicData MusicData;
  RTPCSData RtpcsData;
  SKV::MixerData MixerData;
};

}  // namespace SKV
