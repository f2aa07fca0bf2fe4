/*
 * Builds a name-to-sound map once in Awake, and plays whichever sound Play(name) last selected
 * through the audio manager fetched in OnEnable. A refused play returns no context, so the
 * previous one is kept and Stop can still reach it.
 */
#include "kit/audio/SoundCueTriggerBank.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

void SoundCueTriggerBank::Awake() {
  for (const auto &sound : m_sounds) {
    if (!sound) continue;
    // Names must be unique: sounds named A, B, A, C leave only A and B in the bank, as the loop
    // ends at the second A.
    if (!m_soundBank.emplace(sound->name(), sound).second) {
      Platform::Console::LogError("[SoundCueTriggerBank] Two sounds are named \"" + sound->name() +
                                      "\"; the bank ends before the second",
                                  this);
      break;
    }
  }
  SoundTrigger::Awake();
}

void SoundCueTriggerBank::OnEnable() {
  m_audioManager = AudioManager::Instance();
  m_coroutineRunner = m_audioManager.Cast<Platform::Behaviour>();
  SoundTrigger::OnEnable();
}

void SoundCueTriggerBank::Play(std::string_view sound) {
  auto it = m_soundBank.find(std::string(sound));
  m_selectedSound = it != m_soundBank.end() ? it->second : nullptr;
  if (m_selectedSound) Play();
}

void SoundCueTriggerBank::PlayInternal() {
  if (!m_selectedSound) return;
  if (auto context = m_selectedSound->Play(m_audioManager.Get(), transform().position()))
    m_playbackContext = std::move(context);
}

void SoundCueTriggerBank::Stop() {
  if (m_playbackContext && m_playbackContext->IsPlaying()) m_playbackContext->StopPlayback();
  m_playbackContext.reset();
}

}  // namespace Tessarine::Audio
