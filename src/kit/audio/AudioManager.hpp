#pragma once
// AudioManager: the scene's pool of engine audio sources. It makes them once, when it is
// created, hands them out in rotation to the sounds that play, mutes and pauses them all,
// and hosts the sounds' routines (fades and retriggers).
//
// One per scene: a second manager removes its own object when it is created. Sounds and
// triggers reach it through Instance(), which remembers it per engine: each simulated device
// of a process has its own pool.

#include <memory>
#include <vector>

#include "kit/audio/IAudioSourceProvider.hpp"
#include "kit/audio/OwnedAudioSource.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class AudioManager : public Platform::Behaviour, public IAudioSourceProvider {
 public:
  AudioManager() = default;
  explicit AudioManager(int numAudioSources) : m_numAudioSources(numAudioSources) {}

  // --- editor settings (read when the manager is created) ---
  int m_numAudioSources = 32;    // the editor offers 1 to 50
  bool m_isAudioEnabled = true;  // false mutes every pooled source

  // The remembered manager, else the first active one in the loaded scenes, else null.
  static AudioManager* Instance();
  // Forgets the current engine's remembered manager.
  static void Init();

  bool IsAudioEnabled() const noexcept { return m_isAudioEnabled; }
  // Mutes (false) or unmutes (true) every pooled source when the setting changes.
  void SetAudioEnabled(bool enabled);
  // Pauses every playing pooled source, or resumes those it paused; then OnAudioPaused.
  void PauseAudio(bool paused);
  Platform::Event<bool>& OnAudioPaused() noexcept { return m_onAudioPaused; }

  // The next free source from the rotation cursor, its earlier owners removed; null when
  // every source is playing or paused.
  OwnedAudioSource* GetAudioSource() override;
  const std::vector<std::unique_ptr<OwnedAudioSource>>& GetAllAudioSources() const noexcept {
    return m_audioSources;
  }
  int AudioSourceIndex() const noexcept { return m_audioSourceIndex; }

  void FadeInSound(Platform::AudioSource& source, float fadeTime);
  void FadeOutSound(Platform::AudioSource& source, float fadeTime);

  // Routines on the manager's own object, by wrapper. Hides Behaviour's own StartCoroutine;
  // call that through the base class for a bare handle.
  std::shared_ptr<Common::ICoroutineWrapper> StartCoroutine(Platform::Routine routine) override;
  void StopCoroutine(const std::shared_ptr<Common::ICoroutineWrapper>& wrapper) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::unique_ptr<OwnedAudioSource>> m_audioSources;
  int m_audioSourceIndex = 0;
  Platform::Event<bool> m_onAudioPaused;

  static inline const Platform::EngineLocal<Platform::Ref<AudioManager>> s_instance;
};

}  // namespace Tessarine::Audio
