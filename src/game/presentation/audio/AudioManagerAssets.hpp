#pragma once
// What the audio manager's configuration names: one sound cue per ESoundName value, the
// pilots' voice sets, one music cue per EMusicName value, the engine-sound values and the mixer.
//
// Each is a data asset of its own, read through the asset loader (see AudioManagerAssets.cpp
// for their JSON forms). Fields an asset leaves out keep their defaults; a value outside its
// range fails that asset, which is logged and read as a new asset would be.

#include <memory>
#include <string>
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

struct AudioManagerConfig;

class AudioManagerAssets {
 public:
  // The five data assets the configuration names; an empty name is a new asset.
  static std::shared_ptr<AudioManagerAssets> Read(const AudioManagerConfig& config);

  SKV::SoundData SoundData;
  SKV::VoiceData VoiceData;
  SKV::MusicData MusicData;
  RTPCSData RtpcsData;
  SKV::MixerData MixerData;
};

}  // namespace SKV
