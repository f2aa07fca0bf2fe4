#pragma once
// AudioSystem: the engine service behind the audio components, a software mixer. It keeps
// the sources and listeners of one engine, and at the end of every frame (the EndOfFrame
// hooks, after the frame's changes and destruction) renders whole blocks of output up to the
// engine's unscaled time: per source, linear resampling by pitch and the clip's rate, volume,
// 3D attenuation and pan, output-group gain, then the listener's volume. Each mixed block
// goes to the AudioFilter components of the listener's object and then to BlockRendered().
// With neither (headless) the voices only move on, as far as mixing would have moved them.
// Everything runs on the main thread; the result is the same on every run.
//
// Rendering a block allocates nothing once the sources exist.
//
// The audio classes live in namespace Platform beside the engine's other components (as the
// original engine's do); the tween library has its own, Platform::Tweening.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class AudioListener;
class AudioSource;

class AudioSystem final : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The engine's audio, made on first use.
  static AudioSystem& Of(Engine& engine);
  // The current engine's, or null without an engine.
  static AudioSystem* Current();

  // Output frames rendered so far, and the same in seconds.
  std::int64_t renderedFrames() const noexcept { return m_renderedFrames; }
  double dspTime() const noexcept {
    return static_cast<double>(m_renderedFrames) / AudioSettings::kOutputSampleRate;
  }
  // Seconds of output in which at least one voice played, heard or not: a device that stays
  // silent through a race shows as nothing here, whatever its clock did.
  double soundingSeconds() const noexcept {
    return static_cast<double>(m_soundingFrames) / AudioSettings::kOutputSampleRate;
  }

  float listenerVolume() const noexcept { return m_listenerVolume; }
  void SetListenerVolume(float volume);
  bool listenerPause() const noexcept { return m_listenerPause; }
  void SetListenerPause(bool pause) noexcept { m_listenerPause = pause; }

  // Renders the blocks that the engine's unscaled time has reached (the frame hook).
  void CatchUp();
  // Renders one block now and returns it: kBlockSize interleaved stereo frames.
  std::span<const float> RenderBlock();

  // Each rendered block after the listener's filters, with its channel count.
  Event<std::span<const float>, int>& BlockRendered() noexcept { return m_blockRendered; }

  // The listener the mixer uses now, or null.
  AudioListener* activeListener() const;
  std::size_t sourceCount() const noexcept { return m_sources.size(); }

 private:
  friend class AudioSource;
  friend class AudioListener;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source) noexcept;
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener) noexcept;

  struct Ear {
    Vector3 position;
    Quaternion inverseRotation = Quaternion::identity;
  };
  bool Heard() const;
  // One block of every source; unheard, the sources only move on and nothing is mixed.
  void MixBlock(bool heard);
  void MixSource(AudioSource& source, const Ear& ear, bool haveListener, bool heard);
  void Gains(AudioSource& source, const Ear& ear, float& fromLeft, float& fromRight, float& leftSlope,
             float& rightSlope) const;
  void RunFilters(AudioListener* listener);

  Engine& m_engine;
  FrameHookHandle m_hook;
  std::vector<AudioSource*> m_sources;
  std::vector<AudioListener*> m_listeners;
  std::vector<float> m_block;
  std::vector<float> m_scratch;  // one voice's resampled frames
  std::int64_t m_renderedFrames = 0;
  std::int64_t m_soundingFrames = 0;
  bool m_blockVoiced = false;  // a voice played in the block being mixed
  float m_listenerVolume = 1.0f;
  bool m_listenerPause = false;
  bool m_warnedNoListener = false;
  Event<std::span<const float>, int> m_blockRendered;
  // Whether the listener's object carries a filter, asked before every block: it holds until
  // that object's components change. Known by the object's id, which no later object reuses.
  struct FilterCheck {
    int object = 0;
    std::uint32_t version = 0;
    bool filtered = false;
  };
  mutable FilterCheck m_filterCheck;
};

}  // namespace Platform
