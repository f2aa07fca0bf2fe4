/*
 * Gives a cue trigger its own audio source and passes pitch, volume and pause on to it, keeping
 * the last value of each for the getters.
 */
#include "game/presentation/audio/ShipCueTrigger.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace SKV {

void ShipCueTrigger::Awake() {
  m_source = gameObject().GetComponent<Tessarine::Audio::SingleAudioSource>();
  if (!m_source) m_source = &gameObject().AddComponent<Tessarine::Audio::SingleAudioSource>();
  Tessarine::Audio::SoundCueTrigger::Awake();
}

void ShipCueTrigger::SetPitch(float pitch) {
  m_pitch = pitch;
  if (auto* source = m_source.Get()) source->SetPitch(pitch);
}

void ShipCueTrigger::SetVolume(float volume) {
  m_volume = volume;
  if (auto* source = m_source.Get()) source->SetVolume(volume);
}

void ShipCueTrigger::SetPaused(bool paused) {
  // Only a change reaches the source; since the state starts unpaused, a first call with false
  // does nothing.
  if (paused == m_paused) return;
  m_paused = paused;
  if (auto* source = m_source.Get()) source->OnPause(paused);
}

}  // namespace SKV
