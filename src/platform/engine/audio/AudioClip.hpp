#pragma once
// AudioClip: a sound's samples, shared by the sources that play it. Made from generated
// data (tones and noise, for tests and placeholder sounds), from samples a caller sets, or
// read from a WAV file under the assets folder by name ("audio/engine_loop" reads
// assets/audio/engine_loop.wav, with the same name rules as Resources).
//
// A clip read from a file can drop its samples (UnloadAudioData) and read them again; a made
// clip has nowhere to read them from, so it keeps them. Playing an unloaded clip loads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(AudioDataLoadState, int, (Unloaded, 0), (Loading, 1), (Loaded, 2), (Failed, 3));

class AudioClip {
 public:
  // A silent clip of lengthSamples frames; null (with an error logged) for a non-positive
  // length, channel count or frequency.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  // A sine of `hz` at `amplitude`, the same in every channel.
  static std::shared_ptr<AudioClip> CreateTone(std::string name, float hz, float seconds,
                                               float amplitude = 1.0f, int frequency = 48000,
                                               int channels = 1);
  // Uniform white noise in [-amplitude, amplitude], the same for the same seed.
  static std::shared_ptr<AudioClip> CreateNoise(std::string name, float seconds, float amplitude = 1.0f,
                                                std::uint32_t seed = 1, int frequency = 48000,
                                                int channels = 1);
  // The WAV file assets/<name>.wav; null when the name is refused or the file is missing or
  // unreadable, with the reason in *error (else logged).
  static std::shared_ptr<AudioClip> Load(std::string_view name, std::string* error = nullptr);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const noexcept { return m_name; }
  // Frames (samples per channel).
  int samples() const noexcept { return m_samples; }
  int channels() const noexcept { return m_channels; }
  int frequency() const noexcept { return m_frequency; }
  // Seconds.
  float length() const noexcept { return static_cast<float>(m_samples) / static_cast<float>(m_frequency); }

  // Copies interleaved samples starting at frame offsetSamples, wrapping round at the end as
  // the original engine does. False when the data is not loaded or the offset is outside.
  bool GetData(std::span<float> data, int offsetSamples) const;
  // Writes interleaved samples from frame offsetSamples on, wrapping round the same way.
  bool SetData(std::span<const float> data, int offsetSamples);

  AudioDataLoadState loadState() const noexcept { return m_loadState; }
  bool LoadAudioData();
  bool UnloadAudioData();

  // Whether data() has samples, without computing a made tone's.
  bool hasData() const noexcept { return m_tone.has_value() || !m_data.empty(); }
  // The interleaved samples the mixer reads; empty while unloaded.
  const std::vector<float>& data() const {
    if (m_tone) MakeTone();
    return m_data;
  }

 private:
  AudioClip(std::string name, int samples, int channels, int frequency);
  // A clip of that shape with no samples yet; null (logged) as Create refuses.
  static std::shared_ptr<AudioClip> Shaped(std::string name, int lengthSamples, int channels, int frequency);
  void MakeTone() const;

  // A made tone's sine is computed on its first read: the game makes dozens of placeholder
  // tones (eight seconds of music each) at boot and a race plays few of them.
  struct Tone {
    float hz;
    float amplitude;
  };

  std::string m_name;
  std::string m_assetName;  // empty for a made clip
  int m_samples;
  int m_channels;
  int m_frequency;
  mutable std::optional<Tone> m_tone;
  mutable std::vector<float> m_data;
  AudioDataLoadState m_loadState = AudioDataLoadState::Loaded;
};

}  // namespace Platform
