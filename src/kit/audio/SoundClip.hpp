#pragma once
// SoundClip: a sound of one audio clip. Played by itself it returns an uninitialised
// context (no fades: stopping it stops at once); inside a cue its source joins the cue's
// context.

#include <memory>

#include "kit/audio/ISound.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class SoundClip : public ISound {
 public:
  SoundClip() = default;
  explicit SoundClip(std::shared_ptr<Platform::AudioClip> clip, bool loop = false)
      : m_audioClip(std::move(clip)), m_loop(loop) {}

  // --- editor settings ---
  std::shared_ptr<Platform::AudioClip> m_audioClip;
  bool m_loop = false;

  std::shared_ptr<SoundPlaybackContext> Play(IAudioSourceProvider* provider,
                                             const Platform::Vector3& position) override;
  void Load() override;
  void Unload() override;
  void PlayInternal(IAudioSourceProvider* provider, const Platform::Vector3& position,
                    std::shared_ptr<SoundPlaybackContext>& context,
                    const SoundProperties* parentSoundProperties, float delay) override;
  bool IsLoopOrContinuous() const override { return m_loop; }
  // True when the latest play's source is still there and blends in 3D.
  bool PlaysIn3DSpace() const override;

  // The engine source of the latest play (run time).
  Platform::AudioSource* LatestSource() const noexcept { return m_source.Get(); }

 private:
  Platform::Ref<Platform::AudioSource> m_source;
};

}  // namespace Tessarine::Audio
