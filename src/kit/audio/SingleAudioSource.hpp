#pragma once
// SingleAudioSource: offers the engine audio source of its own object in place of a pooled
// one, to sounds that must come from that object (a ship's engine). It always hands out the
// same source, playing or not, and keeps its earlier owners.
//
// It follows the manager's mute setting as it stands when the source is first used (or when
// a manager first appears) and the manager's pause from then on.

#include <memory>

#include "kit/audio/IAudioSourceProvider.hpp"
#include "kit/audio/OwnedAudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class AudioManager;

class SingleAudioSource : public Platform::Behaviour, public IAudioSourceProvider {
 public:
  SingleAudioSource() = default;
  ~SingleAudioSource() override;

  // --- editor setting ---
  bool m_keepRolloffProperties = false;  // the source keeps its own rolloff settings

  // Makes the wrapper on first call (adding the engine source if the object has none).
  void Initialise();

  OwnedAudioSource& Source();
  // Setting either keeps it from then on: later plays no longer draw the sound's value.
  float Volume();
  void SetVolume(float volume);
  float Pitch();
  void SetPitch(float pitch);

  OwnedAudioSource* GetAudioSource() override;
  std::shared_ptr<Common::ICoroutineWrapper> StartCoroutine(Platform::Routine routine) override;
  void StopCoroutine(const std::shared_ptr<Common::ICoroutineWrapper>& wrapper) override;

  // Pauses or resumes the engine source; follows the manager's OnAudioPaused.
  void OnPause(bool pause);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FollowManager(AudioManager& manager);
  void StopFollowing();
  Platform::Routine WaitForManager();

  std::unique_ptr<OwnedAudioSource> m_source;
  bool m_isInitialised = false;
  bool m_waitingForManager = false;  // no manager yet: look for one each frame
  Platform::Ref<AudioManager> m_pauseManager;
  Platform::EventHandle m_pauseHandle;
};

}  // namespace Tessarine::Audio
