/*
 * Plays one audio clip on a source taken from a provider and ties that source to a playback
 * context. Play is PlayInternal with default properties, no delay and a fresh context. The clip
 * remembers the source of its latest play, which Unload and PlaysIn3DSpace consult.
 */
#include "kit/audio/SoundClip.hpp"

#include "kit/audio/OwnedAudioSource.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

std::shared_ptr<SoundPlaybackContext> SoundClip::Play(IAudioSourceProvider* provider,
                                                      const Platform::Vector3& position) {
  // Stays null when PlayInternal fails, because the context is made only once a source is in hand.
  std::shared_ptr<SoundPlaybackContext> context;
  const SoundProperties defaults;
  PlayInternal(provider, position, context, &defaults, 0.0f);
  return context;
}

void SoundClip::PlayInternal(IAudioSourceProvider* provider, const Platform::Vector3& position,
                             std::shared_ptr<SoundPlaybackContext>& context, const SoundProperties* props,
                             float delay) {
  if (!provider) {
    Platform::Console::LogWarning("Audio source provider is null.");
    return;
  }
  OwnedAudioSource* owned = provider->GetAudioSource();
  Platform::AudioSource* source = owned ? owned->Source() : nullptr;
  if (!source) {
    Platform::Console::LogWarning("Could not get an audio source from provider");
    return;
  }
  if (!context) context = std::make_shared<SoundPlaybackContext>(provider);
  context->AddSource(*owned);
  m_source = *source;
  source->SetLoop(m_loop);
  source->SetClip(m_audioClip);
  source->transform().SetPosition(position);
  // Settings go on before the start, so the sound begins with its own volume and pitch.
  owned->SetupParametersForPlay(props);
  source->PlayDelayed(delay);
}

void SoundClip::Load() {
  // Data that is already loading or loaded is left alone.
  if (m_audioClip && m_audioClip->loadState() == Platform::AudioDataLoadState::Unloaded)
    m_audioClip->LoadAudioData();
}

void SoundClip::Unload() {
  if (!m_audioClip || m_audioClip->loadState() != Platform::AudioDataLoadState::Loaded) return;
  // The source may have moved on to another clip, so it is stopped only while it still plays this
  // one.
  if (Platform::AudioSource* source = m_source.Get();
      source && source->clip() == m_audioClip && source->isPlaying())
    source->Stop();
  m_audioClip->UnloadAudioData();
}

// False until a first play has set m_source, and afterwards read from that source's current blend.
bool SoundClip::PlaysIn3DSpace() const {
  const Platform::AudioSource* source = m_source.Get();
  return source && source->spatialBlend() > 0.0f;
}

}  // namespace Tessarine::Audio
