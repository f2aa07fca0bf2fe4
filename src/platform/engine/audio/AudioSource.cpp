/*
 * Holds the playback state of one source, which the mixer reads and advances. Play, PlayDelayed
 * and PlayScheduled each turn their start time into an absolute output frame counted by the
 * mixer's rendered frames, and hand it to StartAt. One-shots go into a separate list with their
 * own positions and start frames, so they neither need nor disturb the main clip. Pause and
 * UnPause shift starts that are still ahead, while Stop clears both the clip voice and the
 * one-shots.
 */
#include "platform/engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/core/Console.hpp"

namespace Platform {

namespace {
// A NaN or infinite value leaves the field as it was; a finite one is clamped, so a pitch of 5
// becomes 3.
void SetClamped(float& field, float value, float min, float max) {
  if (std::isfinite(value)) field = std::clamp(value, min, max);
}
}  // namespace

AudioSource::~AudioSource() {
  if (m_system) m_system->Unregister(*this);
}

// Registers with the current engine's mixer on the first call that finds an engine, then reuses
// the stored pointer, so repeated calls don't register twice. The destructor undoes the
// registration. Null means there is no engine, and CanPlay then refuses.
AudioSystem* AudioSource::System() {
  if (!m_system)
    if (Engine* engine = Engine::Current()) {
      m_system = &AudioSystem::Of(*engine);
      m_system->Register(*this);
    }
  return m_system;
}

void AudioSource::Awake() { System(); }

void AudioSource::OnEnable() {
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_clip) return;
  // One-shots carry their own clip, so they stay in the list here, unlike in Stop.
  m_playing = false;
  m_position = 0.0;
  m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { SetClamped(m_volume, volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { SetClamped(m_pitch, pitch, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { SetClamped(m_spatialBlend, blend, 0.0f, 1.0f); }
void AudioSource::SetPanStereo(float pan) { SetClamped(m_panStereo, pan, -1.0f, 1.0f); }
void AudioSource::SetPriority(int priority) { m_priority = std::clamp(priority, 0, 256); }
void AudioSource::SetMinDistance(float distance) { SetClamped(m_minDistance, distance, 0.0f, 1e9f); }
void AudioSource::SetMaxDistance(float distance) { SetClamped(m_maxDistance, distance, 0.0f, 1e9f); }
void AudioSource::SetDopplerLevel(float level) { SetClamped(m_dopplerLevel, level, 0.0f, 5.0f); }
void AudioSource::SetSpread(float degrees) { SetClamped(m_spread, degrees, 0.0f, 360.0f); }
void AudioSource::SetReverbZoneMix(float mix) { SetClamped(m_reverbZoneMix, mix, 0.0f, 1.1f); }

bool AudioSource::isPlaying() const noexcept { return !m_paused && (m_playing || !m_oneShots.empty()); }

float AudioSource::time() const noexcept {
  return m_clip ? static_cast<float>(m_position / m_clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!m_clip || !std::isfinite(seconds)) return;
  SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * m_clip->frequency())));
}

int AudioSource::timeSamples() const noexcept { return static_cast<int>(m_position); }

void AudioSource::SetTimeSamples(int samples) {
  if (!m_clip) return;
  // The last valid index is samples - 1: a clip of 1000 frames accepts 0 to 999, and an empty one
  // gives 0.
  m_position = std::clamp(samples, 0, std::max(0, m_clip->samples() - 1));
}

bool AudioSource::CanPlay() {
  if (!isActiveAndEnabled()) {
    Console::LogWarning("Can not play a disabled audio source", this);
    return false;
  }
  return System() != nullptr;
}

void AudioSource::StartAt(std::int64_t startFrame) {
  if (m_clip->loadState() != AudioDataLoadState::Loaded) m_clip->LoadAudioData();
  if (m_playing || m_paused) m_position = 0.0;  // a playing or paused source starts over
  // Backward playback from position 0 would have nothing left to play, so it begins at the last
  // frame. A position set beforehand on a stopped source is kept.
  if (m_pitch < 0.0f && m_position <= 0.0) m_position = std::max(0, m_clip->samples() - 1);
  m_playing = true;
  m_paused = false;
  m_startFrame = startFrame;
  m_gainKnown = false;
}

void AudioSource::Play() {
  if (!CanPlay() || !m_clip) return;
  StartAt(m_system->renderedFrames());
}

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!CanPlay() || !m_clip) return;
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
  StartAt(m_system->renderedFrames() + std::llround(delay * AudioSettings::kOutputSampleRate));
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!CanPlay() || !m_clip) return;
  const std::int64_t now = m_system->renderedFrames();
  std::int64_t at = now;
  // At 48000 Hz a dspTime of 2.0 is frame 96000; if 100000 frames are already rendered, the start
  // is now. The cap keeps the rounded result within 64 bits.
  if (std::isfinite(dspTime) && dspTime * AudioSettings::kOutputSampleRate > static_cast<double>(now))
    at = std::llround(std::min(dspTime * AudioSettings::kOutputSampleRate, 9.0e18));
  StartAt(at);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay()) return;
  if (!clip) {
    Console::LogWarning("PlayOneShot was called with a null audio clip", this);
    return;
  }
  if (clip->loadState() != AudioDataLoadState::Loaded && !clip->LoadAudioData()) return;
  OneShot shot;
  shot.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  shot.position = m_pitch < 0.0f ? std::max(0, clip->samples() - 1) : 0.0;
  shot.startFrame = m_system->renderedFrames();
  shot.clip = std::move(clip);
  m_oneShots.push_back(std::move(shot));
}

void AudioSource::Stop() {
  m_playing = false;
  m_paused = false;
  m_position = 0.0;
  m_oneShots.clear();
}

void AudioSource::Pause() {
  if (m_paused || (!m_playing && m_oneShots.empty()) || !m_system) return;
  m_paused = true;
  m_pausedAt = m_system->renderedFrames();
}

void AudioSource::UnPause() {
  if (!m_paused) return;
  m_paused = false;
  if (!m_system) return;
  // A start still ahead when paused keeps the rest of its wait.
  const std::int64_t held = m_system->renderedFrames() - m_pausedAt;
  // Paused at frame 1000 with a start at 5000 and resumed at 3000, the start moves to 7000, still
  // 4000 frames away.
  if (m_playing && m_startFrame > m_pausedAt) m_startFrame += held;
  for (OneShot& shot : m_oneShots)
    if (shot.startFrame > m_pausedAt) shot.startFrame += held;
}

}  // namespace Platform
