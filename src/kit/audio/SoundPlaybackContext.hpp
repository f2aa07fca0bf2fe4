#pragma once
// SoundPlaybackContext: the handle of one play of a sound. It knows the sources the play
// uses directly, the contexts of the nested cues it started and the retrigger routines of
// continuous cues, and through them answers whether the sound still plays, stops it (with
// the sound's fade-out), fades it, changes its volume or pitch and moves it.
//
// Callers hold it by shared pointer for as long as they need it. It does not own its
// sources: a source leaves it when its provider hands the source out again.

#include <memory>
#include <optional>
#include <vector>

#include "kit/audio/IAudioSourceProvider.hpp"
#include "kit/audio/ICoroutineWrapper.hpp"
#include "kit/audio/SoundProperties.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Transform;
}

namespace Tessarine::Audio {

class OwnedAudioSource;

class SoundPlaybackContext : public std::enable_shared_from_this<SoundPlaybackContext> {
 public:
  // The provider must be an engine component (it hosts the context's routines); with any
  // other provider the context plays but runs no fades.
  explicit SoundPlaybackContext(IAudioSourceProvider* audioSourceProvider);
  SoundPlaybackContext(const SoundPlaybackContext&) = delete;
  SoundPlaybackContext& operator=(const SoundPlaybackContext&) = delete;

  // The provider, or null once its component is gone.
  IAudioSourceProvider* AudioProvider() const noexcept { return m_audioProvider.Get(); }

  // Takes the record's fade-out time and a random volume of its range, stops a running
  // fade-in and starts the record's fade-in.
  void Initialise(const SoundProperties& property);

  void AddSource(OwnedAudioSource& source);
  void RemoveSource(OwnedAudioSource& source);
  void AddChildContext(std::shared_ptr<SoundPlaybackContext> childContext);
  void AddRetriggerCoroutine(std::shared_ptr<Common::ICoroutineWrapper> wrapper);

  // While a retrigger routine runs, any own source plays, or any child context plays.
  bool IsPlaying() const;
  // Fades out over the fade-out time and then stops; with none (or no provider), stops now.
  void StopPlayback();
  // Stops at once: own sources, children (each by its own StopPlayback), retriggers.
  void StopSources();

  void SetVolume(float volume);
  // Every own source gets m_volume * parentVolumePercent; children get the same product.
  void UpdateVolumePercentage(float parentVolumePercent);
  // Own sources only.
  void SetPitch(float pitch);
  void UpdatePosition(const Platform::Vector3& newPosition);
  // Moves own sources to the emitter; a source on the emitter's own object is there already.
  void UpdatePosition(const Platform::Transform& emitter);

  // The fade routine, stepped each frame with the scaled frame time.
  Platform::Routine Fade(float fadeTime, bool fadeIn);

  // --- read by tests and tools ---
  const std::vector<OwnedAudioSource*>& Sources() const noexcept { return m_sources; }
  const std::vector<std::shared_ptr<SoundPlaybackContext>>& Children() const noexcept { return m_children; }
  float Volume() const noexcept { return m_volume; }
  float VolumePercentage() const noexcept { return m_volumePercentage; }
  float FadeOutTime() const noexcept { return m_fadeOutTime; }
  bool IsFadingIn() const noexcept { return m_fadeInCoroutine != nullptr; }

 private:
  Platform::Ref<IAudioSourceProvider> m_audioProvider;
  std::vector<std::shared_ptr<SoundPlaybackContext>> m_children;
  std::vector<OwnedAudioSource*> m_sources;
  std::vector<std::shared_ptr<Common::ICoroutineWrapper>> m_continuousRetriggerCoroutines;
  std::optional<SoundProperties> m_properties;
  std::shared_ptr<Common::ICoroutineWrapper> m_fadeInCoroutine;
  float m_fadeOutTime = 0.0f;
  float m_volumePercentage = 1.0f;
  float m_volume = 1.0f;
};

}  // namespace Tessarine::Audio
