/*
 * Builds a pool of engine sources on child objects in Awake and serves it from a rotating cursor.
 * PauseAudio marks the sources it pauses, and GetAudioSource counts marked ones as busy, so a
 * paused sound keeps its source. Handing a source out first detaches its earlier owners. Sources
 * outside the pool can follow a pause through the event raised at its end.
 */
#include "kit/audio/AudioManager.hpp"

#include <string>

#include "kit/audio/AudioUtils.hpp"
#include "kit/audio/CoroutineWrapperEngine.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::Audio {

namespace {
const Platform::LoadHookRegistrar s_forgetAtBoot(&AudioManager::Init);
}  // namespace

AudioManager* AudioManager::Instance() {
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<AudioManager>& instance = s_instance.Get();
  // The search runs again whenever the reference is empty, so a later manager can take over from
  // one that is gone.
  if (!instance) instance = Platform::Object::FindFirstObjectOfType<AudioManager>();
  return instance.Get();
}

void AudioManager::Init() {
  if (Platform::Ref<AudioManager>* instance = s_instance.Find()) instance->Reset();
}

void AudioManager::Awake() {
  // A second manager leaves before making any sources, so its OnDestroy has an empty pool to
  // clear.
  if (Instance() != this) {
    Destroy(gameObject());
    return;
  }
  // A negative setting counts as 0; cast to size_t unclamped, it would ask reserve for a huge
  // block.
  const int count = std::max(0, m_numAudioSources);
  m_audioSources.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Platform::GameObject& object =
        Platform::GameObject::Create("PooledAudioSource" + std::to_string(i), transform());
    auto& source = object.AddComponent<Platform::AudioSource>();
    source.SetPlayOnAwake(false);
    if (!m_isAudioEnabled) source.SetMute(true);
    m_audioSources.push_back(std::make_unique<OwnedAudioSource>(source));
  }
}

void AudioManager::OnDestroy() {
  // Contexts must let go while the wrappers still exist, because clear() frees them.
  for (auto& source : m_audioSources) source->RemoveAllOwnership();
  m_audioSources.clear();
}

OwnedAudioSource* AudioManager::GetAudioSource() {
  const int count = static_cast<int>(m_audioSources.size());
  if (count == 0) return nullptr;
  const auto busy = [](const OwnedAudioSource& owned) {
    const Platform::AudioSource* source = owned.Source();
    // A source whose object was destroyed under the pool can play nothing: never hand it out.
    return !source || source->isPlaying() || owned.IsPaused;
  };
  const int start = m_audioSourceIndex;
  // The cursor stays on the source it returns, so a caller has to start that source before asking
  // again or it gets the same one. With 3 sources, cursor 2, and 2 and 0 busy, it steps 2, 0, 1
  // and returns source 1; back at the start, all are busy.
  while (busy(*m_audioSources[static_cast<std::size_t>(m_audioSourceIndex)])) {
    m_audioSourceIndex = (m_audioSourceIndex + 1) % count;
    if (m_audioSourceIndex == start) return nullptr;
  }
  OwnedAudioSource& free = *m_audioSources[static_cast<std::size_t>(m_audioSourceIndex)];
  free.RemoveAllOwnership();
  return &free;
}

void AudioManager::SetAudioEnabled(bool enabled) {
  if (enabled == m_isAudioEnabled) return;
  m_isAudioEnabled = enabled;
  for (auto& owned : m_audioSources)
    if (Platform::AudioSource* source = owned->Source()) source->SetMute(!enabled);
}

void AudioManager::PauseAudio(bool paused) {
  for (auto& owned : m_audioSources) {
    Platform::AudioSource* source = owned->Source();
    if (!source) continue;
    // A repeated pause finds these sources no longer playing and leaves their marks alone, so one
    // resume is enough.
    if (paused && source->isPlaying()) {
      owned->IsPaused = true;
      source->Pause();
    } else if (!paused && owned->IsPaused) {
      owned->IsPaused = false;
      source->UnPause();
    }
  }
  // Raised on every call, even when no pooled source changed.
  m_onAudioPaused.Invoke(paused);
}

void AudioManager::FadeInSound(Platform::AudioSource& source, float fadeTime) {
  Behaviour::StartCoroutine(AudioUtils::FadeIn(source, fadeTime));
}

void AudioManager::FadeOutSound(Platform::AudioSource& source, float fadeTime) {
  Behaviour::StartCoroutine(AudioUtils::FadeOut(source, fadeTime));
}

std::shared_ptr<Common::ICoroutineWrapper> AudioManager::StartCoroutine(Platform::Routine routine) {
  return std::make_shared<Common::CoroutineWrapperEngine>(Behaviour::StartCoroutine(std::move(routine)));
}

void AudioManager::StopCoroutine(const std::shared_ptr<Common::ICoroutineWrapper>& wrapper) {
  // A null wrapper, another kind of wrapper and an empty handle all end in the warning below.
  const auto* engineWrapper = dynamic_cast<const Common::CoroutineWrapperEngine*>(wrapper.get());
  if (!engineWrapper || !engineWrapper->Coroutine()) {
    Platform::Console::LogWarning("Trying to stop a null coroutine", this);
    return;
  }
  Behaviour::StopCoroutine(engineWrapper->Coroutine());
}

}  // namespace Tessarine::Audio
