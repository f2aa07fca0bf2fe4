#pragma once
// OwnedAudioSource: one engine audio source of a provider, with the playing sounds
// (contexts) that own it. When the provider hands it out again the old owners let go of it
// (RemoveAllOwnership), so a context that lingers never touches a source that now plays
// for somebody else.
//
// The back-links are weak: a context lives as long as its callers hold it, and one that
// nobody holds any more has nothing left to let go of.

#include <memory>
#include <vector>

#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Tessarine::Audio {

class SoundPlaybackContext;
struct SoundProperties;

class OwnedAudioSource {
 public:
  explicit OwnedAudioSource(Platform::AudioSource& source);
  OwnedAudioSource(const OwnedAudioSource&) = delete;
  OwnedAudioSource& operator=(const OwnedAudioSource&) = delete;

  // The wrapped engine source; null once its object is gone.
  Platform::AudioSource* Source() const noexcept { return m_source.Get(); }

  // The engine source's volume when the latest owner was added (1 before any).
  float TargetVolume() const noexcept { return m_targetVolume; }

  bool KeepAudioSourceRolloffProperties = false;  // a play leaves rolloff mode and distances
  bool KeepAudioSourceVolumeProperty = false;     // a play leaves the volume
  bool KeepAudioSourcePitchProperty = false;      // a play leaves the pitch
  bool IsPaused = false;                          // held paused by the manager

  void AddOwnership(const std::shared_ptr<SoundPlaybackContext>& context);
  // Every owner, oldest first, drops this source from its list; then the list is emptied.
  void RemoveAllOwnership();
  // The owners that still exist, oldest first.
  std::vector<std::shared_ptr<SoundPlaybackContext>> Owners() const;

  // Applies a sound's per-source parameters to the engine source; null changes nothing.
  void SetupParametersForPlay(const SoundProperties* props);
  // Moves the engine source's object to a world position.
  void UpdatePosition(const Platform::Vector3& position);

 private:
  Platform::Ref<Platform::AudioSource> m_source;
  std::vector<std::weak_ptr<SoundPlaybackContext>> m_contexts;
  float m_targetVolume = 1.0f;
};

}  // namespace Tessarine::Audio
