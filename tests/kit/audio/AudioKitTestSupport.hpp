#pragma once
// Shared pieces of the audio package's tests: a fresh engine with a listener and a
// capture of the mixer's output, a manager with a small pool, clips that tell each other
// apart, and the time helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/SoundClip.hpp"
#include "kit/audio/SoundCue.hpp"
#include "kit/audio/SoundPlaybackContext.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/AudioTestSupport.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace AudioKitTests {

using namespace Platform;
using namespace Tessarine::Audio;

constexpr int kRate = AudioTests::kRate;
constexpr double kSineRms = 0.70710678;

class AudioKitTest : public EngineTests::EngineTest {
 protected:
  AudioKitTest() {
    Random::InitState(12345);
    GameObject::Create("Listener").AddComponent<AudioListener>();
  }

  AudioManager& MakeManager(int sources = 4, const std::string& name = "AudioManager") {
    return GameObject::Create(name).AddComponent<AudioManager>(sources);
  }

  static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds = 1.0f, float hz = 440.0f) {
    return AudioClip::CreateTone(name, hz, seconds);
  }
  static std::shared_ptr<SoundClip> Clip(const std::string& name, float seconds = 1.0f, bool loop = false) {
    return ClipOf(Tone(name, seconds), loop);
  }
  static std::shared_ptr<SoundClip> ClipOf(std::shared_ptr<AudioClip> audio, bool loop = false) {
    auto clip = std::make_shared<SoundClip>(std::move(audio), loop);
    clip->SetName(clip->m_audioClip->name());
    return clip;
  }
  // A cue with one clip element per name; no repeat limit, so tests may play it every frame.
  static std::shared_ptr<SoundCue> Cue(const std::vector<std::shared_ptr<ISound>>& sounds,
                                       SoundCue::PlaybackType type = SoundCue::PlaybackType::Random) {
    auto cue = std::make_shared<SoundCue>();
    cue->SetName("cue");
    cue->m_playbackType = type;
    cue->m_soundProperties.m_minRepeatTime = 0.0f;
    for (const auto& sound : sounds) {
      SoundCue::SoundCueElement element;
      element.m_sound = sound;
      cue->m_elements.push_back(std::move(element));
    }
    return cue;
  }

  // The clip names a context's own sources play, in order.
  static std::vector<std::string> ClipsOf(const SoundPlaybackContext& context) {
    std::vector<std::string> names;
    for (const OwnedAudioSource* source : context.Sources())
      if (const AudioSource* engine = source->Source(); engine && engine->clip())
        names.push_back(engine->clip()->name());
    return names;
  }

  // Output times (seconds) at which sound begins after at least `gap` seconds of silence.
  std::vector<double> Onsets(double gap = 0.05, float threshold = 1e-4f) const {
    std::vector<double> onsets;
    const auto gapFrames = static_cast<std::size_t>(gap * kRate);
    std::size_t lastLoud = 0;
    bool any = false;
    for (std::size_t f = 0; f < output.frames(); ++f) {
      if (std::fabs(output.At(f, 0)) <= threshold && std::fabs(output.At(f, 1)) <= threshold) continue;
      if (!any || f - lastLoud > gapFrames) onsets.push_back(static_cast<double>(f) / kRate);
      lastLoud = f;
      any = true;
    }
    return onsets;
  }

  // The amplitude of one frequency in a stretch of output (a single-bin Fourier sum); tones
  // whose whole periods fit the stretch do not leak into each other.
  double ToneLevel(double hz, std::size_t from, std::size_t count) const {
    double re = 0, im = 0;
    const double w = 2.0 * 3.14159265358979323846 * hz / kRate;
    std::size_t n = 0;
    for (std::size_t f = from; f < from + count && f < output.frames(); ++f, ++n) {
      re += output.At(f, 0) * std::cos(w * static_cast<double>(f));
      im += output.At(f, 0) * std::sin(w * static_cast<double>(f));
    }
    return n ? 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(n) : 0.0;
  }
  // The same over a tenth of a second from `seconds` on.
  double ToneAt(double hz, float seconds) const { return ToneLevel(hz, FramesOf(seconds), FramesOf(0.1f)); }

  void Seconds(float seconds) { Tick(static_cast<int>(std::lround(seconds * 60.0f))); }
  std::size_t FramesOf(float seconds) const { return static_cast<std::size_t>(seconds * kRate); }

  AudioTests::OutputCapture output{*engine};
};

}  // namespace AudioKitTests
