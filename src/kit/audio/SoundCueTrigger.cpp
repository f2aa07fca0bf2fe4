#include "kit/audio/SoundCueTrigger.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

const Platform::Transform &SoundCueTrigger::Emitter() const {
  if (const Platform::Transform *source = m_soundPositionSource.Get()) return *source;
  return transform();
}

void SoundCueTrigger::Awake() {
  SoundTrigger::Awake();
  m_audioSourceProvider = GetComponent<SingleAudioSource>();
}

void SoundCueTrigger::OnEnable() {
  m_audioManager = AudioManager::Instance();
  m_coroutineRunner = m_audioManager.Cast<Platform::Behaviour>();
  SoundTrigger::OnEnable();
}

void SoundCueTrigger::Update() {
  SoundTrigger::Update();
  if (Moves()) m_playbackContext->UpdatePosition(Emitter());
}

void SoundCueTrigger::PlayInternal() {
  if (!m_sound) return;
  IAudioSourceProvider *provider = m_audioSourceProvider.Get();
  if (!provider) provider = m_audioManager.Get();
  // A play refused (too soon, throttled, no free source) keeps the handle of
  // the play that still sounds, so that Stop can still reach it.
  if (auto context = m_sound->Play(provider, EmitterPosition())) m_playbackContext = std::move(context);
  if (Moves()) WantUpdates(true);
}

void SoundCueTrigger::Stop() {
  if (m_playbackContext && m_playbackContext->IsPlaying()) m_playbackContext->StopPlayback();
  m_playbackContext.reset();
}

}  // namespace Tessarine::Audio
