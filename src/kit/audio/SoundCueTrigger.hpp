#pragma once
// SoundCueTrigger: plays one sound through a SingleAudioSource on its object, when there is
// one, else through the scene's audio manager, at its emitter position, and keeps the
// context of the latest play to stop it and to move it while a 3D sound plays.

#include <memory>

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/ISound.hpp"
#include "kit/audio/SingleAudioSource.hpp"
#include "kit/audio/SoundPlaybackContext.hpp"
#include "kit/audio/SoundTrigger.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Tessarine::Audio {

class SoundCueTrigger : public SoundTrigger {
 public:
  // --- editor settings ---
  std::shared_ptr<ISound> m_sound;
  Platform::Ref<Platform::Transform> m_soundPositionSource;  // none: the trigger's own position

  // Where 3D sounds play from.
  const Platform::Transform& Emitter() const;
  Platform::Vector3 EmitterPosition() const { return Emitter().position(); }

  // Stops the latest play (with the sound's fade-out) when it still plays, and forgets it.
  void Stop() override;

  const std::shared_ptr<SoundPlaybackContext>& PlaybackContext() const noexcept { return m_playbackContext; }
  AudioManager* Manager() const noexcept { return m_audioManager.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  bool UpdatesWanted() const override { return SoundTrigger::UpdatesWanted() || Moves(); }
  void PlayInternal() override;

 private:
  Platform::Ref<SingleAudioSource> m_audioSourceProvider;
  Platform::Ref<AudioManager> m_audioManager;
  std::shared_ptr<SoundPlaybackContext> m_playbackContext;

  // The latest play is a 3D sound, which follows the emitter every frame.
  bool Moves() const { return m_playbackContext && m_sound && m_sound->PlaysIn3DSpace(); }
};

}  // namespace Tessarine::Audio
