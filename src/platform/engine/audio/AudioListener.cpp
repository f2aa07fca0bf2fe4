/*
 * Ties an enabled listener to the current AudioSystem and passes the static volume and pause calls
 * on to it. With no current system, volume reads 1, pause reads false and the setters do nothing.
 */
#include "platform/engine/audio/AudioListener.hpp"

#include "platform/engine/audio/AudioSystem.hpp"

namespace Platform {

AudioListener::~AudioListener() {
  if (m_system) m_system->Unregister(*this);
}

void AudioListener::OnEnable() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Register(*this);
}

void AudioListener::OnDisable() {
  // Goes through m_system, not Current(), which may be another system by now.
  if (m_system) m_system->Unregister(*this);
}

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerVolume(volume);
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->listenerPause();
}

void AudioListener::SetPause(bool pause) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerPause(pause);
}

}  // namespace Platform
