/*
 * Samples what is playing at the moment of each call and adds it to two sets that only grow here,
 * so a sound or bus heard once stays listed. Cues are asked by name through the game's audio
 * manager, while buses come from audio sources: the pool, the scene and the music player. Without
 * that manager or its mixer a call records nothing.
 */
#include "road/RoadAudio.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "kit/audio/AudioManager.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "platform/engine/audio/AudioMixerGroup.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Object.hpp"

namespace Aerorig {

namespace {

void Heard(const Platform::AudioSource* source, const Platform::AudioMixer* mixer, std::set<std::string>& buses) {
  if (!source || !source->isPlaying()) return;
  const auto& group = source->outputAudioMixerGroup();
  // A source routed to no group, or to a group of another mixer, adds no bus.
  if (group && &group->audioMixer() == mixer) buses.insert(group->path());
}

}  // namespace

void RoadAudio::Frame() {
  const auto* audio = SKV::GameManager::Get<SKV::Managers::AudioManager>();
  if (!audio || !audio->Mixer()) return;
  for (std::size_t i = 0; i < Platform::EnumCount<SKV::ESoundName>(); ++i) {
    const auto name = static_cast<SKV::ESoundName>(i);
    const Tessarine::Audio::SoundCueTrigger* trigger = audio->SoundCueTriggerOf(name);
    if (trigger && trigger->PlaybackContext() && trigger->PlaybackContext()->IsPlaying())
      sounds.insert(Platform::EnumName(name));
  }
  // The pool every frame, for the short one-shots; every source (the ships' loops have their
  // own) now and then, as a scene search costs more.
  if (const auto* pool = Tessarine::Audio::AudioManager::Instance())
    for (const auto& owned : pool->GetAllAudioSources()) Heard(owned->Source(), audio->Mixer(), buses);
  // The count is read before it is raised, so the search runs on calls 0, 15, 30 and so on.
  if (m_frames++ % kEverySourceEvery == 0) {
    Platform::Object::FindObjectsOfType(m_sources);
    for (const Platform::AudioSource* source : m_sources) Heard(source, audio->Mixer(), buses);
  }
  if (const auto* music = audio->MusicPlayer()) {
    Heard(music->CurrentMusicSource(), audio->Mixer(), buses);
    Heard(music->FadingOutMusicSource(), audio->Mixer(), buses);
  }
}

}  // namespace Aerorig
