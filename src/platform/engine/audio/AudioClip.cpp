/*
 * Builds clips from silence, a sine, seeded noise or a WAV asset, and moves interleaved samples in
 * and out of them. The frame count, channel count and frequency are fixed at construction, while
 * the samples may come later: a tone is computed on first access, and a file's samples can be
 * dropped and read back. GetData and SetData therefore settle a pending tone before they look at
 * the load state or the sample array.
 */
#include "platform/engine/audio/AudioClip.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/audio/AudioWav.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::shared_ptr<AudioClip> Refuse(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    Console::LogError("[Audio] " + message);
  return nullptr;
}

// Rounds to whole frames: 0.5 s at 48000 gives 24000. A NaN, zero or negative length gives 0, and
// so does a count above a 64th of the int range; Shaped then refuses the 0, so the caller gets
// null instead of an overflowed length.
int FramesFor(float seconds, int frequency) {
  if (!(seconds > 0.0f) || frequency <= 0) return 0;
  const double frames = std::round(static_cast<double>(seconds) * frequency);
  return frames > std::numeric_limits<int>::max() / 64 ? 0 : static_cast<int>(frames);
}

}  // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : m_name(std::move(name)), m_samples(samples), m_channels(channels), m_frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
  auto clip = Shaped(std::move(name), lengthSamples, channels, frequency);
  if (clip) clip->m_data.assign(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Shaped(std::string name, int lengthSamples, int channels,
                                             int frequency) {
  if (lengthSamples <= 0 || channels <= 0 || channels > 32 || frequency <= 0) {
    Console::LogError("[Audio] AudioClip \"" + name +
                      "\" needs a positive length, channel count and frequency");
    return nullptr;
  }
  // Dividing the limit, rather than multiplying the length, keeps the test itself from
  // overflowing.
  if (static_cast<std::size_t>(lengthSamples) > std::numeric_limits<std::size_t>::max() / 4 / channels) {
    Console::LogError("[Audio] AudioClip \"" + name + "\" is too long");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateTone(std::string name, float hz, float seconds, float amplitude,
                                                 int frequency, int channels) {
  auto clip = Shaped(std::move(name), FramesFor(seconds, frequency), channels, frequency);
  if (clip) clip->m_tone = Tone{hz, amplitude};
  return clip;
}

void AudioClip::MakeTone() const {
  // The tone is copied out before the reset, which marks it as made so that later reads go
  // straight to the samples.
  const Tone tone = *m_tone;
  m_tone.reset();
  m_data.resize(static_cast<std::size_t>(m_samples) * m_channels);
  for (int i = 0; i < m_samples; ++i) {
    // The phase comes from the frame index, not a running sum, so rounding errors do not build up
    // along the clip.
    const float v = tone.amplitude * static_cast<float>(std::sin(kTwoPi * tone.hz * i / m_frequency));
    for (int c = 0; c < m_channels; ++c) m_data[static_cast<std::size_t>(i) * m_channels + c] = v;
  }
}

std::shared_ptr<AudioClip> AudioClip::CreateNoise(std::string name, float seconds, float amplitude,
                                                  std::uint32_t seed, int frequency, int channels) {
  auto clip = Create(std::move(name), FramesFor(seconds, frequency), channels, frequency);
  if (!clip) return nullptr;
  // Xorshift never leaves a state of zero, so seed 0 is replaced and gives the same noise as seed
  // 1.
  std::uint32_t state = seed ? seed : 1u;
  for (float& sample : clip->m_data) {
    // xorshift32: cheap, and the same everywhere for a seed
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Scales the state to 0..1, then to -1..1, then by the amplitude.
    sample = amplitude * (static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name, std::string* error) {
  if (!Resources::IsValidName(name))
    return Refuse(error, "audio asset name \"" + std::string(name) + "\" is not allowed");
  std::string reason;
  auto wav = AudioWav::Read(Resources::Root() / (std::string(name) + ".wav"), &reason);
  if (!wav) return Refuse(error, "audio asset \"" + std::string(name) + "\": " + reason);
  const int frames = static_cast<int>(wav->samples.size() / wav->channels);
  if (frames <= 0) return Refuse(error, "audio asset \"" + std::string(name) + "\" has no samples");
  const auto slash = name.rfind('/');
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), frames,
                    wav->channels, wav->sampleRate));
  // The full name is kept for LoadAudioData to read the file again; the clip's own name is just
  // the part after the last slash.
  clip->m_assetName = std::string(name);
  clip->m_data = std::move(wav->samples);
  return clip;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  // A pending tone has an empty sample array and would fail the next test if it were not made
  // first.
  if (m_tone) MakeTone();
  if (m_loadState != AudioDataLoadState::Loaded || m_data.empty()) return false;
  if (offsetSamples < 0 || offsetSamples >= m_samples) return false;
  std::size_t at = static_cast<std::size_t>(offsetSamples) * m_channels;
  for (float& out : data) {
    out = m_data[at];
    // The index wraps within the array, so a span longer than the clip repeats it: 3 samples from
    // frame 3 of a 4-frame mono clip are frames 3, 0 and 1.
    if (++at == m_data.size()) at = 0;
  }
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (m_tone) MakeTone();
  if (m_loadState != AudioDataLoadState::Loaded || m_data.empty()) return false;
  if (offsetSamples < 0 || offsetSamples >= m_samples) return false;
  std::size_t at = static_cast<std::size_t>(offsetSamples) * m_channels;
  for (float in : data) {
    // An infinity or NaN is stored as silence, so it cannot spread through later sums.
    m_data[at] = std::isfinite(in) ? in : 0.0f;
    if (++at == m_data.size()) at = 0;
  }
  return true;
}

bool AudioClip::LoadAudioData() {
  // A made clip is always Loaded, since UnloadAudioData refuses it, so its empty asset name never
  // reaches the read below.
  if (m_loadState == AudioDataLoadState::Loaded) return true;
  std::string reason;
  auto wav = AudioWav::Read(Resources::Root() / (m_assetName + ".wav"), &reason);
  // The frame and channel counts were fixed when the clip was made, so a file that no longer
  // matches them is refused.
  if (!wav || wav->channels != m_channels ||
      wav->samples.size() != static_cast<std::size_t>(m_samples) * m_channels) {
    Console::LogError("[Audio] cannot load audio data of \"" + m_name +
                      "\": " + (wav ? std::string("the file changed shape") : reason));
    // Failed does not block another attempt: only Loaded returns early above.
    m_loadState = AudioDataLoadState::Failed;
    return false;
  }
  m_data = std::move(wav->samples);
  m_loadState = AudioDataLoadState::Loaded;
  return true;
}

bool AudioClip::UnloadAudioData() {
  if (m_assetName.empty()) return false;  // nowhere to read it back from
  m_data.clear();
  // clear alone would keep the capacity; this asks for the memory back.
  m_data.shrink_to_fit();
  m_loadState = AudioDataLoadState::Unloaded;
  return true;
}

}  // namespace Platform
