/*
 * Wraps the object's own engine source on first use and serves it as a provider. Initialise either
 * follows the manager at once or sets a waiting flag, and WaitForManager then looks for one each
 * frame. Following copies the mute state once and subscribes to the pause event; StopFollowing
 * undoes the subscription from both OnDestroy and the destructor.
 */
#include "kit/audio/SingleAudioSource.hpp"

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/CoroutineWrapperEngine.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

void SingleAudioSource::Initialise() {
  if (m_isInitialised) return;
  auto* source = GetComponent<Platform::AudioSource>();
  if (!source) source = &gameObject().AddComponent<Platform::AudioSource>();
  source->SetPlayOnAwake(false);
  m_source = std::make_unique<OwnedAudioSource>(*source);
  m_source->KeepAudioSourceRolloffProperties = m_keepRolloffProperties;
  m_isInitialised = true;
  if (AudioManager* manager = AudioManager::Instance()) {
    FollowManager(*manager);
  } else {
    m_waitingForManager = true;
    // An inactive object skips this and keeps the flag set, which OnEnable picks up.
    if (gameObject().activeInHierarchy()) Behaviour::StartCoroutine(WaitForManager());
  }
}

void SingleAudioSource::FollowManager(AudioManager& manager) {
  m_waitingForManager = false;
  if (Platform::AudioSource* source = m_source->Source()) source->SetMute(!manager.IsAudioEnabled());
  m_pauseManager = manager;
  // The callback captures this, so it has to be removed before the object goes away.
  m_pauseHandle = manager.OnAudioPaused().Add([this](bool pause) { OnPause(pause); });
}

Platform::Routine SingleAudioSource::WaitForManager() {
  for (;;) {
    // Several waits may run at once, since every enable during the wait starts another. The first
    // to find a manager clears the flag and the others end here, which keeps the subscription
    // single.
    if (!m_waitingForManager) co_return;
    if (AudioManager* manager = AudioManager::Instance()) {
      FollowManager(*manager);
      co_return;
    }
    co_await Platform::WaitForNextFrame{};
  }
}

void SingleAudioSource::OnEnable() {
  // Made while inactive: the wait could not start then.
  if (m_waitingForManager) Behaviour::StartCoroutine(WaitForManager());
}

OwnedAudioSource& SingleAudioSource::Source() {
  Initialise();
  return *m_source;
}

// Reading the volume also initialises the object; a source that is gone reads as 0, while Pitch
// gives 1.
float SingleAudioSource::Volume() {
  Platform::AudioSource* source = Source().Source();
  return source ? source->volume() : 0.0f;
}

void SingleAudioSource::SetVolume(float volume) {
  // Source() has to come first: it creates m_source, which the next line uses directly.
  Source().KeepAudioSourceVolumeProperty = true;
  if (Platform::AudioSource* source = m_source->Source()) source->SetVolume(volume);
}

float SingleAudioSource::Pitch() {
  Platform::AudioSource* source = Source().Source();
  return source ? source->pitch() : 1.0f;
}

void SingleAudioSource::SetPitch(float pitch) {
  Source().KeepAudioSourcePitchProperty = true;
  if (Platform::AudioSource* source = m_source->Source()) source->SetPitch(pitch);
}

// Never null, though the engine source inside the wrapper may be gone.
OwnedAudioSource* SingleAudioSource::GetAudioSource() { return &Source(); }

std::shared_ptr<Common::ICoroutineWrapper> SingleAudioSource::StartCoroutine(Platform::Routine routine) {
  Initialise();
  return std::make_shared<Common::CoroutineWrapperEngine>(Behaviour::StartCoroutine(std::move(routine)));
}

void SingleAudioSource::StopCoroutine(const std::shared_ptr<Common::ICoroutineWrapper>& wrapper) {
  Initialise();
  const auto* engineWrapper = dynamic_cast<const Common::CoroutineWrapperEngine*>(wrapper.get());
  if (!engineWrapper || !engineWrapper->Coroutine()) {
    Platform::Console::LogWarning("Trying to stop a null coroutine", this);
    return;
  }
  Behaviour::StopCoroutine(engineWrapper->Coroutine());
}

void SingleAudioSource::OnPause(bool pause) {
  Platform::AudioSource* source = Source().Source();
  if (!source) return;
  if (pause)
    source->Pause();
  else
    source->UnPause();
}

void SingleAudioSource::OnDestroy() {
  StopAllCoroutines();
  // Guarantees that m_source exists for the lines below. It may also subscribe or set the waiting
  // flag, so both are undone after it.
  Initialise();
  m_waitingForManager = false;
  m_source->RemoveAllOwnership();
  StopFollowing();
}

// A source used before it ever woke (set up inside a template, say) gets no OnDestroy, yet
// may have subscribed to the manager.
SingleAudioSource::~SingleAudioSource() {
  StopFollowing();
  // Null when the object was never used. Living contexts must drop the wrapper before the member
  // is freed.
  if (m_source) m_source->RemoveAllOwnership();
}

// Clearing the reference and the handle makes a second call harmless, as when the destructor
// follows OnDestroy.
void SingleAudioSource::StopFollowing() {
  if (AudioManager* manager = m_pauseManager.Get()) manager->OnAudioPaused().Remove(m_pauseHandle);
  m_pauseManager.Reset();
  m_pauseHandle = {};
}

}  // namespace Tessarine::Audio
