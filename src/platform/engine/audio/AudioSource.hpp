#pragma once
// AudioSource: the component that plays clips into the engine's software mixer (AudioSystem).
//
// A source plays one clip at a time (Play, PlayDelayed, PlayScheduled) plus any number of
// fire-and-forget one-shots over it (PlayOneShot). isPlaying is true from a play request on,
// during a delay before the start too, until the clip ends or the source is stopped or
// paused; one-shots that still sound count as well. Play restarts a playing or paused source
// from the start; on a stopped source it starts from `time`, so setting time first picks the
// start point. A clip that ends on its own, and Stop, put time back to 0.
//
// Where it sounds: volume and mute; a 2D part panned by panStereo and a 3D part attenuated
// by the distance to the listener (rolloffMode between minDistance and maxDistance) and
// panned by the listener-relative direction (narrowed by spread), mixed by spatialBlend;
// then the output group's gain (dB through the group tree) and the listener's volume.
// Priority, Doppler level, reverb-zone mix and the bypass flags are kept for the callers that
// set them; the software mixer does not voice-limit, Doppler-shift or add reverb.
//
// A source on an inactive object or disabled cannot play ("Can not play a disabled audio
// source"); disabling stops it, and enabling plays its clip when playOnAwake is set.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioMixerGroup.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

class AudioSystem;

AERORIG_ENUM(AudioRolloffMode, int, (Logarithmic, 0), (Linear, 1), (Custom, 2));

class AudioSource final : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // --- what it plays ----------------------------------------------------------------------
  const std::shared_ptr<AudioClip>& clip() const noexcept { return m_clip; }
  // Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const noexcept { return m_loop; }
  void SetLoop(bool loop) noexcept { m_loop = loop; }
  bool playOnAwake() const noexcept { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) noexcept { m_playOnAwake = play; }

  // --- how loud and where -----------------------------------------------------------------
  float volume() const noexcept { return m_volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const noexcept { return m_pitch; }
  void SetPitch(float pitch);  // clamped to -3..3; below 0 plays backwards
  bool mute() const noexcept { return m_mute; }
  void SetMute(bool mute) noexcept { m_mute = mute; }
  float spatialBlend() const noexcept { return m_spatialBlend; }
  void SetSpatialBlend(float blend);  // 0 (2D) .. 1 (3D)
  float panStereo() const noexcept { return m_panStereo; }
  void SetPanStereo(float pan);  // -1 (left) .. 1 (right)
  int priority() const noexcept { return m_priority; }
  void SetPriority(int priority);  // 0 .. 256
  float minDistance() const noexcept { return m_minDistance; }
  void SetMinDistance(float distance);
  float maxDistance() const noexcept { return m_maxDistance; }
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const noexcept { return m_rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode) noexcept { m_rolloffMode = mode; }
  // The Custom rolloff: gain over distance / maxDistance (0..1).
  const AnimationCurve& customRolloffCurve() const noexcept { return m_customRolloff; }
  void SetCustomRolloffCurve(AnimationCurve curve) { m_customRolloff = std::move(curve); }
  float dopplerLevel() const noexcept { return m_dopplerLevel; }
  void SetDopplerLevel(float level);  // 0 .. 5
  float spread() const noexcept { return m_spread; }
  void SetSpread(float degrees);  // 0 .. 360
  float reverbZoneMix() const noexcept { return m_reverbZoneMix; }
  void SetReverbZoneMix(float mix);  // 0 .. 1.1
  bool bypassEffects() const noexcept { return m_bypassEffects; }
  void SetBypassEffects(bool bypass) noexcept { m_bypassEffects = bypass; }
  bool bypassListenerEffects() const noexcept { return m_bypassListenerEffects; }
  void SetBypassListenerEffects(bool bypass) noexcept { m_bypassListenerEffects = bypass; }
  bool bypassReverbZones() const noexcept { return m_bypassReverbZones; }
  void SetBypassReverbZones(bool bypass) noexcept { m_bypassReverbZones = bypass; }
  bool ignoreListenerVolume() const noexcept { return m_ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore) noexcept { m_ignoreListenerVolume = ignore; }
  bool ignoreListenerPause() const noexcept { return m_ignoreListenerPause; }
  void SetIgnoreListenerPause(bool ignore) noexcept { m_ignoreListenerPause = ignore; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const noexcept { return m_output; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { m_output = std::move(group); }

  // --- playback ---------------------------------------------------------------------------
  bool isPlaying() const noexcept;
  // The play position in seconds / in frames of the clip; setting it moves a playing source
  // there, or picks where the next Play starts.
  float time() const noexcept;
  void SetTime(float seconds);
  int timeSamples() const noexcept;
  void SetTimeSamples(int samples);

  void Play();
  void PlayDelayed(float delaySeconds);
  // Starts at an absolute time of the audio clock (AudioSettings::dspTime); a time already
  // past starts at once.
  void PlayScheduled(double dspTime);
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    double position = 0.0;
    std::int64_t startFrame = 0;
  };

  bool CanPlay();
  void StartAt(std::int64_t startFrame);
  AudioSystem* System();

  // settings
  std::shared_ptr<AudioClip> m_clip;
  std::shared_ptr<AudioMixerGroup> m_output;
  AnimationCurve m_customRolloff = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  float m_spatialBlend = 0.0f;
  float m_panStereo = 0.0f;
  float m_minDistance = 1.0f;
  float m_maxDistance = 500.0f;
  float m_dopplerLevel = 1.0f;
  float m_spread = 0.0f;
  float m_reverbZoneMix = 1.0f;
  int m_priority = 128;
  AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
  bool m_loop = false;
  bool m_mute = false;
  bool m_playOnAwake = true;
  bool m_bypassEffects = false;
  bool m_bypassListenerEffects = false;
  bool m_bypassReverbZones = false;
  bool m_ignoreListenerVolume = false;
  bool m_ignoreListenerPause = false;

  // playback, advanced by the mixer
  AudioSystem* m_system = nullptr;
  bool m_playing = false;  // the clip voice is started or scheduled
  bool m_paused = false;
  std::int64_t m_startFrame = 0;  // output frame at which the clip voice begins
  std::int64_t m_pausedAt = 0;
  double m_position = 0.0;  // in clip frames
  std::vector<OneShot> m_oneShots;
  float m_gainLeft = 0.0f, m_gainRight = 0.0f;  // the last block's, for smooth changes
  bool m_gainKnown = false;
};

}  // namespace Platform
